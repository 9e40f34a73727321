/*
 * Describes each generation option as one table row and carries its value between command-line
 * text, the settings file, TOML text and the settings of a run. A second table, matched by key,
 * says which field holds the value in each kind of settings. valueOfText() parses and checks a
 * single text, problemWithAny() checks a set of values together, and generationSettingsOf() lays
 * given values over the file's and those over the defaults. The alternative held in an OptionValue
 * must fit the option's kind, as std::get throws otherwise. Factors and strengths travel as whole
 * hundredths, so 1.5 is 150.
 */
#include "project/GenerateOptions.h"

#include "base/Failure.h"
#include "generation/Exclusions.h"
#include "generation/ResSources.h"

#include <QCoreApplication>
#include <QDir>

#include <functional>
#include <stdexcept>

namespace {

QString widthList(const QList<int> &widths, const QString &separator)
{
    QStringList texts;
    for (const int width : widths)
        texts << QString::number(width);
    return texts.join(separator);
}

// Builds a TOML array of basic strings; an empty list becomes []. tomlTextOf() cuts a single
// string out of the result, and so depends on exactly one bracket at either end.
QString tomlStrings(const QStringList &texts)
{
    QStringList quoted;
    for (const QString &text : texts) {
        QString one = QStringLiteral("\"");
        for (const QChar c : text) {
            if (c == u'"' || c == u'\\')
                one += u'\\' + QString(c);
            else if (c.unicode() < 0x20 || c.unicode() == 0x7f)
                one += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QChar(u'0'));
            else
                one += c;
        }
        quoted << one + u'"';
    }
    return u'[' + quoted.join(QStringLiteral(", ")) + u']';
}

// Where each option's value is kept: in the settings read from a file, and
// in a generation's settings. Options of the command line alone have none.
struct Binding {
    std::function<std::optional<OptionValue>(const ProjectSettings &)> fromFile;
    std::function<void(ProjectSettings &, const OptionValue &)> toFile;
    std::function<OptionValue(const GenerationSettings &)> fromRun;
    std::function<void(GenerationSettings &, const OptionValue &)> toRun;
};

// Presence is what counts, not the value: a false or 0 set in the file stays given and overrides a
// default.
template <typename T>
std::optional<OptionValue> given(const std::optional<T> &value)
{
    return value ? std::optional<OptionValue>(*value) : std::nullopt;
}

// A plain list has no unset state, so an empty one counts as not given: an empty exclude reads the
// same as a missing one.
std::optional<OptionValue> givenNames(const QStringList &names)
{
    return names.isEmpty() ? std::nullopt : std::optional<OptionValue>(names);
}

