/*
 * Lays out each message as one string and hands it to the virtual write(), which picks the
 * destination. Message text is escaped before the layout's own newlines go in, because write()
 * passes on whatever it gets.
 */
#include "cli/Terminal.h"

#include <cstdio>

#ifdef Q_OS_WIN
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#endif

namespace {

QString escapedForTerminal(const QString &message)
{
    QString escaped;
    escaped.reserve(message.size());
    for (const QChar c : message) {
        // At least two hex digits, zero-padded: a CR becomes \x0d.
        if (isControlCharacter(c))
            escaped += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QChar(u'0'));
        else
            escaped += c;
    }
    return escaped;
}

} // namespace

void Terminal::printError(const QStringList &lines)
{
    // Escaping after the join would turn the separating newlines into \x0a too.
    QStringList escaped;
    for (const QString &line : lines)
        escaped << escapedForTerminal(line);
    // One arg() call for both leaves a "%1" inside a message as it is.
    write(Stream::error, QStringLiteral("%1: %2\n").arg(programName, escaped.join(u'\n')));
}

void Terminal::printError(const QString &message) { printError(QStringList{message}); }

void Terminal::printLine(const QString &line) { write(Stream::output, escapedForTerminal(line) + u'\n'); }

void Terminal::printUsageError(const QString &problem, const char *usage, const QString &command)
{
    printError(problem);
    write(Stream::error, QStringLiteral("Usage: %1 %2\nTry '%3 --help' for more.\n").arg(programName, QString::fromUtf8(usage), command));
}

void Terminal::showHelp(const QCommandLineParser &parser, const char *usage)
{
    QString help = parser.helpText();
    // The first newline's index is the first line's length, so that newline stays.
    help.replace(0, help.indexOf(u'\n'), QStringLiteral("Usage: %1 %2").arg(programName, QString::fromUtf8(usage)));
    write(Stream::output, help);
}

void ProcessTerminal::write(Stream stream, const QString &text)
{
    std::FILE *const file = stream == Stream::error ? stderr : stdout;
#ifdef Q_OS_WIN
    const HANDLE console = GetStdHandle(stream == Stream::error ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE);
    // Fails for a pipe or file, which gets UTF-8 below.
    if (DWORD mode = 0; GetConsoleMode(console, &mode)) {
        // WriteConsoleW bypasses stdio, so text still buffered there must go out first.
        std::fflush(file);
        DWORD written = 0;
        WriteConsoleW(console, text.utf16(), DWORD(text.size()), &written, nullptr);
        return;
    }
#endif
    std::fputs(text.toUtf8().constData(), file);
}

void useBinaryStandardStreams()
{
#ifdef Q_OS_WIN
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
#endif
}
