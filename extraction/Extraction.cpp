#include "extraction/Extraction.h"
#include "generation/ResourceTree.h"

#include "base/Failure.h"
#include "generation/GeneratedMarker.h"
#include "generation/IgnoredByAndroid.h"
#include "generation/Qualifiers.h"
#include "generation/Resolution.h"
#include "xml/ExistingFile.h"
#include "xml/FileSave.h"
#include "xml/XmlDocument.h"

#include <QCryptographicHash>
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

QByteArray digestOf(const QByteArray &bytes) { return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256); }

xml::Document parsed(const QByteArray &bytes, const QString &shown)
{
    try {
        return xml::Document::loadFromBytes(bytes, shown);
    } catch (const ParseFailure &failure) {
        throw Failure(QStringLiteral("%1:%2: %3; nothing was written").arg(shown).arg(failure.line()).arg(failure.reason()));
    }
}

// The value-named dimensions a res folder defines already, by name, with
// where and as what: generated files of smallest-width folders aside,
// which follow what they scale.
struct Defined {
    QString value;
    QString where;
};

struct Definitions {
    // Defined in the values folder without qualifiers: what every device sees.
    std::map<QString, Defined> byDefault;
    // Defined in any values folder: a value there must be the literal's too.
    std::multimap<QString, Defined> anywhere;
};

void collectDefined(const xml::Document &document, const QString &shown, const QString &nameForm, bool byDefault, Definitions &defined)
{
    for (const xml::Node &child : document.documentElement().childNodes()) {
        if (!isDimensionEntry(child))
            continue;
        const QString name = child.attribute("name").value_or(QString());
        const std::optional<QString> value = child.value();
        const auto asNamed = valueNamedDimension(value.value_or(QString()), nameForm);
        const Defined definition{asNamed && asNamed->first == name ? asNamed->second : value.value_or(QString()),
                                 QStringLiteral("%1:%2").arg(shown).arg(child.line())};
        if (byDefault)
            defined.byDefault.emplace(name, definition);
        defined.anywhere.emplace(name, definition);
    }
}

// A folder whose files are for screens of a size (layout-sw600dp,
// layout-w820dp, values-large): a literal there is the designer's value for
// that size, which generate must not scale again from the base width.
std::optional<QString> screenSizeQualifierOf(const QString &folder)
{
    const qsizetype dash = folder.indexOf(u'-');
    if (dash < 0)
        return std::nullopt;
    try {
        // A layout for a smallest width is for that size too: unlike a
        // values folder of one, it is no tier that generate scales from.
        const Qualifiers qualifiers = Qualifiers::ofFolder(QStringLiteral("values") + folder.mid(dash));
        if (qualifiers.has(QualifierKind::smallestWidth))
            return qualifiers[QualifierKind::smallestWidth];
        return windowSizeQualifierOf(qualifiers);
    } catch (const Failure &) {
        // Not a folder Android reads: its names are no business of ours.
    }
    return std::nullopt;
}

// Takes out of sizes the intrinsic sizes of a drawable (a vector's, a
// shape's <size>), and gives how many there were.
qsizetype leaveIntrinsicSizes(std::vector<LiteralSize> &sizes)
{
    const auto intrinsic = [](const LiteralSize &size) {
        return (size.element == u"vector" || size.element == u"size") && (size.attribute == u"android:width" || size.attribute == u"android:height");
    };
    const auto kept = std::remove_if(sizes.begin(), sizes.end(), intrinsic);
    const qsizetype count = qsizetype(sizes.end() - kept);
    sizes.erase(kept, sizes.end());
    return count;
}

// The sizes of a file that a run replaces: a drawable's own sizes stay unless the rules say otherwise.
ScannedFile sizesToReplace(const QByteArray &bytes, bool valuesFile, bool drawable, const ExtractionRules &rules, qsizetype *keptIntrinsic = nullptr)
{
    ScannedFile scanned = literalSizesIn(bytes, valuesFile, rules);
    if (drawable && !rules.drawableSizes) {
        const qsizetype kept = leaveIntrinsicSizes(scanned.sizes);
        if (keptIntrinsic != nullptr)
            *keptIntrinsic += kept;
    }
    return scanned;
}

