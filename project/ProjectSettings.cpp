/*
 * Finds a project's settings file and turns its TOML into a ProjectSettings, or throws Failure
 * with the file and line of the first problem met. findSettingsFile climbs from a folder to the
 * project's top; readSettings then parses the file it is given, refuses unknown tables, and fills
 * the settings key by key. SettingsReader holds the name used in messages and the folder that
 * paths start from, and turns TOML nodes into plain values. The tables of known options decide
 * which keys exist, their kinds and ranges, so a value is read by its option's kind, checked, and
 * then stored with setIn.
 */
#include "project/ProjectSettings.h"

#include "base/Failure.h"
#include "extraction/LiteralSizes.h"
#include "generation/Generation.h"
#include "project/ExtractOptions.h"
#include "project/GenerateOptions.h"
#include "xml/ExistingFile.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <cmath>

#include <toml++/toml.h>

#ifndef _WIN32
#include <unistd.h>
#endif

namespace {

// Its readers return a usable value or do not return at all, so callers need no error path.
// folder_ must be the absolute folder of the settings file, since inFolder compares paths as text.
class SettingsReader {
public:
    SettingsReader(QString shown, QString folder) : shown_(std::move(shown)), folder_(std::move(folder)) {}

    // Being noreturn, it lets callers dereference an optional or a pointer right after the check
    // that calls it.
    [[noreturn]] void fail(const toml::node &node, const QString &problem) const { fail(node.source().begin.line, problem); }
    [[noreturn]] void fail(long line, const QString &problem) const
    {
        throw Failure(QStringLiteral("%1:%2: %3").arg(shown_).arg(line).arg(problem));
    }

    // The range is checked on the 64-bit value, before the cast to int, so a huge number is
    // refused and not cut down to one that fits. value_exact does not convert: 360.0 or "360" is
    // refused where 360 is read.
    int number(const toml::node &node, const char *key, int lowest, int highest) const
    {
        const std::optional<std::int64_t> value = node.value_exact<std::int64_t>();
        if (!value || *value < lowest || *value > highest)
            fail(node, QStringLiteral("%1 must be a whole number from %2 to %3").arg(QString::fromLatin1(key)).arg(lowest).arg(highest));
        return int(*value);
    }

    // An empty text is refused like a value of another kind, with the same message.
    QString text(const toml::node &node, const char *key) const
    {
        const std::optional<std::string> value = node.value_exact<std::string>();
        if (!value || value->empty())
            fail(node, QStringLiteral("%1 must be a text").arg(QString::fromLatin1(key)));
        return QString::fromStdString(*value);
    }

    // An empty list is allowed here and gives an empty result. An element that is no text fails at
    // its own line, which in a list spread over several lines is not the key's.
    QStringList texts(const toml::node &node, const char *key) const
    {
        const toml::array *array = node.as_array();
        if (array == nullptr)
            fail(node, QStringLiteral("%1 must be a list of texts, as [\"a\", \"b\"]").arg(QString::fromLatin1(key)));
        QStringList texts;
        for (const toml::node &element : *array)
            texts << text(element, key);
        return texts;
    }

    // Unlike texts, this refuses an empty list. An element that is no whole number reaches
    // addWidth as an empty optional, so one call reports both a wrong kind and a width it does not
    // accept.
    QList<int> widths(const toml::node &node) const
    {
        const toml::array *array = node.as_array();
        if (array == nullptr || array->empty())
            fail(node, QStringLiteral("widths must be a list of whole numbers, as [360, 600]"));
        QList<int> widths;
        for (const toml::node &element : *array) {
            if (const std::optional<QString> problem = addWidth(widths, element.value_exact<std::int64_t>()))
                fail(element, *problem);
        }
        return widths;
    }

