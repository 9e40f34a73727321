/*
 * Turns the arguments of the generate command into a plan of files and either reports what that
 * plan would change or carries it out. runGeneration drives it: parseArguments fills an Arguments,
 * planGeneration makes a GenerationPlan of its sources and settings, the notes are printed, and
 * then check or generate works from that same plan. The options come from the table of
 * generateOptions, so the usage text, the parser and the values read agree with one another.
 * Errors travel as exceptions: a UsageError leaves for the caller, while a Failure or Failures is
 * printed here and becomes the status failed.
 */
#include "base/Failure.h"
#include "cli/AppSources.h"
#include "cli/Commands.h"
#include "cli/Terminal.h"
#include "generation/Generation.h"
#include "generation/PlanNotes.h"
#include "project/AppFolders.h"
#include "project/GenerateOptions.h"
#include "project/KotlinSizes.h"
#include "project/GenerationRequest.h"
#include "project/ProjectSettings.h"
#include "project/RunNotes.h"
#include "project/ShellWords.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <QCommandLineParser>

#include <algorithm>
#include <optional>

// The text is built at the first call and kept in a static, so the pointer handed out stays valid
// after the return; one into a local QByteArray would dangle.
const char *generationUsage()
{
    // The options' table's, wrapped as a terminal of 100 columns shows them.
    static const QByteArray usage = [] {
        QStringList lines{QStringLiteral("generate")};
        QStringList options = synopsisOptions();
        options << QStringLiteral("[RES...]");
        for (const QString &option : options) {
            // An option is never split: it moves whole to a new line when the space and the option
            // would pass 92 characters. A line of 80 takes an option of 11 (80 + 1 + 11 = 92),
            // while one of 12 gives 93 and starts a new line. The six spaces of a new line and the
            // space before its option line up with the seven of the --variant line below.
            if (lines.back().size() + 1 + option.size() > 92)
                lines << QStringLiteral("      ");
            lines.back() += u' ' + option;
        }
        lines << QStringLiteral("       dimenscale-cli generate --variant --output-res DIR [options] RES...");
        return lines.join(u'\n').toUtf8();
    }();
    return usage.constData();
}