QByteArray definitionsFile(const std::optional<QByteArray> &existing, const std::map<QString, QString> &added, const QString &shown)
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
    if (!asciiCompatible(*existing))
        throw Failure(QStringLiteral("%1 is not in UTF-8, so its new dimensions cannot be added to it; nothing was written").arg(shown));
    // Added inside the root element as the parser sees it; the rest stays as it is.
    const std::optional<RootEnd> end = rootEndOf(*existing);
    if (!end)
        throw Failure(QStringLiteral("%1 has no root element to add dimensions to; nothing was written").arg(shown));
    QByteArray bytes = *existing;
    if (end->emptyElement) {
        const QByteArray rootName = parsed(*existing, shown).documentElement().name().toUtf8();
        bytes.replace(end->offset, 2, ">" + lineEnd + entries + "</" + rootName + ">");
        return bytes;
    }
    const qsizetype lineStart = bytes.lastIndexOf('\n', end->offset) + 1;
    const bool endOnItsOwnLine = bytes.mid(lineStart, end->offset - lineStart).trimmed().isEmpty();
    bytes.insert(endOnItsOwnLine ? lineStart : end->offset, endOnItsOwnLine ? entries : lineEnd + entries);
    return bytes;
}

// The path of a file to write when its real path is inside the res folder;
// throws Failure naming where it leads otherwise: nothing outside the app's
// res folders is ever written.
void checkInside(const QString &realRes, RealPaths &realPaths, const QString &path, const QString &shown)
{
    const QString real = realPaths.of(path);
    if (!real.startsWith(realRes + u'/'))
        throw Failure(QStringLiteral("%1 leads to %2, outside the res folder: it is not changed there; nothing was written")
                          .arg(shown, QDir::toNativeSeparators(real)));
}

} // namespace

QString sizeLine(const QString &shown, const LiteralSize &size)
{
    return QStringLiteral("%1:%2: %3=\"%4\" -> @dimen/%5").arg(QDir::toNativeSeparators(shown)).arg(size.line).arg(size.attribute, size.written, size.name);
}