    // An option's value as the file writes it, checked by the options' validator.
    OptionValue value(const toml::node &node, const GenerateOption &option) const
    {
        const QByteArray key = option.key;
        OptionValue value;
        switch (option.kind) {
        // The kinds that return from inside the switch have been checked on the way; names and
        // folder leave it by break, to meet problemWith below.
        case OptionKind::number:
            return number(node, key.constData(), option.lowest, option.highest);
        case OptionKind::widths:
            return widths(node);
        case OptionKind::flag:
            if (!node.is_boolean())
                fail(node, QStringLiteral("%1 must be true or false").arg(QString::fromLatin1(key)));
            return *node.value_exact<bool>();
        case OptionKind::factor:
        case OptionKind::strength: {
            // Factors are kept as whole hundredths, through the same text parser for 2 and 2.0. A
            // float is first written with two decimals, which would hide a third one, so the test
            // below compares it with what was written: 1.25 gives 125 and passes, while 1.255 is
            // about half a hundredth away from its rounded text and fails. The tolerance is there
            // because 0.29 * 100 is not exactly 29 in binary.
            std::optional<int> hundredths;
            if (node.is_integer())
                hundredths = hundredthsOf(QString::number(node.value_exact<int64_t>().value_or(-1)));
            else if (node.is_floating_point())
                hundredths = hundredthsOf(QString::number(node.value_exact<double>().value_or(-1), 'f', 2));
            if (!hundredths || (node.is_floating_point() && std::abs(*node.value_exact<double>() * 100 - *hundredths) > 1e-6) ||
                problemWith(option, *hundredths))
                fail(node, *problemWith(option, -1));
            return *hundredths;
        }
        case OptionKind::names:
            value = texts(node, key.constData());
            break;
        case OptionKind::folders: {
            QStringList found;
            for (const QString &pattern : texts(node, key.constData()))
                found << folders(node, pattern);
            return found;
        }
        case OptionKind::folder:
            value = text(node, key.constData());
            break;
        }
        // The check sees a folder as the file writes it; only afterwards is it made absolute.
        if (const std::optional<QString> problem = problemWith(option, value))
            fail(node, *problem);
        return option.kind == OptionKind::folder ? OptionValue(path(node, key.constData(), std::get<QString>(value))) : value;
    }

