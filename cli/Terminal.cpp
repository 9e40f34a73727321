#include "cli/Terminal.h"

#include <QCoreApplication>

#include <cstdio>

#ifdef Q_OS_WIN
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#endif

namespace {

// Messages quote the input and name paths, and a terminal would act on the
// control characters of a hostile file or file name (a CR alone rewrites the
// line): every one is escaped.
QString escapedForTerminal(const QString &message)
{
    QString escaped;
    escaped.reserve(message.size());
    for (const QChar c : message) {
        if (isControlCharacter(c))
            escaped += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QChar(u'0'));
        else
            escaped += c;
    }
    return escaped;
}

// Writes text to stdout or stderr: as UTF-16 to a Windows console, whatever
// its code page, else as the UTF-8 bytes.
void writeText(std::FILE *stream, const QString &text)
{
#ifdef Q_OS_WIN
    const HANDLE console = GetStdHandle(stream == stderr ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE);
    if (DWORD mode = 0; GetConsoleMode(console, &mode)) {
        std::fflush(stream);
        DWORD written = 0;
        WriteConsoleW(console, text.utf16(), DWORD(text.size()), &written, nullptr);
        return;
    }
#endif
    std::fputs(text.toUtf8().constData(), stream);
}

} // namespace

void useBinaryStandardStreams()
{
#ifdef Q_OS_WIN
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
#endif
}

void printError(const QStringList &lines)
{
    QStringList escaped;
    for (const QString &line : lines)
        escaped << escapedForTerminal(line);
    writeText(stderr, QStringLiteral("%1: %2\n").arg(QCoreApplication::applicationName(), escaped.join(u'\n')));
}

void printError(const QString &message) { printError(QStringList{message}); }

void printLine(const QString &line) { writeText(stdout, escapedForTerminal(line) + u'\n'); }

void printUsageError(const QString &problem, const char *usage, const QString &command)
{
    printError(problem);
    writeText(stderr, QStringLiteral("Usage: %1 %2\nTry '%3 --help' for more.\n")
                          .arg(QCoreApplication::applicationName(), QString::fromUtf8(usage), command));
}

void showHelp(const QCommandLineParser &parser, const char *usage)
{
    QString help = parser.helpText();
    help.replace(0, help.indexOf(u'\n'), QStringLiteral("Usage: %1 %2").arg(QCoreApplication::applicationName(), QString::fromUtf8(usage)));
    writeText(stdout, help);
}