namespace {

// What parseArguments hands to the rest of the run: planGeneration takes the sources and settings,
// the notes also need resFolders, and check prints command back to the user.
struct Arguments {
    QStringList sources;
    // The res folders found or given, absolute.
    QStringList resFolders;
    GenerationSettings settings;
    bool check = false;
    // Silences the notes, the progress lines and the summary; errors and the stale files left are
    // still printed.
    bool quiet = false;
    // The command that makes the same generation, without --check.
    QStringList command;
};

// The arguments; nothing when the help was asked for, and printed.
std::optional<Arguments> parseArguments(const QStringList &commandLine, const QString &workingFolder, Terminal &terminal)
{
    // The %1 in the description is the one place that arg fills: the other percent signs of the
    // text, as in 50%p, have no digit after them and stay as they are.
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
                                         "Generates the smallest-width resources of an app: for every width W of the list, the values-sw<W>dp files "
        "of each RES folder (the res folder of an app module, or a file in one: then its whole res folder is read).\n\n"
        "Every values folder is read. Each dimen entry (and item of type dimen) in dp, dip or sp is multiplied by "
        "W / base width, exactly, and rounded half to even at --decimals places: 16dp at 600 of 360 gives 26.67dp; "
        "dip is written as dp. A qualified folder gets its own files in Android's qualifier order (values-land gives "
        "values-sw<W>dp-land), so that its values keep winning; a generated file holds only what it scales. "
        "px, pt, mm, in, references (@dimen/x, ?attr/x), numbers without a unit, fractions (50%, 50%p) and all other "
        "resources stay in their files. A value that is none of these, or a scaled value beyond Android's range, stops "
        "the run, and nothing is written.\n\n"
        "A hand-written values-sw<N>dp file is a tier: it is never changed, and from N on its values are scaled from "
        "it, by W / N; where N is a width of the list, the values it lacks there go into NAME_generated.xml beside "
        "it. --overwrite replaces hand-written smallest-width files of dimensions instead.\n\n"
        "A folder given is a res folder, or stands for the src/main/res folders of the modules below it; with no RES "
        "and no settings file, the run takes those of the Android project around this folder (up to settings.gradle). "
        "The other source sets of a module (src/nightly/res, src/debug/res), which builds overlay on src/main/res, get "
        "the files that keep their own values winning there.\n\n"
        "Settings: with no RES, the run does what dimenscale.toml says (in this folder or the nearest above it inside "
        "the project; --config names another): [generate] with %1 (allow-wide: names and globs that may be scaled wider "
        "than the screen without a note), "
        "the options' names; options given here override it. An excluded dimension (a name or glob of exclude, or "
        "an entry marked tools:dimenscale=\"keep\") is never scaled.\n\n"
        "Every file is written whole or not at all, and only when its content changes. A generated file records a "
        "digest of itself: generated files that the run no longer makes (widths taken out of the list, bases "
        "gone, names excluded) are removed when they are as generated, and a generated file edited by hand since "
        "(any change) stops the run before anything is written, unless --replace-edited is given. A value of a folder "
        "for a window's width or height or a screen size (values-w820dp, values-large) is its designer's own and is "
        "never scaled. dimenscale-cli clean removes what generate made.\n\n"
        "--variant: the RES folders are the res folders of one build variant, lowest priority first (main, the "
        "flavours, the build type, the variant's own), as the Gradle build lists them. They are merged resource by "
        "resource as Gradle merges them, and --output-res gets the files that give every device of the variant its "
        "value, scaled. The output folder belongs to the run: what it holds and the run no longer makes is removed, "
        "edits there are replaced. A dimension it would define in a configuration that a RES folder defines it in "
        "too stops the run.\n\n"
        "Exit status: 0 done, 1 an error in a file or a value (or, with --check, something to do), 2 a usage "
        "error.\n\n"
        "Example:\n"
        "  dimenscale-cli generate app/src/main/res\n"
        "  dimenscale-cli generate --widths 360,600,720 --decimals 1 --check app/src/main/res feature/src/main/res")
                                         .arg([] {
                                             // Joins the keys as "a, b and c". takeLast needs a
                                             // list that is not empty, so the table must keep at
                                             // least one option that the settings file takes.
                                             QStringList keys = optionKeys(inSettingsFile);
                                             const QString last = keys.takeLast();
                                             return keys.join(QStringLiteral(", ")) + QStringLiteral(" and ") + last;
                                         }()));
    // Every option of the table that the command line takes, as it declares it.
    std::vector<std::pair<const GenerateOption *, QCommandLineOption>> options;
    // The loop keeps pointers to the rows of the table for use after parsing, so the table has to
    // outlive the loop.
    for (const GenerateOption &option : generateOptions()) {
        // places is a set of bits: an option may belong to the command line, the settings file or
        // both, and one without the command line's bit is not declared to the parser.
        if ((option.places & onCommandLine) == 0)
            continue;
        QStringList names{QString::fromLatin1(option.key)};
        if (names.front() == u"quiet")
            names.prepend(QStringLiteral("q"));
        // A QCommandLineOption without a value name is a switch; with one, the parser expects a
        // value after it. The declared option is stored beside its row so that the loop after
        // parsing can ask for both.
        options.emplace_back(&option, option.kind == OptionKind::flag ? QCommandLineOption(names, helpOf(option))
                                                                      : QCommandLineOption(names, helpOf(option), QString::fromLatin1(option.valueName)));
        parser.addOption(options.back().second);
    }
    parser.addPositionalArgument(QStringLiteral("RES"),
                                 QStringLiteral("res folders, folders holding them (an app, a module), or res/values[-qualifiers]/NAME.xml files "
                                                "(default: res in the settings, or the project around this folder)."),
                                 QStringLiteral("[RES...]"));
    const QCommandLineOption help = parser.addHelpOption();

    // parse reports an error back, where process would print it and end the program itself. It
    // comes before the test for help, so an unknown option beside --help is still a usage error.
    if (!parser.parse(commandLine))
        throw UsageError(parser.errorText());
    // Tested before any value is converted, so --help works beside an option whose value would be
    // refused.
    if (parser.isSet(help)) {
        terminal.showHelp(parser, generationUsage());
        return std::nullopt;
    }

    OptionValues values;
    std::optional<QString> config;
    QStringList libraries;
    // An option that was not given leaves no entry in values. That absence is what lets a setting
    // of the file stand, and it makes contains enough to test a flag below, since a flag is stored
    // here only as true.
    for (const auto &[option, declared] : options) {
        if (!parser.isSet(declared))
            continue;
        const QString key = QString::fromLatin1(option->key);
        // These two travel to generationRequestOf as arguments of their own and stay out of
        // values. For a repeated --config the parser's value gives the last one, while values
        // keeps each --library-res.
        if (key == u"config")
            config = parser.value(declared);
        else if (key == u"library-res")
            libraries = parser.values(declared);
        else
            values.insert(key, option->kind == OptionKind::flag ? OptionValue(true) : valueOfText(*option, parser.value(declared)));
    }
    const bool quiet = values.contains(QStringLiteral("quiet"));
    // A variant's res folders are taken as given, in their order: one may
    // hold no values folder, and none stands for others.
    const bool variant = values.contains(QStringLiteral("variant"));
    GenerationRequest request = generationRequestOf({parser.positionalArguments(), config, workingFolder, variant}, values, libraries);
    // A variant's run is a build's, for each variant: the settings file read goes unsaid.
    reportRequest(request.app, quiet || variant, terminal);

    Arguments arguments;
    // request is emptied from here on, so anything else needed of it has to be read above or moved
    // here too.
    arguments.sources = std::move(request.sources);
    arguments.resFolders = std::move(request.resFolders);
    arguments.settings = std::move(request.settings);
    arguments.check = values.contains(QStringLiteral("check"));
    arguments.quiet = quiet;
    // The first element is left out, as the parser takes it for the program's name and check puts
    // "dimenscale-cli generate" in front itself. What follows it, say --check --widths 360
    // app/src/main/res, becomes --widths 360 app/src/main/res.
    arguments.command = commandLine.mid(1);
    arguments.command.removeAll(QStringLiteral("--check"));
    return arguments;
}