const QMap<QString, Binding> &bindings()
{
    // The order in each entry is fromFile, toFile, fromRun, toRun, and {} leaves a function empty.
    // res has only the file pair, the options from overwrite on only the run pair. text-scaling
    // reads as the spacing strength while textStrength is unset. The type in a std::get must be
    // the one valueOfText() makes for the option's kind, or storing the value throws.
    static const QMap<QString, Binding> all{
        {QStringLiteral("res"),
         {[](const ProjectSettings &s) { return givenNames(s.res); }, [](ProjectSettings &s, const OptionValue &v) { s.res = std::get<QStringList>(v); },
          {}, {}}},
        {QStringLiteral("base-width"),
         {[](const ProjectSettings &s) { return given(s.baseWidth); }, [](ProjectSettings &s, const OptionValue &v) { s.baseWidth = std::get<int>(v); },
          [](const GenerationSettings &s) { return OptionValue(s.scaling.baseWidth); },
          [](GenerationSettings &s, const OptionValue &v) { s.scaling.baseWidth = std::get<int>(v); }}},
        {QStringLiteral("widths"),
         {[](const ProjectSettings &s) { return given(s.widths); }, [](ProjectSettings &s, const OptionValue &v) { s.widths = std::get<QList<int>>(v); },
          [](const GenerationSettings &s) { return OptionValue(s.widths); },
          [](GenerationSettings &s, const OptionValue &v) { s.widths = std::get<QList<int>>(v); }}},
        {QStringLiteral("decimals"),
         {[](const ProjectSettings &s) { return given(s.decimals); }, [](ProjectSettings &s, const OptionValue &v) { s.decimals = std::get<int>(v); },
          [](const GenerationSettings &s) { return OptionValue(s.scaling.decimals); },
          [](GenerationSettings &s, const OptionValue &v) { s.scaling.decimals = std::get<int>(v); }}},
        {QStringLiteral("keep-sp"),
         {[](const ProjectSettings &s) { return given(s.keepSp); }, [](ProjectSettings &s, const OptionValue &v) { s.keepSp = std::get<bool>(v); },
          [](const GenerationSettings &s) { return OptionValue(s.scaling.keepSp); },
          [](GenerationSettings &s, const OptionValue &v) { s.scaling.keepSp = std::get<bool>(v); }}},
        {QStringLiteral("max-scale"),
         {[](const ProjectSettings &s) { return given(s.maxScale); }, [](ProjectSettings &s, const OptionValue &v) { s.maxScale = std::get<int>(v); },
          [](const GenerationSettings &s) { return OptionValue(s.scaling.maxScale); },
          [](GenerationSettings &s, const OptionValue &v) { s.scaling.maxScale = std::get<int>(v); }}},
        {QStringLiteral("min-scale"),
         {[](const ProjectSettings &s) { return given(s.minScale); }, [](ProjectSettings &s, const OptionValue &v) { s.minScale = std::get<int>(v); },
          [](const GenerationSettings &s) { return OptionValue(s.scaling.minScale); },
          [](GenerationSettings &s, const OptionValue &v) { s.scaling.minScale = std::get<int>(v); }}},
        {QStringLiteral("scaling"),
         {[](const ProjectSettings &s) { return given(s.scaling); }, [](ProjectSettings &s, const OptionValue &v) { s.scaling = std::get<int>(v); },
          [](const GenerationSettings &s) { return OptionValue(s.scaling.strength); },
          [](GenerationSettings &s, const OptionValue &v) { s.scaling.strength = std::get<int>(v); }}},
        {QStringLiteral("text-scaling"),
         {[](const ProjectSettings &s) { return given(s.textScaling); }, [](ProjectSettings &s, const OptionValue &v) { s.textScaling = std::get<int>(v); },
          [](const GenerationSettings &s) { return OptionValue(s.scaling.textStrength.value_or(s.scaling.strength)); },
          [](GenerationSettings &s, const OptionValue &v) { s.scaling.textStrength = std::get<int>(v); }}},
        {QStringLiteral("output-res"),
         {[](const ProjectSettings &s) { return given(s.outputRes); }, [](ProjectSettings &s, const OptionValue &v) { s.outputRes = std::get<QString>(v); },
          [](const GenerationSettings &s) { return OptionValue(s.outputRes); },
          [](GenerationSettings &s, const OptionValue &v) { s.outputRes = std::get<QString>(v); }}},
        {QStringLiteral("exclude"),
         {[](const ProjectSettings &s) { return givenNames(s.exclude); }, [](ProjectSettings &s, const OptionValue &v) { s.exclude = std::get<QStringList>(v); },
          [](const GenerationSettings &s) { return OptionValue(s.exclude); },
          [](GenerationSettings &s, const OptionValue &v) { s.exclude = std::get<QStringList>(v); }}},
        {QStringLiteral("allow-wide"),
         {[](const ProjectSettings &s) { return givenNames(s.allowWide); },
          [](ProjectSettings &s, const OptionValue &v) { s.allowWide = std::get<QStringList>(v); },
          [](const GenerationSettings &s) { return OptionValue(s.allowWide); },
          [](GenerationSettings &s, const OptionValue &v) { s.allowWide = std::get<QStringList>(v); }}},
        {QStringLiteral("overwrite"),
         {{}, {}, [](const GenerationSettings &s) { return OptionValue(s.overwrite); },
          [](GenerationSettings &s, const OptionValue &v) { s.overwrite = std::get<bool>(v); }}},
        {QStringLiteral("replace-edited"),
         {{}, {}, [](const GenerationSettings &s) { return OptionValue(s.replaceEdited); },
          [](GenerationSettings &s, const OptionValue &v) { s.replaceEdited = std::get<bool>(v); }}},
        {QStringLiteral("variant"),
         {{}, {}, [](const GenerationSettings &s) { return OptionValue(s.variant); },
          [](GenerationSettings &s, const OptionValue &v) { s.variant = std::get<bool>(v); }}},
        {QStringLiteral("linked-without-deduping"),
         {{}, {}, [](const GenerationSettings &s) { return OptionValue(s.linkedWithoutDeduping); },
          [](GenerationSettings &s, const OptionValue &v) { s.linkedWithoutDeduping = std::get<bool>(v); }}},
    };
    return all;
}

