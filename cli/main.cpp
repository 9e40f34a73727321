#include "base/Failure.h"
#include "cli/Commands.h"
#include "cli/Terminal.h"

#include <QCoreApplication>
#include <QDir>
#include <QStringDecoder>

#include <optional>

#include <cstdio>
#include <new>

namespace {

// Qt reads every argument and file name as UTF-8 on Unix, and so does Java,
// and with it Gradle: a name in another encoding would be read as another
// name, and "No such file" would name a file that exists. The first such
// argument, with the bytes that are not ASCII shown as \xNN.
std::optional<QString> argumentNotInUtf8(int argc, char *argv[])
{
    for (int i = 1; i < argc; ++i) {
        const QByteArrayView bytes(argv[i]);
        QStringDecoder utf8(QStringDecoder::Utf8);
        (void)QString(utf8(bytes));
        if (!utf8.hasError())
            continue;
        QString shown;
        for (const char byte : bytes)
            shown += uchar(byte) < 0x80 ? QString(QChar::fromLatin1(byte)) : QStringLiteral("\\x%1").arg(uchar(byte), 2, 16, QChar(u'0'));
        return shown;
    }
    return std::nullopt;
}

} // namespace

int main(int argc, char *argv[])
{
    useBinaryStandardStreams();
    QCoreApplication application(argc, argv);
    ProcessTerminal terminal;
    if (const std::optional<QString> argument = argumentNotInUtf8(argc, argv)) {
        terminal.printError(QStringLiteral("the argument '%1' is not valid UTF-8; file names are read as UTF-8, as Android's build "
                                           "reads them, so rename what is named in another encoding")
                                .arg(*argument));
        return usageError;
    }
    try {
        return runCommandLine(QCoreApplication::arguments(), QDir::currentPath(), terminal);
    } catch (const std::bad_alloc &) {
        // Not even the message could be made.
        std::fprintf(stderr, "dimenscale-cli: %s\n", Failure::outOfMemory);
        return failed;
    }
}