    // The folders a path with * ? or [...] in its parts matches, relative to the file's folder.
    QStringList folders(const toml::node &node, const QString &pattern) const
    {
        QStringList matches{QDir::cleanPath(QFileInfo(pattern).isAbsolute() ? QStringLiteral("/") : folder_)};
        for (const QString &part : QDir::cleanPath(pattern).split(u'/', Qt::SkipEmptyParts)) {
            QStringList next;
            for (const QString &match : matches) {
                // A part without wildcards is appended without looking at the disk, which also
                // lets a ".." through to the checks below.
                if (!part.contains(QRegularExpression(QStringLiteral("[*?\\[]")))) {
                    next << match + u'/' + part;
                    continue;
                }
                for (const QString &name : QDir(match).entryList({part}, QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
                    next << match + u'/' + name;
            }
            matches = next;
        }
        // Drops what the plain parts made up: if feature holds a and b and only a has
        // src/main/res, the path through b goes here without an error.
        matches.erase(std::remove_if(matches.begin(), matches.end(), [](const QString &path) { return !QFileInfo(path).isDir(); }),
                      matches.end());
        // Cleaning must come before the test, since a path such as /work/app/../other starts with
        // the project's folder until its ".." is resolved.
        for (QString &match : matches) {
            match = QDir::cleanPath(match);
            if (!inFolder(match))
                fail(node, QStringLiteral("res \"%1\" leads outside the project").arg(pattern));
        }
        if (matches.isEmpty())
            fail(node, QStringLiteral("res \"%1\" matches no folder").arg(pattern));
        return matches;
    }

    // A path of the file, which must stay in the file's folder.
    QString path(const toml::node &node, const char *key, const QString &relative) const
    {
        const QString path = QDir::cleanPath(QDir(folder_).absoluteFilePath(relative));
        if (!inFolder(path))
            fail(node, QStringLiteral("%1 leads outside the project").arg(QString::fromLatin1(key)));
        return path;
    }

    // The slash added to the folder keeps /work/app2 from passing as part of /work/app. A folder
    // that is the root already ends in one. The path must have been cleaned.
    bool inFolder(const QString &path) const
    {
        const QString folder = QDir::cleanPath(folder_);
        return path == folder || path.startsWith(folder.endsWith(u'/') ? folder : folder + u'/');
    }

private:
    QString shown_;
    QString folder_;
};

bool ownedByAnotherUser(const QFileInfo &file)
{
#ifdef _WIN32
    // Windows has no owner to compare so cheaply; its folders are per user.
    Q_UNUSED(file);
    return false;
#else
    // Files of root are accepted for everyone. The effective user counts: run as root, a file of
    // user 1000 belongs to another user.
    const uint owner = file.ownerId();
    return owner != 0 && owner != uint(geteuid());
#endif
}

} // namespace

std::optional<QString> findSettingsFile(const QString &folder, QStringList *warnings, const QString &shownFrom)
{
    // Cleaned like the folder it is compared with below, as the comparison is of text.
    const QString home = QDir::cleanPath(QDir::homePath());
    for (QDir dir(QFileInfo(folder).absoluteFilePath());;) {
        const QFileInfo file(dir.filePath(QString::fromLatin1(settingsFileName)));
        // The file is looked for before the folder is tested for being the top, so one beside
        // settings.gradle or .git is still found. A file passed over does not end the search: a
        // folder further up may yet supply one.
        if (file.isFile()) {
            if (ownedByAnotherUser(file)) {
                if (warnings != nullptr)
                    warnings->append(QStringLiteral("%1 is ignored: it belongs to another user (%2)")
                                         .arg(QDir::toNativeSeparators(shownFrom.isEmpty() ? file.filePath() : QDir(shownFrom).relativeFilePath(file.filePath())), file.owner()));
            } else {
                return file.filePath();
            }
        }
        // .git need only exist, because in a worktree or submodule it is a file and not a folder.
        const bool top = QFileInfo(dir.filePath(QStringLiteral("settings.gradle"))).isFile() ||
                         QFileInfo(dir.filePath(QStringLiteral("settings.gradle.kts"))).isFile() ||
                         QFileInfo::exists(dir.filePath(QStringLiteral(".git"))) || QDir::cleanPath(dir.absolutePath()) == home;
        // cdUp fails at the root of the file system, which ends the loop where no marker was met.
        if (top || !dir.cdUp())
            return std::nullopt;
    }
}

namespace {

// Here all kinds leave the switch with a value that problemWith then judges, so sizes and globs
// can share one reader though their texts follow different rules.
void readExtraction(const SettingsReader &reader, const toml::node &extract, ProjectSettings &settings)
{
    if (!extract.is_table())
        reader.fail(extract, QStringLiteral("extract must be a table: [extract]"));
    for (const auto &[key, node] : *extract.as_table()) {
        const std::string name(key.str());
        const ExtractOption *option = extractOption(QString::fromStdString(name));
        if (option == nullptr)
            reader.fail(node, QStringLiteral("unknown key '%1'; the keys of [extract] are %2").arg(QString::fromStdString(name), extractKeysText()));
        ExtractValue value;
        switch (option->kind) {
        case ExtractKind::sizes:
        case ExtractKind::globs:
            value = reader.texts(node, option->key);
            break;
        case ExtractKind::nameForm:
            value = reader.text(node, option->key);
            break;
        case ExtractKind::flag:
            if (!node.is_boolean())
                reader.fail(node, QStringLiteral("%1 must be true or false").arg(QString::fromLatin1(option->key)));
            value = *node.value_exact<bool>();
            break;
        }
        if (const std::optional<QString> problem = problemWith(*option, value))
            reader.fail(node, *problem);
        setIn(settings, *option, value);
    }
}

} // namespace

ProjectSettings readSettings(const QString &file, const QString &shownFrom)
{
    const QString shown = shownFrom.isEmpty() ? file : QDir(shownFrom).relativeFilePath(file);
    const std::optional<QByteArray> content = existingContent(file, shown);
    if (!content)
        throw Failure(QStringLiteral("Cannot read \"%1\": it does not exist").arg(shown));
    // Relative paths start from the settings file's own folder, wherever the program was run.
    const SettingsReader reader(shown, QFileInfo(file).absolutePath());
    toml::table table;
    try {
        table = toml::parse(std::string_view(content->constData(), size_t(content->size())), shown.toStdString());
    } catch (const toml::parse_error &error) {
        // A syntax error is thrown again through the reader, so that it takes the same FILE:LINE
        // form as a wrong value.
        reader.fail(long(error.source().begin.line), QString::fromUtf8(error.description().data(), qsizetype(error.description().size())));
    }

    ProjectSettings settings;
    settings.file = shown;
    // Runs over the top level before either table is read, so a misspelt table name is reported
    // even if nothing else is set. toml++ keeps keys sorted, so of two unknown ones the first by
    // name is reported, not the first in the file.
    for (const auto &[key, node] : table) {
        if (key.str() != "generate" && key.str() != "extract")
            reader.fail(node, QStringLiteral("unknown table or key '%1'; the settings stand in [generate] and [extract]")
                                  .arg(QString::fromStdString(std::string(key.str()))));
    }
    // Must come before [generate], whose absence returns at once: a file with [extract] alone
    // would otherwise lose its settings.
    if (const toml::node *extract = table.get("extract"))
        readExtraction(reader, *extract, settings);
    const toml::node *generate = table.get("generate");
    if (generate == nullptr)
        return settings;
    if (!generate->is_table())
        reader.fail(*generate, QStringLiteral("generate must be a table: [generate]"));
    const QStringList keys = optionKeys(inSettingsFile);
    for (const auto &[key, node] : *generate->as_table()) {
        const QString name = QString::fromStdString(std::string(key.str()));
        // Checked before generateOption is asked for the name. The last key is split off only to
        // word the list as "a, b and c".
        if (!keys.contains(name)) {
            QStringList listed = keys;
            const QString last = listed.takeLast();
            reader.fail(node, QStringLiteral("unknown key '%1'; the keys are %2 and %3").arg(name, listed.join(QStringLiteral(", ")), last));
        }
        const GenerateOption &option = generateOption(name);
        setIn(settings, option, reader.value(node, option));
    }
    return settings;
}
