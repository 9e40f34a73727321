#include "extraction/Extraction.h"

#include "base/Failure.h"
#include "generation/ExistingFile.h"
#include "generation/GeneratedMarker.h"
#include "xml/FileSave.h"
#include "xml/XmlDocument.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <map>

namespace {

const char *const scannedTypes[] = {"layout", "drawable", "menu", "animator", "transition", "xml", "values"};

bool isOfType(const QString &folder, const char *type)
{
    const QString name = QString::fromLatin1(type);
    return folder == name || folder.startsWith(name + u'-');
}

xml::Document parsed(const QByteArray &bytes, const QString &shown)
{
    try {
        return xml::Document::loadFromBytes(bytes, shown);
    } catch (const ParseFailure &failure) {
        throw Failure(QStringLiteral("%1:%2: %3; nothing was written").arg(shown).arg(failure.line()).arg(failure.reason()));
    }
}

// The value-named dimensions a res folder defines already, by name, with
// where and as what: generated files aside, which follow what they scale.
struct Defined {
    QString value;
    QString where;
};

void collectDefined(const xml::Document &document, const QString &shown, const QString &nameForm, std::map<QString, Defined> &defined)
{
    for (const xml::Node &child : document.documentElement().childNodes()) {
        if (!child.isElement())
            continue;
        const QString element = child.name();
        if (element != u"dimen" && !(element == u"item" && child.attribute("type") == u"dimen"))
            continue;
        const QString name = child.attribute("name").value_or(QString());
        const std::optional<QString> value = child.value();
        const auto asNamed = valueNamedDimension(value.value_or(QString()), nameForm);
        defined.emplace(name, Defined{asNamed && asNamed->first == name ? asNamed->second : value.value_or(QString()),
                                      QStringLiteral("%1:%2").arg(shown).arg(child.line())});
    }
}

QByteArray definitionsFile(const std::optional<QByteArray> &existing, const std::map<QString, QString> &added)
{
    // In the line ends the file has.
    const QByteArray lineEnd = existing && existing->contains("\r\n") ? "\r\n" : "\n";
    // dp before sp, each from the smallest.
    std::vector<std::pair<QString, QString>> ordered(added.cbegin(), added.cend());
    std::sort(ordered.begin(), ordered.end(), [](const auto &a, const auto &b) {
        const QString unitA = a.second.right(2), unitB = b.second.right(2);
        return unitA != unitB ? unitA < unitB : a.second.chopped(2).toDouble() < b.second.chopped(2).toDouble();
    });
    QByteArray entries;
    for (const auto &[name, value] : ordered)
        entries += "    <dimen name=\"" + name.toUtf8() + "\">" + value.toUtf8() + "</dimen>" + lineEnd;
    if (!existing)
        return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
               "<!-- Sizes that were written as literals in layouts and styles, named by their value. -->\n"
               "<resources>\n" +
               entries + "</resources>\n";
    // Added before the end tag; the rest stays as it is.
    QByteArray bytes = *existing;
    const qsizetype end = bytes.lastIndexOf("</resources>");
    const qsizetype lineStart = bytes.lastIndexOf('\n', end) + 1;
    const bool endOnItsOwnLine = bytes.mid(lineStart, end - lineStart).trimmed().isEmpty();
    bytes.insert(endOnItsOwnLine ? lineStart : end, endOnItsOwnLine ? entries : lineEnd + entries);
    return bytes;
}

} // namespace