ExtractionPlan planExtraction(const QStringList &resFolders, const QString &shownFrom, const ExtractionRules &rules, const SizesFound &found)
{
    const auto shown = [&](const QString &path) { return shownFrom.isEmpty() ? path : QDir(shownFrom).relativeFilePath(path); };
    ExtractionPlan plan;
    plan.rules = rules;
    RealPaths realPaths;
    for (const QString &res : resFolders) {
        const QString realRes = realPathOf(res);
        Definitions defined;
        std::map<QString, QString> needed; // name -> value
        std::map<QString, QString> firstUse; // name -> where it is first needed
        std::vector<ExtractedFile> changed;
        const QStringList folders = QDir(res).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
        qsizetype keptIntrinsic = 0;
        for (const QString &folder : folders) {
            if (ignoredByAndroid(folder, true))
                continue;
            const bool valuesFolder = isOfType(folder, "values");
            if (std::none_of(std::begin(scannedTypes), std::end(scannedTypes), [&](const char *type) { return isOfType(folder, type); }))
                continue;
            const QString folderPath = res + u'/' + folder;
            const std::optional<QString> forScreenSize = screenSizeQualifierOf(folder);
            const bool smallestWidthFolder = valuesFolder && forScreenSize && Qualifiers::ofFolder(folder).has(QualifierKind::smallestWidth);
            qsizetype keptForScreenSize = 0;
            // Hidden files too, so that the one rule of what Android compiles decides.
            for (const QString &name : QDir(folderPath).entryList({QStringLiteral("*.xml")}, QDir::Files | QDir::Hidden, QDir::Name)) {
                if (ignoredByAndroid(name, false))
                    continue;
                const QString path = folderPath + u'/' + name;
                const QString shownPath = shown(path);
                const std::optional<QByteArray> bytes = existingContent(path, shownPath);
                if (!bytes)
                    continue;
                if (valuesFolder && smallestWidthFolder && isGeneratedFile(*bytes))
                    continue;
                const bool ascii = asciiCompatible(*bytes);
                // Read in whatever encoding it declares: its definitions count.
                const xml::Document document = parsed(*bytes, shownPath);
                if (valuesFolder)
                    collectDefined(document, shownPath, rules.nameForm, folder == u"values", defined);
                if (!ascii) {
                    plan.notes << QStringLiteral("%1 is not in UTF-8, so its sizes were left as they are").arg(shownPath);
                    continue;
                }
                const bool drawable = isOfType(folder, "drawable");
                const ScannedFile scanned = sizesToReplace(*bytes, valuesFolder, drawable, rules, &keptIntrinsic);
                if (!scanned.refused.isEmpty())
                    throw Failure(QStringLiteral("%1:%2, which is no size Android's compiler reads; nothing was written")
                                      .arg(shownPath, scanned.refused.constFirst()));
                plan.leftAlone += scanned.leftAlone;
                if (scanned.sizes.empty())
                    continue;
                if (forScreenSize) {
                    keptForScreenSize += qsizetype(scanned.sizes.size());
                    continue;
                }
                checkInside(realRes, realPaths, path, shownPath);
                for (const LiteralSize &size : scanned.sizes) {
                    needed.emplace(size.name, size.value);
                    firstUse.emplace(size.name, QStringLiteral("%1:%2").arg(shownPath).arg(size.line));
                }
                plan.sizes += qsizetype(scanned.sizes.size());
                ++plan.filesWithSizes;
                // What is written is read first: a file Android's compiler
                // cannot read must never be written.
                parsed(withReferences(*bytes, scanned.sizes), shownPath);
                changed.push_back({path, shownPath, {}, digestOf(*bytes), valuesFolder, drawable});
                if (found)
                    found(changed.back(), scanned.sizes);
            }
            if (keptForScreenSize > 0) {
                plan.leftAlone += keptForScreenSize;
                plan.notes << QStringLiteral("%1: %2 left as written: its files are for screens of %3, and a size there is the "
                                             "designer's own for them, not one to scale from the base width")
                                  .arg(shown(folderPath), keptForScreenSize == 1 ? QStringLiteral("1 literal size") : QStringLiteral("%1 literal sizes").arg(keptForScreenSize), *forScreenSize);
            }
        }
        if (keptIntrinsic > 0) {
            plan.leftAlone += keptIntrinsic;
            plan.notes << QStringLiteral("%1: %2 of drawables (android:width and android:height of a <vector> or a shape's <size>) left "
                                         "as written: a drawable is drawn at its own size, not one to scale (drawable-sizes = true in "
                                         "[extract] of dimenscale.toml extracts them)")
                              .arg(shown(res), keptIntrinsic == 1 ? QStringLiteral("1 intrinsic size") : QStringLiteral("%1 intrinsic sizes").arg(keptIntrinsic));
        }
        std::map<QString, QString> added;
        for (const auto &[name, value] : needed) {
            // Every folder's value of the name must be the literal's: a device
            // of that folder would see it in place of the literal.
            const auto [first, last] = defined.anywhere.equal_range(name);
            for (auto there = first; there != last; ++there) {
                if (there->second.value != value)
                    throw Failure(QStringLiteral("%1: dimen \"%2\" is %3, but %4 needs it to be %5; nothing was written")
                                      .arg(there->second.where, name, there->second.value, firstUse.at(name), value));
            }
            if (defined.byDefault.count(name) == 0)
                added.emplace(name, value);
        }
        // The definitions come first: a layout that names a dimension is
        // never in place before the dimension is.
        if (!added.empty()) {
            const QString path = res + QStringLiteral("/values/") + QString::fromLatin1(extractedFileName);
            const std::optional<QByteArray> existing = existingContent(path, shown(path));
            checkInside(realRes, realPaths, path, shown(path));
            plan.files.push_back({path, shown(path), definitionsFile(existing, added, shown(path)), {}, false, false});
            parsed(plan.files.back().bytes, plan.files.back().shown);
        }
        for (ExtractedFile &file : changed)
            plan.files.push_back(std::move(file));
    }
    return plan;
}

void writeExtraction(const ExtractionPlan &plan, const std::function<void(const ExtractedFile &)> &replaced)
{
    std::vector<xml::FileToSave> saves;
    for (const ExtractedFile &file : plan.files) {
        QDir().mkpath(QFileInfo(file.path).path());
        saves.push_back({file.path, [&file, &plan](QIODevice &device) {
                             if (file.digest.isEmpty()) {
                                 device.write(file.bytes);
                                 return;
                             }
                             // As planned, or not at all.
                             const std::optional<QByteArray> bytes = existingContent(file.path, file.shown);
                             if (!bytes || digestOf(*bytes) != file.digest)
                                 throw Failure(QStringLiteral("%1 changed since it was read; nothing was written").arg(file.shown));
                             device.write(withReferences(*bytes, sizesToReplace(*bytes, file.valuesFile, file.drawable, plan.rules).sizes));
                         }});
    }
    QStringList done;
    try {
        xml::saveFiles(saves, [&](size_t i) {
            done << plan.files[i].shown;
            replaced(plan.files[i]);
        });
    } catch (const Failure &failure) {
        throw Failure(xml::partialSaveMessage(failure.message(), done));
    }
}
