#include "Terminal.h"

#include <QCoreApplication>

#include <cstdio>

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

} // namespace

void printError(const QStringList &lines)
{
    QStringList escaped;
    for (const QString &line : lines)
        escaped << escapedForTerminal(line);
    std::fprintf(stderr, "%s: %s\n", QCoreApplication::applicationName().toUtf8().constData(),
                 escaped.join(u'\n').toUtf8().constData());
}

void printError(const QString &message) { printError(QStringList{message}); }

void printLine(const QString &line) { std::printf("%s\n", escapedForTerminal(line).toUtf8().constData()); }

void printUsageError(const QString &problem, const char *usage, const QString &command)
{
    printError(problem);
    std::fprintf(stderr, "Usage: %s %s\nTry '%s --help' for more.\n", QCoreApplication::applicationName().toUtf8().constData(),
                 usage, command.toUtf8().constData());
}

void showHelp(const QCommandLineParser &parser, const char *usage)
{
    QString help = parser.helpText();
    help.replace(0, help.indexOf(u'\n'), QStringLiteral("Usage: %1 %2").arg(QCoreApplication::applicationName(), QString::fromUtf8(usage)));
    std::fputs(help.toUtf8().constData(), stdout);
}
