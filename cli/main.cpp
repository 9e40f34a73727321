#include "Conversion.h"
#include "DecimalSeparator.h"
#include "Failure.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QLocale>

#include <cstdio>
#include <cstdlib>

namespace {

enum ExitStatus { success = 0, conversionFailed = 1, usageError = 2 };

struct Arguments {
    ConversionTexts texts;
    QChar decimalSeparator;
};

void printError(const QString &message)
{
    std::fprintf(stderr, "%s: %s\n", QCoreApplication::applicationName().toUtf8().constData(),
                 message.toUtf8().constData());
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
    const QCommandLineOption output({QStringLiteral("o"), QStringLiteral("output")},
                                    QStringLiteral("The file to write; it is replaced whole or not at all."),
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
        convertDimensionFile(arguments.texts, arguments.decimalSeparator);
    } catch (const Failure &failure) {
        printError(failure.message());
        return conversionFailed;
    }
    return success;
}
