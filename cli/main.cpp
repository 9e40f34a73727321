#include "Conversion.h"
#include "DecimalSeparator.h"
#include "Failure.h"
#include "Trim.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QLocale>

#include <cstdio>
#include <cstdlib>
#include <new>

namespace {

enum ExitStatus { success = 0, conversionFailed = 1, usageError = 2 };

struct Arguments {
    ConversionTexts texts;
    QChar decimalSeparator;
};

// Messages quote the input, and a terminal would act on the control
// characters of a hostile file; only the line breaks of a message stay.
QString escapedForTerminal(const QString &message)
{
    QString escaped;
    escaped.reserve(message.size());
    for (const QChar c : message) {
        const char16_t u = c.unicode();
        const bool control = u < 0x20 || (u >= 0x7f && u <= 0x9f);
        if (control && u != u'\n' && u != u'\r')
            escaped += QStringLiteral("\\x%1").arg(u, 2, 16, QChar(u'0'));
        else
            escaped += c;
    }
    return escaped;
}

void printError(const QString &message)
{
    std::fprintf(stderr, "%s: %s\n", QCoreApplication::applicationName().toUtf8().constData(),
                 escapedForTerminal(message).toUtf8().constData());
}

[[noreturn]] void failUsage(const QString &problem)
{
    printError(problem);
    const QByteArray name = QCoreApplication::applicationName().toUtf8();
    std::fprintf(stderr, "Usage: %s [--decimal-separator C] -f FACTOR -o OUTPUT INPUT\nTry '%s --help' for more.\n",
                 name.constData(), name.constData());
    std::exit(usageError);
}

Arguments parseArguments(const QCoreApplication &application)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Multiplies every value of an Android dimension resource file by FACTOR, rounds it half to "
                       "even and writes it with the unit dp to OUTPUT."));
    const QCommandLineOption factor({QStringLiteral("f"), QStringLiteral("factor")},
                                    QStringLiteral("The factor to multiply every value by."),
                                    QStringLiteral("FACTOR"));
    const QCommandLineOption output(
        {QStringLiteral("o"), QStringLiteral("output")},
        QStringLiteral("The file to write; it is replaced whole or not at all. - writes to standard output."),
        QStringLiteral("OUTPUT"));
    const QCommandLineOption separator(
        QStringLiteral("decimal-separator"),
        QStringLiteral("The decimal separator of the values and FACTOR (default: the locale's, here \"%1\").")
            .arg(decimalSeparatorOf(QLocale::system())),
        QStringLiteral("C"));
    parser.addOptions({factor, output, separator});
    parser.addPositionalArgument(QStringLiteral("INPUT"), QStringLiteral("The dimension resource file to read."));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();

    if (!parser.parse(application.arguments()))
        failUsage(parser.errorText());
    if (parser.isSet(help))
        parser.showHelp(success);
    if (parser.isSet(version))
        parser.showVersion();
    if (!parser.isSet(factor))
        failUsage(QStringLiteral("no factor given (-f FACTOR)"));
    if (!parser.isSet(output))
        failUsage(QStringLiteral("no output file given (-o OUTPUT)"));
    if (parser.positionalArguments().size() != 1)
        failUsage(QStringLiteral("give exactly one INPUT file"));

    QChar decimalSeparator = decimalSeparatorOf(QLocale::system());
    if (parser.isSet(separator)) {
        const QString given = parser.value(separator);
        if (given.size() != 1)
            failUsage(QStringLiteral("the decimal separator must be one character"));
        decimalSeparator = given[0];
    }
    return {{parser.positionalArguments().constFirst(), parser.value(factor), parser.value(output)}, decimalSeparator};
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("dimenscale-cli"));
    QCoreApplication::setApplicationVersion(QStringLiteral(DIMENSCALE_VERSION));

    const Arguments arguments = parseArguments(application);
    try {
        if (trimmedText(arguments.texts.saveFileName) == u"-")
            convertDimensionDocument(arguments.texts, arguments.decimalSeparator).saveToStandardOutput();
        else
            convertDimensionFile(arguments.texts, arguments.decimalSeparator);
    } catch (const Failure &failure) {
        printError(failure.message());
        return conversionFailed;
    } catch (const std::bad_alloc &) {
        std::fprintf(stderr, "dimenscale-cli: %s\n", Failure::outOfMemory);
        return conversionFailed;
    }
    return success;
}