// Where an option's value is kept; none for an option of the command line alone.
const Binding &bindingOf(const GenerateOption &option)
{
    // Static, since the function returns a reference that must outlive the call. Its four
    // functions are empty, so a caller has to test one before calling it, or pass an option known
    // to be bound.
    static const Binding none;
    const auto found = bindings().constFind(QString::fromLatin1(option.key));
    return found == bindings().cend() ? none : *found;
}

// The default of an option that has one in a generation's settings.
std::optional<OptionValue> defaultOf(const GenerateOption &option)
{
    // Read from a freshly made GenerationSettings, so the default shown in the help is the one a
    // run starts from and is not written down twice.
    const Binding &binding = bindingOf(option);
    return binding.fromRun ? std::optional(binding.fromRun(GenerationSettings())) : std::nullopt;
}

} // namespace

const std::vector<GenerateOption> &generateOptions()
{
    constexpr int everywhere = onCommandLine | inSettingsFile | inWindow;
    // The row order is also that of the key lists, the synopsis and the checks. The bounds are
    // whole numbers for a number but hundredths for a factor or strength: max-scale's 100 means 1,
    // min-scale's 1 means 0.01. QT_TRANSLATE_NOOP only marks a label for translation, so the table
    // holds the source text. A new row whose value belongs in either kind of settings needs a
    // binding under the same key.
    static const std::vector<GenerateOption> options{
        {"config", OptionKind::folder, onCommandLine, "FILE", "the settings file",
         "The settings file (default: dimenscale.toml in this folder or the nearest above)."},
        {"res", OptionKind::folders, inSettingsFile, nullptr, "res",
         "The res folders to read, relative to the file's folder; globs (feature/*/src/main/res) name every folder they match."},
        {"widths", OptionKind::widths, everywhere, "LIST", "the widths", "The smallest widths to generate, comma-separated (default %1)."},
        {"base-width", OptionKind::number, everywhere, "B", "the base width", "The smallest width the base files are designed for (default %1).", 1,
         largestWidth, QT_TRANSLATE_NOOP("GenerateOptions", "&Base width (dp):")},
        {"decimals", OptionKind::number, everywhere, "N", "the number of decimals", "Decimal places of the results, 0 to 6 (default %1).", 0,
         mostDecimals, QT_TRANSLATE_NOOP("GenerateOptions", "&Decimals:")},
        {"keep-sp", OptionKind::flag, everywhere, nullptr, "keep-sp", "Leave sp values as they are.", 0, 0,
         QT_TRANSLATE_NOOP("GenerateOptions", "Keep &sp values as they are")},
        {"max-scale", OptionKind::factor, everywhere, "X", "--max-scale",
         "Scale a value at most X times the value written (2: a 1280dp tablet gets twice the phone's sizes, not 3.56 times; default: no limit).",
         100, largestMaxScale, QT_TRANSLATE_NOOP("GenerateOptions", "Sca&le at most:"), QT_TRANSLATE_NOOP("GenerateOptions", "no limit"), 25},
        {"min-scale", OptionKind::factor, everywhere, "X", "--min-scale",
         "Scale a value at least X times the value written (1: never smaller than at the width it was written for, as a 48dp touch target "
         "must stay; default: no floor).",
         1, largestMaxScale, QT_TRANSLATE_NOOP("GenerateOptions", "Ne&ver below:"), QT_TRANSLATE_NOOP("GenerateOptions", "no floor"), 5},
        {"scaling", OptionKind::strength, everywhere, "S", "--scaling",
         "How far a value follows the width, from 0 (not at all) to 1 (in proportion, the default): at width W a value written for width N "
         "gets the factor 1 + S x (W/N - 1), so 0.5 moves it half as far (16dp at 600 of 360: 21.33dp).",
         0, 100, QT_TRANSLATE_NOOP("GenerateOptions", "Scal&ing strength:"), nullptr, 5},
        {"text-scaling", OptionKind::strength, everywhere, "S", "--text-scaling",
         "The same for sp values, so that text can grow less than spacing (default: as --scaling).", 0, 100,
         QT_TRANSLATE_NOOP("GenerateOptions", "Text strengt&h:"), QT_TRANSLATE_NOOP("GenerateOptions", "as spacing"), 5},
        {"output-res", OptionKind::folder, onCommandLine | inSettingsFile, "DIR", "the output res folder",
         "Write under this res folder instead of the one read."},
        {"exclude", OptionKind::names, everywhere, "LIST", "exclude",
         "Dimensions never scaled: names and globs, comma-separated (divider_*,fab_size).", 0, 0, QT_TRANSLATE_NOOP("GenerateOptions", "E&xclude:")},
        {"allow-wide", OptionKind::names, onCommandLine | inSettingsFile, "LIST", "allow-wide",
         "Dimensions that may be scaled wider than the screen without a note (a sentinel, a scrolling width): names and globs, comma-separated."},
        {"overwrite", OptionKind::flag, onCommandLine, nullptr, "--overwrite",
         "Replace hand-written smallest-width files instead of scaling from them (and generated files edited by hand, as --replace-edited)."},
        {"replace-edited", OptionKind::flag, onCommandLine, nullptr, "--replace-edited",
         "Replace, or remove when no longer made, generated files edited by hand since (their edits are lost); hand-written files stay tiers."},
        {"check", OptionKind::flag, onCommandLine, nullptr, "--check", "Write nothing; exit 1 if a file is missing, different or stale."},
        {"quiet", OptionKind::flag, onCommandLine, nullptr, "--quiet", "Print errors only."},
        {"variant", OptionKind::flag, onCommandLine | forVariants, nullptr, "--variant",
         "RES are the res folders of one build variant, lowest priority first; their files go to --output-res (see above)."},
        {"linked-without-deduping", OptionKind::flag, onCommandLine | forVariants, nullptr, "--linked-without-deduping",
         "The build links without aapt2's resource deduping (dimenscale.gradle's check says so): no note asks for the line, and --check "
         "does not fail for it."},
        {"library-res", OptionKind::folder, onCommandLine | forVariants, "DIR", "--library-res",
         "With --variant: the res folder of a library module the variant depends on, once for each, lowest priority first. The output then "
         "holds the variant's own values wherever the library's generated files would hide them."},
    };
    return options;
}

