#include "project/SettingsEditing.h"

#include "base/Failure.h"
#include "generation/GenerationSettings.h"
#include "project/GenerateOptions.h"

#include <toml++/toml.h>

#include <algorithm>
#include <sstream>
#include <vector>

namespace {

struct Setting {
    const char *key;
    // The value in TOML syntax, on one line. It is both written after "key = " and parsed by
    // formattedValue(), so it must be valid by itself.
    QString text;
    // Added to a file that lacks the key only when it differs from the default.
    bool isDefault;
};

// In the options' order, each as the options write it.
std::vector<Setting> settingsOf(const OptionValues &changed)
{
    const GenerationSettings defaults;
    std::vector<Setting> all;
    for (const GenerateOption &option : generateOptions()) {
        const auto value = changed.constFind(QString::fromLatin1(option.key));
        if (value == changed.cend())
            continue;
        const bool isDefault = option.kind != OptionKind::folders && valueIn(defaults, option) == *value;
        all.push_back({option.key, tomlTextOf(option, *value), isDefault});
    }
    return all;
}

// A line as code points, as toml++ counts its columns.
using Line = std::vector<char32_t>;

// A character beyond U+FFFF is two QChars but one column, so a QString index would slip by one for
// each such character before the value.
Line codePointsOf(const QString &text)
{
    const QList<uint> ucs4 = text.toUcs4();
    return Line(ucs4.cbegin(), ucs4.cend());
}

// Takes the half-open range from..to, counted from 0. An end past the line is cut to its length,
// and a start at or past the end gives an empty string.
QString textOf(const Line &line, size_t from = 0, size_t to = std::string::npos)
{
    to = std::min(to, line.size());
    return from >= to ? QString() : QString::fromUcs4(line.data() + from, qsizetype(to - from));
}

// The comments in the text of a value, as TOML reads it: a # outside its
// strings starts one. Basic strings ("...", triple double quotes) take
// escapes, literal ones ('...', triple single quotes) none; a multi-line
// string may hold quotes of its own kind, and ends at three of them (up to
// two more belong to the string).
QStringList commentsIn(const QString &value)
{
    QStringList comments;
    for (qsizetype i = 0; i < value.size();) {
        const QChar c = value[i];
        if (c == u'"' || c == u'\'') {
            const bool basic = c == u'"';
            const QString triple(3, c);
            if (QStringView(value).mid(i).startsWith(triple)) {
                qsizetype at = i + 3;
                // An escape is stepped over as a pair, so an escaped quote cannot count towards
                // the closing three.
                while (at < value.size() && !QStringView(value).mid(at).startsWith(triple))
                    at += basic && value[at] == u'\\' ? 2 : 1;
                at += 3;
                // In """a"""" the first closing three end at index 7, and the quote there still
                // belongs to the string, so scanning goes on at 8. Stopping at 7 would open a new
                // string and could hide a comment after it.
                for (int extra = 0; extra < 2 && at < value.size() && value[at] == c; ++extra)
                    ++at;
                i = at;
            } else {
                qsizetype at = i + 1;
                while (at < value.size() && value[at] != c && value[at] != u'\n')
                    at += basic && value[at] == u'\\' ? 2 : 1;
                i = at + 1;
            }
        } else if (c == u'#') {
            const qsizetype end = value.indexOf(u'\n', i);
            comments << value.mid(i, end < 0 ? -1 : end - i).trimmed();
            i = end < 0 ? value.size() : end;
        } else {
            ++i;
        }
    }
    return comments;
}

// Spacing, line breaks and comments in the source do not reach this text, so a list over several
// lines equals the same list on one.
std::string formatted(const toml::node &node)
{
    std::ostringstream text;
    text << toml::toml_formatter(node);
    return text.str();
}

toml::table parsed(const QByteArray &bytes, const QString &shown)
{
    try {
        return toml::parse(std::string_view(bytes.constData(), size_t(bytes.size())), shown.toStdString());
    } catch (const toml::parse_error &error) {
        throw Failure(QStringLiteral("%1:%2: %3")
                          .arg(shown)
                          .arg(error.source().begin.line)
                          .arg(QString::fromUtf8(error.description().data(), qsizetype(error.description().size()))));
    }
}

// The setting's value as toml++ writes it, to compare values by what they say.
std::string formattedValue(const Setting &setting, const QString &shown)
{
    // A bare value is not a TOML document, hence the key v. The temporary table lives until the
    // end of the statement, long enough for formatted() to copy the text out.
    return formatted(*parsed(QStringLiteral("v = %1").arg(setting.text).toUtf8(), shown).get("v"));
}

} // namespace

