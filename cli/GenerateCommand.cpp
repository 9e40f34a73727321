#include "Commands.h"
#include "ExactScaling.h"
#include "Failure.h"
#include "Generation.h"
#include "Terminal.h"

#include <QCommandLineParser>

#include <algorithm>

namespace {

constexpr const char *usage = "generate [--base-width B] [--widths LIST] [--decimals N] [--keep-sp] [--output-res DIR]\n"
                              "       [--overwrite] [--check] [--quiet] BASE...";

QString widthList(const QList<int> &widths)
{
    QStringList texts;
    for (const int width : widths)
        texts << QString::number(width);
    return texts.join(u',');
}

struct Arguments {
    QStringList bases;
    GenerationSettings settings;
    bool overwrite = false;
    bool check = false;
    bool quiet = false;
};

int numberIn(const QString &text, int lowest, int highest, const QString &what)
{
    bool ok = false;
    const int number = text.trimmed().toInt(&ok);
    if (!ok || number < lowest || number > highest)
        failUsage(QStringLiteral("%1 must be a whole number from %2 to %3, not '%4'").arg(what).arg(lowest).arg(highest).arg(text), usage);
    return number;
}

QList<int> widthsIn(const QString &text)
{
    QList<int> widths;
    for (const QString &part : text.split(u',')) {
        const int width = numberIn(part, 1, largestWidth, QStringLiteral("a width"));
        if (widths.contains(width))
            failUsage(QStringLiteral("the width %1 is in the list twice").arg(width), usage);
        widths << width;
    }
    return widths;
}

Arguments parseArguments(const QStringList &commandLine)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Generates the smallest-width resources of an app: for every width W of the list, "
        "res/values-sw<W>dp/NAME.xml from each BASE res/values/NAME.xml (or any values-<qualifiers> folder; "
        "sw<W>dp goes where Android's qualifier order puts it: values-land gives values-sw<W>dp-land).\n\n"
        "Each dimen entry (and item of type dimen) in dp, dip or sp is multiplied by W / base width, exactly, "
        "and rounded half to even at --decimals places: 16dp at 600 of 360 gives 26.67dp; dip is written as dp. "
        "px, pt, mm, in, references (@dimen/x, ?attr/x), numbers without a unit, fractions (50%, 50%p), "
        "comments and all other resources stay as they are. A value that is none of these stops the run, and "
        "nothing is written.\n\n"
        "Every file is written whole or not at all, and only when its content changes. A file there that does "
        "not carry the generated-file comment was written by a person: it is not overwritten (the run stops "
        "before writing anything) unless --overwrite is given. Nothing is ever deleted: generated files for "
        "widths no longer in the list are reported as stale, with the command that removes them.\n\n"
        "Exit status: 0 done, 1 an error in a file or a value (or, with --check, something to do), 2 a usage "
        "error.\n\n"
        "Example:\n"
        "  dimenscale-cli generate app/src/main/res/values/dimens.xml\n"
        "  dimenscale-cli generate --widths 360,600,720 --decimals 1 --check app/src/main/res/values/dimens.xml"));
    const QCommandLineOption baseWidth(QStringLiteral("base-width"),
                                       QStringLiteral("The smallest width the base files are designed for (default 360)."),
                                       QStringLiteral("B"), QStringLiteral("360"));
    const QCommandLineOption widths(QStringLiteral("widths"),
                                    QStringLiteral("The smallest widths to generate, comma-separated (default %1).")
                                        .arg(widthList(defaultSmallestWidths())),
                                    QStringLiteral("LIST"), widthList(defaultSmallestWidths()));
    const QCommandLineOption decimals(QStringLiteral("decimals"),
                                      QStringLiteral("Decimal places of the results, 0 to 6 (default 2)."),
                                      QStringLiteral("N"), QStringLiteral("2"));
    const QCommandLineOption keepSp(QStringLiteral("keep-sp"), QStringLiteral("Leave sp values as they are."));
    const QCommandLineOption outputRes(QStringLiteral("output-res"),
                                       QStringLiteral("Write under this res folder instead of the base's."),
                                       QStringLiteral("DIR"));
    const QCommandLineOption overwrite(QStringLiteral("overwrite"),
                                       QStringLiteral("Replace files that were not generated, too."));
    const QCommandLineOption check(QStringLiteral("check"),
                                   QStringLiteral("Write nothing; exit 1 if a file is missing, different or stale."));
    const QCommandLineOption quiet(QStringLiteral("quiet"), QStringLiteral("Print errors only."));
    parser.addOptions({baseWidth, widths, decimals, keepSp, outputRes, overwrite, check, quiet});
    parser.addPositionalArgument(QStringLiteral("BASE"), QStringLiteral("res/values[-qualifiers]/NAME.xml files."),
                                 QStringLiteral("BASE..."));
    const QCommandLineOption help = parser.addHelpOption();

    if (!parser.parse(commandLine))
        failUsage(parser.errorText(), usage);
    if (parser.isSet(help))
        showHelp(parser, usage);
    if (parser.positionalArguments().isEmpty())
        failUsage(QStringLiteral("give at least one BASE file"), usage);

    Arguments arguments;
    arguments.bases = parser.positionalArguments();
    arguments.settings.scaling = {numberIn(parser.value(baseWidth), 1, largestWidth, QStringLiteral("the base width")),
                                  numberIn(parser.value(decimals), 0, 6, QStringLiteral("the number of decimals")),
                                  parser.isSet(keepSp)};
    arguments.settings.widths = widthsIn(parser.value(widths));
    arguments.settings.outputRes = parser.value(outputRes);
    arguments.overwrite = parser.isSet(overwrite);
    arguments.check = parser.isSet(check);
    arguments.quiet = parser.isSet(quiet);
    for (const QString &base : arguments.bases) {
        try {
            checkBaseLocation(base);
        } catch (const Failure &failure) {
            failUsage(QStringLiteral("%1: %2").arg(base, failure.message()), usage);
        }
    }
    if (parser.isSet(outputRes)) {
        try {
            checkOutputRes(arguments.settings.outputRes);
        } catch (const Failure &failure) {
            failUsage(QStringLiteral("--output-res %1").arg(failure.message()), usage);
        }
    }
    return arguments;
}

