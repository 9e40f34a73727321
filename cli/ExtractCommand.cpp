/*
 * Lists the literal sizes in an app's res folders, replaces them with --write, or lists those of
 * its Kotlin code with --kotlin. parseArguments settles the options, folders and rules;
 * runExtraction then hands over to listKotlinSizes or makes a plan, prints from it and, if asked,
 * writes it. The sizes are printed by a callback while the plan is being made, and the closing
 * line comes from the plan's counts. A listing that finds a size ends with failed, so it can serve
 * as a check.
 */
#include "base/Failure.h"
#include "cli/AppSources.h"
#include "cli/Commands.h"
#include "cli/Terminal.h"
#include "extraction/Extraction.h"
#include "project/AppFolders.h"
#include "project/ExtractOptions.h"
#include "project/KotlinSizes.h"

#include <QCommandLineParser>
#include <QDir>

#include <algorithm>
#include <optional>

const char *const extractionUsage = "extract [--config FILE] [--write | --check | --kotlin] [--quiet] [RES...]";

namespace {

// The keys of [extract], from their table: "\n  keep-values: ...".
QString extractKeysHelp()
{
    // Each option brings its own line break in front, so the text can follow "takes:" directly and
    // ends without an empty line.
    QString help;
    for (const ExtractOption &option : extractOptions())
        help += QStringLiteral("\n  %1: %2").arg(QString::fromLatin1(option.key), QString::fromLatin1(option.help));
    return help;
}

// What a run needs once the command line and the settings are read. --check has no field, since it
// asks for what happens without --write anyway.
struct Arguments {
    QStringList res;
    ExtractionRules rules;
    bool write = false;
    bool quiet = false;
    bool kotlin = false;
};

// Gives nothing when the help was printed, which runExtraction takes as success. Options that
// contradict each other are refused before the app is looked for, so that error comes without
// warnings or notes about the project.
std::optional<Arguments> parseArguments(const QStringList &commandLine, const QString &workingFolder, Terminal &terminal)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Finds the literal sizes in dp, dip and sp of an app's layouts, drawables, menus, animators, transitions, xml files "
        "and styles, and makes each a reference to a dimension named by its value (16dp becomes @dimen/dp_16, defined in "
        "values/dimens_extracted.xml), so that generate scales them too. tools: attributes and 0dp (\"match constraints\" "
        "to ConstraintLayout) stay as they are.\n\n"
        "Without --write it changes nothing: it prints each size it would replace and exits 1 if there is one, so that "
        "extract alone can guard a commit. With --write it replaces them and changes nothing else of a file, byte for "
        "byte. A name that the app defines with another value, or a file that is not well-formed XML, stops it before "
        "anything is written.\n\n"
        "The intrinsic sizes of drawables (android:width and android:height of a <vector> or a shape's <size>) stay too: "
        "a drawable is drawn at its own size.\n\n"
        "dimenscale.toml's [extract] takes:") + extractKeysHelp());
    const QCommandLineOption write(QStringLiteral("write"), QStringLiteral("Replace the literal sizes and define their dimensions."));
    const QCommandLineOption quiet(QStringList{QStringLiteral("q"), QStringLiteral("quiet")}, QStringLiteral("Print errors and the counts only."));
    // What it does without --write, named as generate names it, for a hook's command line.
    const QCommandLineOption check(QStringLiteral("check"), QStringLiteral("Write nothing (the default); exit 1 if a literal size is there."));
    const QCommandLineOption kotlin(QStringLiteral("kotlin"),
                                    QStringLiteral("List the sizes the app's Kotlin code writes as literals (Compose's 16.dp), by value, file and "
                                                   "line; code is never rewritten."));
    const QCommandLineOption config = configOption();
    parser.addOptions({config, write, check, kotlin, quiet});
    addResArgument(parser);
    const QCommandLineOption help = parser.addHelpOption();
    if (!parser.parse(commandLine))
        throw UsageError(parser.errorText());
    if (parser.isSet(help)) {
        terminal.showHelp(parser, extractionUsage);
        return std::nullopt;
    }
    // --check together with --kotlin is allowed, as both only list.
    if (parser.isSet(write) && parser.isSet(check))
        throw UsageError(QStringLiteral("--write and --check exclude each other"));
    if (parser.isSet(kotlin) && parser.isSet(write))
        throw UsageError(QStringLiteral("--kotlin only lists the sizes of the Kotlin code, which dimenscale does not rewrite: it takes no --write"));
    // An absent --config is passed as nullopt, which keeps it apart from a FILE that was given but
    // is empty.
    const AppSources app = appSourcesOf(parser.positionalArguments(), parser.isSet(config) ? std::optional(parser.value(config)) : std::nullopt,
                                        workingFolder, parser.isSet(quiet), terminal);
    Arguments arguments;
    arguments.res = resFoldersOf(app, QStringLiteral("extract"), workingFolder);
    // A source set's own res sees main's dimensions and may define its own
    // with the same names: a name made for its layouts could change main's
    // values in its builds. It is left, and said so.
    const QHash<QString, QString> overlays = overlaysOf(arguments.res);
    // Only overlays that are not themselves among the res folders are noted. The map leads from an
    // overlay to the folder it lies on, which the second path of the note shows. Quiet swaps in an
    // empty list, so the loop does not run.
    for (const QString &overlay : parser.isSet(quiet) ? QStringList() : overlaysNotAmong(arguments.res, overlays)) {
        const QDir here(workingFolder);
        terminal.printError(QStringLiteral("note: %1 is not read: builds overlay it on %2, and its layouts and styles keep their literal sizes")
                                .arg(QDir::toNativeSeparators(here.relativeFilePath(overlay)),
                                     QDir::toNativeSeparators(here.relativeFilePath(overlays.value(overlay)))));
    }
    arguments.rules = extractionRules(app.project.keepValues, app.project.keepAttributes, app.project.nameForm, app.project.drawableSizes);
    arguments.write = parser.isSet(write);
    arguments.quiet = parser.isSet(quiet);
    arguments.kotlin = parser.isSet(kotlin);
    return arguments;
}