// Both reportNotes and check build their view of the run here, so the note about deduping and the
// failing check rest on the same facts. The fourth value is true for a variant even where
// linkedWithoutDeduping is off.
RunOfNotes runOfNotes(const Arguments &arguments, const QString &workingFolder)
{
    return {arguments.sources, arguments.resFolders, workingFolder, arguments.settings.variant || arguments.settings.linkedWithoutDeduping,
            arguments.settings.variant};
}

// The run's notes, in the words and order every door says them.
void reportNotes(const GenerationPlan &plan, const Arguments &arguments, const QString &workingFolder, Terminal &terminal)
{
    if (arguments.quiet)
        return;
    // Notes go through printError but do not touch the exit status.
    for (const PlanNote &note : notesOfRun(plan, runOfNotes(arguments, workingFolder)))
        terminal.printError(QStringLiteral("%1: %2").arg(labelOf(note), note.text));
}

// The stale files that a run leaves, made before digests were recorded.
qsizetype reportStaleLeft(const GenerationPlan &plan, Terminal &terminal)
{
    // There is no test of quiet here, and neither caller makes one: these files stay on disk after
    // a run, so they are named even then. generate puts the count in its summary; check ignores
    // it, as it counts plan.stale itself.
    const std::vector<PlanNote> left = staleLeftNotesOf(plan);
    for (const PlanNote &note : left)
        terminal.printError(QStringLiteral("%1: %2").arg(labelOf(note), note.text));
    return qsizetype(left.size());
}

// With the system's separators, as a person there types paths.
QString shown(const GeneratedFile &file)
{
    const QString path = QDir::toNativeSeparators(file.path);
    // The two paths are filled in by one call of arg: with two chained calls, a path holding "%2"
    // would be taken for a place to fill.
    return file.linkTarget.isEmpty() ? path : QStringLiteral("%1 (through a link to %2)").arg(path, QDir::toNativeSeparators(file.linkTarget));
}