EditedSettings editedSettings(const QByteArray &original, const QString &shown, const SettingsToSave &settings)
{
    OptionValues changed;
    const auto set = [&](const char *key, const auto &value) {
        if (value)
            changed.insert(QString::fromLatin1(key), *value);
    };
    set("res", settings.res);
    set("widths", settings.widths);
    set("base-width", settings.baseWidth);
    set("decimals", settings.decimals);
    set("keep-sp", settings.keepSp);
    set("exclude", settings.exclude);
    set("max-scale", settings.maxScale);
    return editedSettings(original, shown, changed);
}

EditedSettings editedSettings(const QByteArray &original, const QString &shown, const OptionValues &settings)
{
    const toml::table table = parsed(original, shown);
    const QString lineEnd = original.contains("\r\n") ? QStringLiteral("\r\n") : QStringLiteral("\n");
    QStringList lines = QString::fromUtf8(original).split(u'\n');
    // Each line without its end; the text is joined again with lineEnd.
    for (QString &line : lines) {
        if (line.endsWith(u'\r'))
            line.chop(1);
    }
    if (lines.size() > 1 && lines.back().isEmpty())
        lines.removeLast();
    else if (lines.size() == 1 && lines.front().isEmpty())
        lines.clear();

    const toml::node *generateNode = table.get("generate");
    if (generateNode != nullptr && (!generateNode->is_table() || generateNode->as_table()->is_inline()))
        throw Failure(QStringLiteral("%1:%2: generate is not written as a [generate] table, so the window cannot keep the file as it is")
                          .arg(shown)
                          .arg(generateNode->source().begin.line));
    const toml::table *generate = generateNode != nullptr ? generateNode->as_table() : nullptr;

    struct Replacement {
        toml::source_region where;
        QString text;
    };
    std::vector<Replacement> replacements;
    QStringList added;
    for (const Setting &setting : settingsOf(settings)) {
        const toml::node *now = generate != nullptr ? generate->get(setting.key) : nullptr;
        if (now == nullptr) {
            if (!setting.isDefault)
                added << QStringLiteral("%1 = %2").arg(QString::fromLatin1(setting.key), setting.text);
            continue;
        }
        // A value that says the same stays as written, comments inside it and all.
        if (formatted(*now) != formattedValue(setting, shown))
            replacements.push_back({now->source(), setting.text});
    }

    EditedSettings edited;
    // Added lines go after the table's last value, below every replacement,
    // so that the places of the replacements stay as toml++ gave them.
    if (!added.isEmpty()) {
        if (generate == nullptr) {
            if (!lines.isEmpty() && !lines.back().trimmed().isEmpty())
                lines << QString();
            lines << QStringLiteral("[generate]") << added;
        } else {
            qsizetype after = qsizetype(generate->source().begin.line);
            for (const auto &[key, node] : *generate)
                after = std::max(after, qsizetype(node.source().end.line));
            for (qsizetype i = 0; i < added.size(); ++i)
                lines.insert(after + i, added[i]);
        }
    }
    std::sort(replacements.begin(), replacements.end(),
              [](const Replacement &a, const Replacement &b) { return b.where.begin < a.where.begin; });
    for (const Replacement &replacement : replacements) {
        const qsizetype first = qsizetype(replacement.where.begin.line) - 1;
        const qsizetype last = qsizetype(replacement.where.end.line) - 1;
        const Line firstLine = codePointsOf(lines[first]);
        const Line lastLine = codePointsOf(lines[last]);
        const QString before = textOf(firstLine, 0, replacement.where.begin.column - 1);
        const QString after = textOf(lastLine, replacement.where.end.column - 1);
        QStringList value = lines.mid(first, last - first + 1);
        value.back() = textOf(lastLine, 0, replacement.where.end.column - 1);
        value.front() = value.front().mid(before.size());
        edited.lostComments << commentsIn(value.join(u'\n'));
        lines.remove(first, last - first + 1);
        lines.insert(first, before + replacement.text + after);
    }
    edited.bytes = lines.isEmpty() ? QByteArray() : (lines.join(lineEnd) + lineEnd).toUtf8();

    // What was written must read back as what was chosen.
    const toml::table written = parsed(edited.bytes, shown);
    for (const Setting &setting : settingsOf(settings)) {
        const toml::node *node = written.at_path(std::string("generate.") + setting.key).node();
        if (node == nullptr && setting.isDefault)
            continue;
        if (node == nullptr || formatted(*node) != formattedValue(setting, shown))
            throw Failure(QStringLiteral("%1: %2 could not be set without changing what the file says; nothing was written")
                              .arg(shown, QString::fromLatin1(setting.key)));
    }
    return edited;
}