// The sizes of the Kotlin code, by value (as numbers), file and line:
// 16.dp app/src/main/java/Screen.kt:12. Exit 1 where there is one, as a check.
int listKotlinSizes(const QStringList &res, const QString &workingFolder, bool quiet, Terminal &terminal)
{
    KotlinSizes sizes = kotlinSizesOf(res, true);
    // Taking off the last three characters leaves the number, 16 from 16.dp, so that 8.dp comes
    // before 16.dp, which an order by text would reverse. Each text must therefore have at least
    // the point and a unit of two letters.
    std::stable_sort(sizes.each.begin(), sizes.each.end(), [](const KotlinLiteral &a, const KotlinLiteral &b) {
        const double first = QStringView(a.text).chopped(3).toDouble();
        const double second = QStringView(b.text).chopped(3).toDouble();
        if (first != second)
            return first < second;
        // Equal numbers are grouped by unit, so 16.dp comes before 16.sp, and then go by file and
        // line. Two equal sizes on one line keep the order they were found in, because the sort is
        // stable.
        if (a.text.right(2) != b.text.right(2))
            return a.text.right(2) < b.text.right(2);
        return a.file != b.file ? a.file < b.file : a.line < b.line;
    });
    const QDir here(workingFolder);
    // Quiet drops this list but not the count after it.
    for (const KotlinLiteral &size : sizes.each) {
        if (!quiet)
            terminal.printLine(QStringLiteral("%1 %2:%3").arg(size.text, QDir::toNativeSeparators(here.relativeFilePath(size.file))).arg(size.line));
    }
    terminal.printLine(QStringLiteral("%1 in %2 of Kotlin code, which dimenscale does not rewrite: a size to scale goes in values/dimens.xml, "
                                      "read with dimensionResource()")
                           .arg(counted(sizes.literals, "literal size"), counted(sizes.files, "file")));
    // The status rests on the same number that the closing line prints, so quiet does not change
    // it.
    return sizes.literals == 0 ? success : failed;
}

} // namespace

int runExtraction(const QStringList &commandLine, const QString &workingFolder, Terminal &terminal)
{
    try {
        // Parsing is inside the try block here because it also looks for the app: a Failure from
        // that is printed below like one from the extraction itself.
        const std::optional<Arguments> arguments = parseArguments(commandLine, workingFolder, terminal);
        if (!arguments)
            return success;
        // The Kotlin listing returns before any plan is made, so the rules from the settings play
        // no part in it.
        if (arguments->kotlin)
            return listKotlinSizes(arguments->res, workingFolder, arguments->quiet, terminal);
        // Each size is said as its file is read: a plan holds none of them.
        const bool listed = !arguments->quiet && !arguments->write;
        // The callback is passed in every case and returns at once when nothing is to be listed.
        // With --write the "wrote" lines take the place of the list.
        const ExtractionPlan plan = planExtraction(arguments->res, workingFolder, arguments->rules, [&](const ExtractedFile &file, const std::vector<LiteralSize> &sizes) {
            if (!listed)
                return;
            for (const LiteralSize &size : sizes)
                terminal.printLine(sizeLine(file.shown, size));
        });
        for (const QString &note : arguments->quiet ? QStringList() : plan.notes)
            terminal.printError(QStringLiteral("note: %1").arg(note));
        // Words the closing line for both outcomes. done is empty for a listing, and for a write
        // it brings its own leading space. With 1 size left alone the line ends in "1 left as it
        // is", with 0 or 5 in "left as they are".
        const auto counts = [&](const QString &done) {
            return QStringLiteral("%1 in %2%3; %4 left as %5")
                .arg(counted(plan.sizes, "literal size"), counted(plan.filesWithSizes, "file"), done)
                .arg(plan.leftAlone)
                .arg(plan.leftAlone == 1 ? QStringLiteral("it is") : QStringLiteral("they are"));
        };
        if (!arguments->write) {
            terminal.printLine(counts(QString()));
            // Sizes left alone do not count against the check: 0 to replace and 5 left alone is
            // success, while a single one to replace gives failed.
            return plan.sizes == 0 ? success : failed;
        }
        // This is reached only with a complete plan, since an exception from planExtraction goes
        // straight to the clauses below. The callback names the files for the user unless quiet.
        writeExtraction(plan, [&](const ExtractedFile &file) {
            if (!arguments->quiet)
                terminal.printLine(QStringLiteral("wrote %1").arg(QDir::toNativeSeparators(file.shown)));
        });
        // The counts are printed even when quiet, as the help of that option says.
        terminal.printLine(counts(QStringLiteral(" replaced")));
        // Sizes found are no failure once they are replaced, so the status does not depend on
        // plan.sizes here as it does for a listing.
        return success;
    } catch (const UsageError &) {
        // Passed on untouched, so that runCommandLine can add the usage of extract and end with
        // usageError; the clause for Failure, its base, would end with failed.
        throw;
    } catch (const Failure &failure) {
        terminal.printError(failure.message());
        return failed;
    }
}