// The comma is part of the result, so callers append it straight to a sentence: 0 gives nothing, 3
// gives ", 3 stale".
QString staleCount(qsizetype stale)
{
    return stale == 0 ? QString() : QStringLiteral(", %1 stale").arg(stale);
}

// What a person must allow, in the words of this command: replacing edited
// generated files is one decision, replacing hand-written files another.
Failure withOverwriteHint(const ReplacementRefused &refused)
{
    // Callers catch the base class by reference, so the kind of refusal is known only at run time.
    // The result is a plain Failure, which the handlers of runGeneration print.
    const bool edits = dynamic_cast<const EditsRefused *>(&refused) != nullptr;
    return Failure(refused.message() + (edits ? QStringLiteral(" (--replace-edited replaces them)") : QStringLiteral(" (--overwrite replaces them)")));
}

// Reports the plan without carrying it out. It returns success only when no file is out of date,
// plan.stale is empty and the app's build does not drop the copies.
int check(const GenerationPlan &plan, const Arguments &arguments, const QString &workingFolder, Terminal &terminal)
{
    qsizetype outOfDate = 0;
    for (const GeneratedFile &file : plan.files) {
        if (file.state == GeneratedFile::State::unchanged)
            continue;
        ++outOfDate;
        // missing is tested first, so the words about an edit or a difference are kept for a file
        // that is there.
        const QString state = file.state == GeneratedFile::State::missing ? QStringLiteral("missing")
                              : file.editedByHand                          ? QStringLiteral("edited by hand since it was generated")
                                                                           : QStringLiteral("different");
        terminal.printError(QStringLiteral("%1: %2%3").arg(state, shown(file),
                                                  file.differences.isEmpty() ? QString() : QStringLiteral(": ") + file.differences.join(QStringLiteral("; "))));
    }
    // An edit is named before a removal, as it is what a person may lose, and the entries show
    // what the file holds. A stale file that is neither edited nor to be removed gets no line in
    // this loop, yet it still makes the check fail below.
    for (const StaleFile &file : plan.stale) {
        if (file.editedByHand)
            terminal.printError(QStringLiteral("stale, edited by hand since it was generated: %1: it holds %2")
                           .arg(QDir::toNativeSeparators(file.path),
                                file.entries.isEmpty() ? QStringLiteral("no dimension") : file.entries.join(QStringLiteral(", "))));
        else if (file.removed)
            terminal.printError(QStringLiteral("stale: %1 is no longer made; generating removes it").arg(QDir::toNativeSeparators(file.path)));
    }
    reportStaleLeft(plan, terminal);
    // Files as the run makes them are no good where the app's build drops
    // their copies: the gate fails, naming the line (said among the notes).
    const std::optional<DedupingNeed> need = dedupingNeedOf(plan, runOfNotes(arguments, workingFolder));
    // A need without build files does not fail the check: there is no build to name in the
    // message.
    const bool dropped = need && !need->buildFiles.isEmpty();
    if (dropped)
        terminal.printError(QStringLiteral("the copies that keep values winning are dropped by the build of %1, which links with "
                                           "resource deduping: add the line the note names; --check fails until then")
                                .arg(need->buildFiles.join(QStringLiteral(", "))));
    if (outOfDate == 0 && plan.stale.empty()) {
        // No command is offered here: the files are already as the run makes them, so generating
        // again would change nothing, and the message above says what to do.
        if (dropped)
            return failed;
        if (!arguments.quiet)
            terminal.printLine(QStringLiteral("%1 up to date").arg(counted(qsizetype(plan.files.size()), "file")));
        return success;
    }
    QStringList command{QStringLiteral("dimenscale-cli"), QStringLiteral("generate")};
    // A command that succeeds as things are: edited files are replaced only when the command says so.
    const bool anyEdited = std::any_of(plan.files.cbegin(), plan.files.cend(), [](const GeneratedFile &file) { return file.editedByHand; }) ||
                           std::any_of(plan.stale.cbegin(), plan.stale.cend(), [](const StaleFile &file) { return file.editedByHand; });
    // Where plan.replaceEdited is set already, nothing is added, as a --replace-edited typed on
    // this command line comes along with arguments.command; adding it here would print it twice.
    if (anyEdited && !plan.replaceEdited)
        command << QStringLiteral("--replace-edited");
    // Quoted one by one, so that a path with a space is still one argument when the line is pasted
    // into a shell.
    for (const QString &argument : arguments.command)
        command << shellQuoted(argument);
    // False when the only trouble is stale files that a run would neither remove nor replace.
    // Offering the command then would send the user round in a circle, as the next check would
    // fail again.
    const bool generatingHelps = outOfDate != 0 || std::any_of(plan.stale.cbegin(), plan.stale.cend(), [](const StaleFile &file) {
        return file.removed || file.editedByHand;
    });
    // The number is filled in first and the texts in one call after it, so a percent sign in the
    // command's paths is not read as a place to fill.
    terminal.printError(QStringLiteral("%1 of %2 out of date%3; %4")
                   .arg(outOfDate)
                   .arg(counted(qsizetype(plan.files.size()), "file"), staleCount(qsizetype(plan.stale.size())),
                        generatingHelps ? QStringLiteral("bring them up to date with: %1").arg(command.join(u' '))
                                        : QStringLiteral("remove the stale ones")));
    return failed;
}