const GenerateOption &generateOption(const QString &key)
{
    // The match is exact, case included. An unknown key ends in std::out_of_range, which a handler
    // for UsageError does not catch.
    for (const GenerateOption &option : generateOptions()) {
        if (QLatin1String(option.key) == key)
            return option;
    }
    throw std::out_of_range("no option " + key.toStdString());
}

QStringList optionKeys(OptionPlace place)
{
    QStringList keys;
    for (const GenerateOption &option : generateOptions()) {
        if ((option.places & place) != 0)
            keys << QString::fromLatin1(option.key);
    }
    return keys;
}

QString defaultText(const GenerateOption &option)
{
    const std::optional<OptionValue> value = defaultOf(option);
    if (!value)
        return {};
    switch (option.kind) {
    case OptionKind::number:
        return QString::number(std::get<int>(*value));
    case OptionKind::widths:
        return widthList(std::get<QList<int>>(*value), QStringLiteral(","));
    // The other kinds give an empty text even when they have a default, so a %1 in the help of a
    // factor, say, would be replaced by nothing.
    default:
        return {};
    }
}

QStringList synopsisOptions()
{
    QStringList options;
    for (const GenerateOption &option : generateOptions()) {
        // The first test drops res, which lacks the command-line bit; the second drops --variant
        // and its companions, which have that bit but also forVariants.
        if ((option.places & onCommandLine) == 0 || (option.places & forVariants) != 0)
            continue;
        options << (option.valueName == nullptr ? QStringLiteral("[--%1]").arg(QLatin1String(option.key))
                                                : QStringLiteral("[--%1 %2]").arg(QLatin1String(option.key), QLatin1String(option.valueName)));
    }
    return options;
}