bool isControl(char16_t u) { return u < 0x20 || (u >= 0x7f && u <= 0x9f); }

// The path as a shell word that names the very file: in '...' as a rule, in
// $'...' with the bytes of its control characters escaped where it has any,
// so that the word holds no control character itself.
QString shellQuoted(const QString &path)
{
    if (std::none_of(path.cbegin(), path.cend(), [](QChar c) { return isControl(c.unicode()); }))
        return u'\'' + QString(path).replace(u'\'', QStringLiteral("'\\''")) + u'\'';
    QString quoted = QStringLiteral("$'");
    for (const QChar c : path) {
        if (isControl(c.unicode())) {
            for (const char byte : QString(c).toUtf8())
                quoted += QStringLiteral("\\x%1").arg(uchar(byte), 2, 16, QChar(u'0'));
        } else if (c == u'\'' || c == u'\\') {
            quoted += u'\\' + c;
        } else {
            quoted += c;
        }
    }
    return quoted + u'\'';
}

void reportStale(const GenerationPlan &plan, bool quiet)
{
    for (const QString &path : plan.stale)
        printError(QStringLiteral("stale: %1 is generated for a width no longer in the list; remove it with: rm -- %2")
                       .arg(path, shellQuoted(path)));
    if (!quiet) {
        for (const QString &reason : plan.skipped)
            printError(QStringLiteral("note: %1, so it was not looked at for stale files").arg(reason));
    }
}

QString shown(const GeneratedFile &file)
{
    return file.linkTarget.isEmpty() ? file.path : QStringLiteral("%1 (through a link to %2)").arg(file.path, file.linkTarget);
}

int check(const GenerationPlan &plan, bool quiet)
{
    int outOfDate = 0;
    for (const GeneratedFile &file : plan.files) {
        if (file.state == GeneratedFile::State::unchanged)
            continue;
        ++outOfDate;
        printError(QStringLiteral("%1: %2").arg(file.state == GeneratedFile::State::missing ? u"missing" : u"different", shown(file)));
    }
    reportStale(plan, quiet);
    if (outOfDate == 0 && plan.stale.isEmpty()) {
        if (!quiet)
            printLine(QStringLiteral("%1 files up to date").arg(plan.files.size()));
        return success;
    }
    return failed;
}

int generate(const GenerationPlan &plan, bool overwrite, bool quiet)
{
    QStringList handWritten;
    for (const GeneratedFile &file : plan.files) {
        if (file.handWritten)
            handWritten << file.path;
    }
    if (!handWritten.isEmpty() && !overwrite) {
        printError(QStringLiteral("not generated by dimenscale-cli, so not overwritten (--overwrite replaces them): %1; "
                                  "nothing was written")
                       .arg(handWritten.join(QStringLiteral(", "))));
        return failed;
    }
    int written = 0;
    writeGeneration(plan, [&](const GeneratedFile &file, bool wasWritten) {
        written += wasWritten ? 1 : 0;
        if (!quiet)
            printLine(QStringLiteral("%1 %2").arg(wasWritten ? u"wrote" : u"unchanged", shown(file)));
    });
    reportStale(plan, quiet);
    if (!quiet)
        printLine(QStringLiteral("%1 files: %2 written, %3 unchanged").arg(plan.files.size()).arg(written).arg(plan.files.size() - written));
    return success;
}

} // namespace

int runGeneration(const QStringList &commandLine)
{
    const Arguments arguments = parseArguments(commandLine);
    try {
        const GenerationPlan plan = planGeneration(arguments.bases, arguments.settings);
        return arguments.check ? check(plan, arguments.quiet) : generate(plan, arguments.overwrite, arguments.quiet);
    } catch (const Failure &failure) {
        printError(failure.message());
        return failed;
    }
}