ExtractionPlan planExtraction(const QStringList &resFolders, const QString &shownFrom, const ExtractionRules &rules)
{
    const auto shown = [&](const QString &path) { return shownFrom.isEmpty() ? path : QDir(shownFrom).relativeFilePath(path); };
    ExtractionPlan plan;
    for (const QString &res : resFolders) {
        std::map<QString, Defined> defined;
        std::map<QString, QString> needed; // name -> value
        std::map<QString, QString> firstUse; // name -> where it is first needed
        std::vector<ExtractedFile> changed;
        const QStringList folders = QDir(res).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
        for (const QString &folder : folders) {
            const bool valuesFolder = isOfType(folder, "values");
            if (std::none_of(std::begin(scannedTypes), std::end(scannedTypes), [&](const char *type) { return isOfType(folder, type); }))
                continue;
            const QString folderPath = res + u'/' + folder;
            for (const QString &name : QDir(folderPath).entryList({QStringLiteral("*.xml")}, QDir::Files, QDir::Name)) {
                const QString path = folderPath + u'/' + name;
                const QString shownPath = shown(path);
                const std::optional<QByteArray> bytes = existingContent(path, shownPath);
                if (!bytes)
                    continue;
                if (!asciiCompatible(*bytes)) {
                    plan.notes << QStringLiteral("%1 is not in UTF-8, so its sizes were left as they are").arg(shownPath);
                    continue;
                }
                if (valuesFolder && isGeneratedFile(*bytes))
                    continue;
                const xml::Document document = parsed(*bytes, shownPath);
                if (valuesFolder)
                    collectDefined(document, shownPath, rules.nameForm, defined);
                ScannedFile scanned = literalSizesIn(*bytes, valuesFolder, rules);
                if (!scanned.refused.isEmpty())
                    throw Failure(QStringLiteral("%1:%2, which is no size Android's compiler reads; nothing was written")
                                      .arg(shownPath, scanned.refused.constFirst()));
                plan.leftAlone += scanned.leftAlone;
                if (scanned.sizes.empty())
                    continue;
                for (const LiteralSize &size : scanned.sizes) {
                    needed.emplace(size.name, size.value);
                    firstUse.emplace(size.name, QStringLiteral("%1:%2").arg(shownPath).arg(size.line));
                }
                plan.sizes += qsizetype(scanned.sizes.size());
                ++plan.filesWithSizes;
                changed.push_back({path, shownPath, withReferences(*bytes, scanned.sizes), std::move(scanned.sizes)});
            }
        }
        std::map<QString, QString> added;
        for (const auto &[name, value] : needed) {
            const auto there = defined.find(name);
            if (there == defined.end())
                added.emplace(name, value);
            else if (there->second.value != value)
                throw Failure(QStringLiteral("%1: dimen \"%2\" is %3, but %4 needs it to be %5; nothing was written")
                                  .arg(there->second.where, name, there->second.value, firstUse.at(name), value));
        }
        for (ExtractedFile &file : changed)
            plan.files.push_back(std::move(file));
        if (!added.empty()) {
            const QString path = res + QStringLiteral("/values/") + QString::fromLatin1(extractedFileName);
            const std::optional<QByteArray> existing = existingContent(path, shown(path));
            plan.files.push_back({path, shown(path), definitionsFile(existing, added), {}});
        }
    }
    // What is written is read back first: a file Android's compiler cannot
    // read must never be written.
    for (const ExtractedFile &file : plan.files)
        parsed(file.bytes, file.shown);
    return plan;
}

void writeExtraction(const ExtractionPlan &plan, const std::function<void(const ExtractedFile &)> &replaced)
{
    std::vector<xml::FileToSave> saves;
    for (const ExtractedFile &file : plan.files) {
        QDir().mkpath(QFileInfo(file.path).path());
        saves.push_back({file.path, [&file](QIODevice &device) { device.write(file.bytes); }});
    }
    QStringList done;
    try {
        xml::saveFiles(saves, [&](size_t i) {
            done << plan.files[i].shown;
            replaced(plan.files[i]);
        });
    } catch (const Failure &failure) {
        throw Failure(done.isEmpty() ? QStringLiteral("%1; no file was replaced").arg(failure.message())
                                     : QStringLiteral("%1; already replaced, each whole: %2").arg(failure.message(), done.join(QStringLiteral(", "))));
    }
}