QString helpOf(const GenerateOption &option)
{
    const QString help = QString::fromUtf8(option.help);
    // arg() is called only where there is a %1 to fill, as Qt prints a warning when the
    // placeholder is missing.
    return help.contains(QStringLiteral("%1")) ? help.arg(defaultText(option)) : help;
}

std::optional<QString> problemWithAny(const OptionValues &values)
{
    // Walks the table, not the map, so that of several bad values the one reported is the first in
    // table order; a key the table lacks is passed over.
    for (const GenerateOption &option : generateOptions()) {
        const auto value = values.constFind(QString::fromLatin1(option.key));
        if (value == values.cend())
            continue;
        if (std::optional<QString> problem = problemWith(option, *value))
            return problem;
    }
    // The two limits are compared last, once each has passed its own range check, and only when
    // both are among these values.
    const auto least = values.constFind(QStringLiteral("min-scale"));
    const auto most = values.constFind(QStringLiteral("max-scale"));
    if (least != values.cend() && most != values.cend())
        return limitsProblem(std::get<int>(*least), std::get<int>(*most));
    return std::nullopt;
}

std::optional<QString> problemWith(const GenerateOption &option, const OptionValue &value, bool byNoun)
{
    // byNoun affects the messages for numbers and for an empty list of widths; those for factors,
    // strengths and names use the key either way.
    const QString name = byNoun ? QString::fromUtf8(option.noun) : QString::fromLatin1(option.key);
    switch (option.kind) {
    case OptionKind::number: {
        const int number = std::get<int>(value);
        if (number < option.lowest || number > option.highest)
            return QStringLiteral("%1 must be a whole number from %2 to %3").arg(name).arg(option.lowest).arg(option.highest);
        return std::nullopt;
    }
    case OptionKind::widths: {
        // addWidth() sees each width along with those accepted so far, which this scratch list
        // holds. valueOfText() goes through the same function, so typed and stored widths obey one
        // set of rules.
        QList<int> checked;
        for (const int width : std::get<QList<int>>(value)) {
            if (const std::optional<QString> problem = addWidth(checked, width))
                return problem;
        }
        return checked.isEmpty() ? std::optional(QStringLiteral("%1 must name at least one width").arg(name)) : std::nullopt;
    }
    case OptionKind::factor: {
        const int hundredths = std::get<int>(value);
        // 0 stands for no limit and passes although it lies below the lowest bound of both
        // factors. Apart from that, max-scale refuses 50 (0.5), being under its 100, while
        // min-scale accepts it, as its bound is 1.
        if (hundredths != 0 && (hundredths < option.lowest || hundredths > option.highest))
            return QStringLiteral("%1 must be a factor from %2 to %3 with at most two decimals (2, 1.5), or 0 for none")
                .arg(QString::fromLatin1(option.key), maxScaleText(option.lowest), maxScaleText(option.highest));
        return std::nullopt;
    }
    case OptionKind::strength: {
        const int hundredths = std::get<int>(value);
        // Unlike for a factor, 0 needs no exception: it is a real strength, inside the table's 0
        // to 100. The message spells that range out, so it has to change along with the bounds.
        if (hundredths < option.lowest || hundredths > option.highest)
            return QStringLiteral("%1 must be a number from 0 to 1 with at most two decimals (0.5)").arg(QString::fromLatin1(option.key));
        return std::nullopt;
    }
    case OptionKind::names:
        try {
            checkExclusions(std::get<QStringList>(value), QString::fromLatin1(option.key));
        } catch (const UsageError &error) {
            return error.message();
        }
        return std::nullopt;
    case OptionKind::folder:
        // Of the folder options, just output-res has a check here; config and library-res pass
        // with whatever text they hold.
        if (QLatin1String(option.key) == u"output-res") {
            try {
                checkOutputRes(std::get<QString>(value));
            } catch (const UsageError &error) {
                return error.message();
            }
        }
        return std::nullopt;
    case OptionKind::flag:
    case OptionKind::folders:
        return std::nullopt;
    }
    return std::nullopt;
}

