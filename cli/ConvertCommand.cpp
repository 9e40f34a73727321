/*
 * Runs the plain conversion of one dimension file by one factor. parseArguments checks the command
 * line and gives the texts and the decimal separator, or nothing once it has printed the help or
 * the version. runConversion then converts to standard output or to a file, and words each kind of
 * failure in its own way before it ends with failed.
 */
#include "base/Failure.h"
#include "cli/Commands.h"
#include "cli/Terminal.h"
#include "conversion/Conversion.h"
#include "conversion/DecimalSeparator.h"
#include "conversion/Trim.h"

#include <QCommandLineParser>
#include <QLocale>

#include <optional>


const char *const conversionUsage = "[--decimal-separator C] -f FACTOR -o OUTPUT INPUT\n"
                                   "       dimenscale-cli generate [options] RES...\n"
                                   "       dimenscale-cli extract [--write] [RES...]\n"
                                   "       dimenscale-cli clean [RES...]\n"
                                   "       dimenscale-cli gradle-setup [PROJECT]";

namespace {

struct Arguments {
    // The input name, the factor and the output name as typed, filled in that order. Nothing in
    // parseArguments checks that the factor is a number.
    ConversionTexts texts;
    QChar decimalSeparator;
};

// The arguments; nothing when the help or the version was asked for, and printed.
std::optional<Arguments> parseArguments(const QStringList &commandLine, Terminal &terminal)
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
        QStringLiteral("The decimal separator of the values and FACTOR (default: the decimal symbol of the locale; "
                       "Android's own files use \".\")."),
        QStringLiteral("C"));
    parser.addOptions({factor, output, separator});
    parser.addPositionalArgument(QStringLiteral("INPUT"), QStringLiteral("The dimension resource file to read."));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();

    if (!parser.parse(commandLine))
        throw UsageError(parser.errorText());
    // Help and version are answered before the required options are checked, so that --help alone
    // is no usage error.
    if (parser.isSet(help)) {
        terminal.showHelp(parser, conversionUsage);
        return std::nullopt;
    }
    if (parser.isSet(version)) {
        terminal.printLine(QStringLiteral("%1 %2").arg(programName, QStringLiteral(DIMENSCALE_VERSION)));
        return std::nullopt;
    }
    if (!parser.isSet(factor))
        throw UsageError(QStringLiteral("no factor given (-f FACTOR)"));
    if (!parser.isSet(output))
        throw UsageError(QStringLiteral("no output file given (-o OUTPUT)"));
    if (parser.positionalArguments().size() != 1)
        throw UsageError(QStringLiteral("give exactly one INPUT file"));

    // The default follows the system: where the locale writes 1,5 the separator is a comma, and a
    // file with 1.5dp needs --decimal-separator . to be read.
    QChar decimalSeparator = decimalSeparatorOf(QLocale::system());
    if (parser.isSet(separator)) {
        const QString given = parser.value(separator);
        // size counts UTF-16 units, so this refuses an empty value and also a character that takes
        // two units. given[0] is then the whole character.
        if (given.size() != 1)
            throw UsageError(QStringLiteral("the decimal separator must be one character"));
        decimalSeparator = given[0];
    }
    // constFirst needs a list that is not empty, which the check for exactly one INPUT has
    // ensured.
    return Arguments{{parser.positionalArguments().constFirst(), parser.value(factor), parser.value(output)}, decimalSeparator};
}

} // namespace

int runConversion(const QStringList &commandLine, Terminal &terminal)
{
    // This stays outside the try block so that a UsageError reaches runCommandLine and is printed
    // with the usage; the clause for Failure below would otherwise catch it.
    const std::optional<Arguments> parsed = parseArguments(commandLine, terminal);
    if (!parsed)
        return success;
    const Arguments &arguments = *parsed;
    try {
        // The name is compared after trimming, so a - with blanks around it means standard output
        // too. A file of that name can still be written as ./-, which does not match.
        if (trimmedText(arguments.texts.saveFileName) == u"-")
            convertDimensionDocument(arguments.texts, arguments.decimalSeparator).saveToStandardOutput();
        else
            convertDimensionFile(arguments.texts, arguments.decimalSeparator);
    } catch (const EntryFailure &failure) {
        // The hint is added only where the failure says that the entry reads with a point;
        // otherwise the last place in the message is filled with nothing.
        const QString hint = failure.readsWithPoint()
                                 ? QStringLiteral(" (Android's files use \".\" as decimal separator: --decimal-separator . reads them)")
                                 : QString();
        // Entry, message and hint are filled in by one call, so a %5 that happens to stand in the
        // entry's text is not taken for a place to fill.
        terminal.printError(QStringLiteral("%1:%2: %3: %4%5")
                       .arg(trimmedText(arguments.texts.inputFileName))
                       .arg(failure.line())
                       .arg(failure.entry(), failure.message(), hint));
        return failed;
    } catch (const ParseFailure &failure) {
        // The parts are printed as a list of three lines, because message() joins them with CR LF.
        // ParseFailure is a Failure, so this clause has to stand before the general one.
        terminal.printError(QStringList{failure.reason(), QStringLiteral("Line: %1").arg(failure.line()), failure.lineText()});
        return failed;
    } catch (const Failure &failure) {
        terminal.printError(failure.message());
        return failed;
    }
    return success;
}