// Carries out the plan and returns success when nothing throws, even with stale files left, where
// check would fail.
int generate(const GenerationPlan &plan, bool quiet, Terminal &terminal)
{
    qsizetype written = 0;
    qsizetype removed = 0;
    try {
        // writeGeneration calls back for a file it made or found unchanged and for one it removed.
        // The counting stands outside the tests of quiet, so the totals do not depend on what is
        // printed.
        writeGeneration(
            plan,
            [&](const GeneratedFile &file, bool wasWritten) {
                written += wasWritten ? 1 : 0;
                if (!quiet)
                    terminal.printLine(QStringLiteral("%1 %2").arg(wasWritten ? u"wrote" : u"unchanged", shown(file)));
            },
            [&](const StaleFile &file) {
                ++removed;
                if (!quiet)
                    terminal.printLine(QStringLiteral("removed %1").arg(QDir::toNativeSeparators(file.path)));
            });
    } catch (const ReplacementRefused &refused) {
        // A refusal can come at writing as well as at planning, so the hint is added here as it is
        // in runGeneration.
        throw withOverwriteHint(refused);
    }
    const qsizetype staleLeft = reportStaleLeft(plan, terminal);
    // The unchanged count is what remains of the plan: 10 files with 4 written gives 6 unchanged.
    // Removed and stale files are not among those 10, and each is left out of the line when it is
    // zero.
    if (!quiet)
        terminal.printLine(QStringLiteral("%1: %2 written, %3 unchanged%4%5")
                      .arg(counted(qsizetype(plan.files.size()), "file"))
                      .arg(written)
                      .arg(qsizetype(plan.files.size()) - written)
                      .arg(removed == 0 ? QString() : QStringLiteral(", %1 removed").arg(removed))
                      .arg(staleCount(staleLeft)));
    return success;
}

} // namespace

int runGeneration(const QStringList &commandLine, const QString &workingFolder, Terminal &terminal)
{
    try {
        const std::optional<Arguments> arguments = parseArguments(commandLine, workingFolder, terminal);
        // No arguments means that the help was printed, which counts as done.
        if (!arguments)
            return success;
        GenerationPlan plan;
        try {
            // This inner try covers the planning alone; what its handler throws goes on to the
            // outer handlers below.
            plan = planGeneration(arguments->sources, arguments->settings);
        } catch (const ReplacementRefused &refused) {
            throw withOverwriteHint(refused);
        }
        reportNotes(plan, *arguments, workingFolder, terminal);
        return arguments->check ? check(plan, *arguments, workingFolder, terminal) : generate(plan, arguments->quiet, terminal);
    } catch (const UsageError &) {
        // Handlers are tried in order. This one stands first so that a usage error reaches the
        // caller untouched, whatever the handlers below would also match.
        throw;
    } catch (const Failures &failures) {
        // One run can gather several errors; each gets a line of its own, so a user can mend them
        // together.
        for (const QString &message : failures.messages())
            terminal.printError(message);
        return failed;
    } catch (const Failure &failure) {
        terminal.printError(failure.message());
        return failed;
    }
}