OptionValue valueOfText(const GenerateOption &option, const QString &text)
{
    OptionValue value;
    // Numbers, widths, factors, strengths and flags return from their case; names and folders
    // break out to the shared check at the end.
    switch (option.kind) {
    case OptionKind::number: {
        bool ok = false;
        // toInt() also fails on a number too large for int, so 99999999999 gets the same message
        // as abc. Spaces around the number are dropped, but the message shows the text as typed.
        const int number = text.trimmed().toInt(&ok);
        if (!ok || number < option.lowest || number > option.highest)
            throw UsageError(QStringLiteral("%1 must be a whole number from %2 to %3, not '%4'")
                                 .arg(QString::fromUtf8(option.noun))
                                 .arg(option.lowest)
                                 .arg(option.highest)
                                 .arg(text));
        return number;
    }
    case OptionKind::widths: {
        QList<int> widths;
        // Empty parts are kept: "360,,600" gives three, the middle one failing to parse instead of
        // being skipped. Even an empty text gives one part, so addWidth() is asked at least once.
        for (const QString &part : text.split(u',')) {
            bool ok = false;
            // Parsed as 64 bits, so that a width beyond int, such as 3000000000, still reaches
            // addWidth() as a number; a part that is no number goes in as nullopt.
            const qint64 width = part.trimmed().toLongLong(&ok);
            if (const std::optional<QString> problem = addWidth(widths, ok ? std::optional(width) : std::nullopt, part))
                throw UsageError(*problem);
        }
        return widths;
    }
    case OptionKind::factor: {
        const std::optional<int> hundredths = hundredthsOf(text);
        // The empty optional is tested first, as the next operand reads through it. problemWith()
        // serves as a plain yes or no here, since its own text does not quote what was typed. 1.5
        // passes as 150; for max-scale, 0.5 fails as 50.
        if (!hundredths || problemWith(option, *hundredths))
            throw UsageError(QStringLiteral("--%1 takes a factor from %2 to %3 with at most two decimals (2, 1.5), or 0 for none, not '%4'")
                                 .arg(QString::fromLatin1(option.key), maxScaleText(option.lowest), maxScaleText(option.highest), text));
        return *hundredths;
    }
    case OptionKind::strength: {
        const std::optional<int> hundredths = hundredthsOf(text);
        if (!hundredths || problemWith(option, *hundredths))
            throw UsageError(QStringLiteral("--%1 takes a number from 0 to 1 with at most two decimals (0.5), not '%2'").arg(QString::fromLatin1(option.key), text));
        return *hundredths;
    }
    case OptionKind::flag:
        // Only the exact text false turns a flag off; any other, an empty one included, turns it
        // on.
        return text != u"false";
    case OptionKind::names:
        value = exclusionsIn(text);
        break;
    case OptionKind::folder:
        value = text;
        break;
    case OptionKind::folders:
        value = QStringList{text};
        break;
    }
    // problemWith() has turned exceptions of the checks into text; here that becomes a UsageError,
    // so bad input of each kind reaches the caller in the same way.
    if (const std::optional<QString> problem = problemWith(option, value, true))
        throw UsageError(*problem);
    return value;
}

