#include "Commands.h"
#include "Conversion.h"
#include "DecimalSeparator.h"
#include "Failure.h"
#include "Terminal.h"
#include "Trim.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QLocale>


namespace {

constexpr const char *usage = "[--decimal-separator C] -f FACTOR -o OUTPUT INPUT\n"
                              "       dimenscale-cli generate [options] BASE...";

struct Arguments {
    ConversionTexts texts;
    QChar decimalSeparator;
};

Arguments parseArguments(const QStringList &commandLine)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Multiplies every value of an Android dimension resource file by FACTOR, rounds it half to "
                       "even and writes it with the unit dp to OUTPUT.\n"
                       "dimenscale-cli generate --help tells how to generate the values-sw<W>dp files of an app."));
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

    if (!parser.parse(commandLine))
        failUsage(parser.errorText(), usage);
    if (parser.isSet(help))
        showHelp(parser, usage);
    if (parser.isSet(version))
        parser.showVersion();
    if (!parser.isSet(factor))
        failUsage(QStringLiteral("no factor given (-f FACTOR)"), usage);
    if (!parser.isSet(output))
        failUsage(QStringLiteral("no output file given (-o OUTPUT)"), usage);
    if (parser.positionalArguments().size() != 1)
        failUsage(QStringLiteral("give exactly one INPUT file"), usage);

    QChar decimalSeparator = decimalSeparatorOf(QLocale::system());
    if (parser.isSet(separator)) {
        const QString given = parser.value(separator);
        if (given.size() != 1)
            failUsage(QStringLiteral("the decimal separator must be one character"), usage);
        decimalSeparator = given[0];
    }
    return {{parser.positionalArguments().constFirst(), parser.value(factor), parser.value(output)}, decimalSeparator};
}

} // namespace

int runConversion(const QStringList &commandLine)
{
    const Arguments arguments = parseArguments(commandLine);
    try {
        if (trimmedText(arguments.texts.saveFileName) == u"-")
            convertDimensionDocument(arguments.texts, arguments.decimalSeparator).saveToStandardOutput();
        else
            convertDimensionFile(arguments.texts, arguments.decimalSeparator);
    } catch (const ParseFailure &failure) {
        printError(QStringList{failure.reason(), QStringLiteral("Line: %1").arg(failure.line()), failure.lineText()});
        return failed;
    } catch (const Failure &failure) {
        printError(failure.message());
        return failed;
    }
    return success;
}