QString tomlTextOf(const GenerateOption &option, const OptionValue &value)
{
    switch (option.kind) {
    case OptionKind::number:
        return QString::number(std::get<int>(value));
    case OptionKind::widths:
        return u'[' + widthList(std::get<QList<int>>(value), QStringLiteral(", ")) + u']';
    case OptionKind::factor:
    case OptionKind::strength:
        // Both kinds are held in hundredths, so a stored 50 has to be written as 0.5.
        return maxScaleText(std::get<int>(value));
    case OptionKind::flag:
        return std::get<bool>(value) ? QStringLiteral("true") : QStringLiteral("false");
    case OptionKind::names:
    case OptionKind::folders:
        return tomlStrings(std::get<QStringList>(value));
    case OptionKind::folder:
        // Borrows the escaping of the array form: the folder a/b gives ["a/b"], then mid(1) drops
        // the opening bracket and chopped(1) the closing one, leaving "a/b" with its quotes.
        return tomlStrings({std::get<QString>(value)}).mid(1).chopped(1);
    }
    return {};
}

std::optional<OptionValue> valueIn(const ProjectSettings &settings, const GenerateOption &option)
{
    const Binding &binding = bindingOf(option);
    return binding.fromFile ? binding.fromFile(settings) : std::nullopt;
}

void setIn(ProjectSettings &settings, const GenerateOption &option, const OptionValue &value)
{
    // toFile is called untested: for an option without one, such as overwrite, std::function
    // throws std::bad_function_call. The options marked inSettingsFile all have it.
    bindingOf(option).toFile(settings, value);
}

OptionValue valueIn(const GenerationSettings &settings, const GenerateOption &option)
{
    // Needs an option bound to a run's settings; res or config, for instance, would throw
    // std::bad_function_call.
    return bindingOf(option).fromRun(settings);
}

void setIn(GenerationSettings &settings, const GenerateOption &option, const OptionValue &value)
{
    // Storing text-scaling sets its optional, after which text no longer follows scaling. Writing
    // back what valueIn() returned is therefore not neutral: a 50 read by way of scaling stays 50
    // for text when scaling later becomes 80.
    bindingOf(option).toRun(settings, value);
}

GenerationSettings generationSettingsOf(const ProjectSettings &file, const OptionValues &given, const QString &workingFolder)
{
    GenerationSettings settings;
    settings.workingFolder = workingFolder;
    for (const GenerateOption &option : generateOptions()) {
        const Binding &binding = bindingOf(option);
        // Options with no field in a run's settings are passed over, given or not: config, res,
        // check, quiet and library-res leave the result as it is.
        if (!binding.toRun)
            continue;
        const QString key = QString::fromLatin1(option.key);
        // Being present decides, not the value: with max-scale at 2 in the file, a given 0 wins
        // and lifts the limit.
        if (given.contains(key)) {
            // A given folder is stored as it stands. The file's goes through relativeFilePath():
            // /p/out seen from /p/app becomes ../out. That concerns output-res alone, the one
            // option of kind folder with a file binding.
            binding.toRun(settings, given.value(key));
        } else if (const std::optional<OptionValue> fromFile = valueIn(file, option)) {
            // The file's paths are absolute; a run shows them from its folder.
            binding.toRun(settings, option.kind == OptionKind::folder ? OptionValue(QDir(workingFolder).relativeFilePath(std::get<QString>(*fromFile)))
                                                                      : *fromFile);
        }
    }
    // What neither source set still has its default. With scaling set but not text-scaling,
    // textStrength is still empty here, and valueIn() reports the spacing strength for text.
    return settings;
}
