#include "generation/ResourceTree.h"

#include "base/EachIndex.h"
#include "base/Failure.h"
#include "generation/GeneratedMarker.h"
#include "generation/IgnoredByAndroid.h"
#include "generation/PlanNotes.h"
#include "xml/ExistingFile.h"

#include <QDir>
#include <QHash>
#include <QSet>

#include <algorithm>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <utility>

bool isDimensionEntry(const xml::Node &node)
{
    if (!node.isElement())
        return false;
    const QString name = node.name();
    return name == u"dimen" || (name == u"item" && node.attribute("type") == u"dimen");
}

namespace {

// Puts the shown path in front of a failure: "file:line: reason" when the parser gives a line,
// "file: reason" otherwise.
std::shared_ptr<xml::Document> loaded(const QByteArray &content, const QString &shown)
{
    try {
        return std::make_shared<xml::Document>(xml::Document::loadFromBytes(content, shown));
    } catch (const ParseFailure &failure) {
        throw Failure(QStringLiteral("%1:%2: %3").arg(shown).arg(failure.line()).arg(failure.reason()));
    } catch (const Failure &failure) {
        throw Failure(QStringLiteral("%1: %2").arg(shown, failure.message()));
    }
}

// Every entry's failure is said, not the first alone.
std::vector<DimensionEntry> entriesOf(const xml::Document &document, const QString &shown, bool keepSp)
{
    std::vector<DimensionEntry> entries;
    QStringList failures;
    for (const xml::Node &child : document.documentElement().childNodes()) {
        if (!isDimensionEntry(child))
            continue;
        const QString name = child.attribute("name").value_or(QString());
        try {
            const QString value = child.value().value_or(QString());
            std::optional<ScalableDimension> scalable = value.isEmpty() ? std::nullopt : scalableDimension(value, keepSp);
            const std::optional<QString> mark = child.attribute(keepMarkName, toolsNamespace);
            // A mistyped mark ("kept", "KEEP") would scale what was meant to stay.
            if (mark && *mark != QLatin1String(keepMarkValue))
                throw Failure(QStringLiteral("tools:%1=\"%2\" is no mark that dimenscale knows; the one mark is tools:%1=\"%3\"")
                                  .arg(QLatin1String(keepMarkName), *mark, QLatin1String(keepMarkValue)));
            const bool kept = mark.has_value();
            entries.push_back({name, value, std::move(scalable), child.line(), child, kept, child.attribute("product").value_or(QString())});
        } catch (const Failure &failure) {
            failures << QStringLiteral("%1:%2: %3 \"%4\": %5").arg(shown).arg(child.line()).arg(child.name(), name, failure.message());
        }
    }
    Failures::throwAny(failures);
    return entries;
}

bool holdsAnotherResource(const xml::Document &document)
{
    for (const xml::Node &child : document.documentElement().childNodes()) {
        if (child.isElement() && !isDimensionEntry(child))
            return true;
    }
    return false;
}

// Generated files stand in smallest-width folders only: a file of another
// folder is read whatever it says.
ResourceFile fileAt(const QString &path, const QString &shown, bool inSmallestWidthFolder, bool keepSp)
{
    // The name comes from a listing made just before, so no content means that the file vanished
    // in between. Going on would silently lose its dimensions.
    const std::optional<QByteArray> content = existingContent(path, shown);
    if (!content)
        throw Failure(QStringLiteral("Cannot read \"%1\": it was removed while it was read").arg(shown));
    return ResourceFile::of(path, shown, *content, inSmallestWidthFolder, keepSp);
}

// The names in folder, sorted; throws Failure when it cannot be listed
// (taking an unreadable folder for an empty one would hide what it holds).
struct FolderEntry {
    QString name;
    bool isFolder;
    bool isRegularFile;
};

std::vector<FolderEntry> entriesIn(const QString &folder, const QString &shown)
{
    std::vector<FolderEntry> entries;
    std::error_code error;
    std::filesystem::directory_iterator it(std::filesystem::path(folder.toStdU16String()), error);
    // Opening the folder and each step report through the same error, which ends the loop; it is
    // tested once, after the loop, before the partial list can be used.
    for (; !error && it != std::filesystem::directory_iterator(); it.increment(error)) {
        // Kept apart from the listing's error: an entry whose type cannot be told, such as a
        // broken link, gets false for both flags and the listing goes on.
        std::error_code typeError;
        // A link counts as what it leads to.
        const bool isFolder = it->is_directory(typeError);
        const bool isRegularFile = !isFolder && it->is_regular_file(typeError);
        entries.push_back({QString::fromStdU16String(it->path().filename().u16string()), isFolder, isRegularFile});
    }
    if (error)
        throw Failure(QStringLiteral("Cannot read the folder \"%1\": %2").arg(shown, QString::fromLocal8Bit(error.message())));
    // The file system gives names in no set order; sorting makes the order of folders and files
    // the same on every run.
    std::sort(entries.begin(), entries.end(), [](const FolderEntry &a, const FolderEntry &b) { return a.name < b.name; });
    return entries;
}

} // namespace

ResourceFile ResourceFile::of(const QString &path, const QString &shown, const QByteArray &content, bool inSmallestWidthFolder, bool keepSp)
{
    const QFileInfo info(path);
    ResourceFile file{info.fileName(), path, shown, inSmallestWidthFolder ? generatedMarkerOf(content) : std::nullopt, {}, {}, {}, false, {}};
    if (file.marker && !isWhereItWasMade(*file.marker, info.dir().dirName(), file.name)) {
        file.copyOf = madeForText(*file.marker);
        file.marker.reset();
    }
    if (file.generated()) {
        file.generatedBytes = content;
        return file;
    }
    readAsHandWritten(file, content, inSmallestWidthFolder, keepSp);
    return file;
}

void readAsHandWritten(ResourceFile &file, const QByteArray &content, bool inSmallestWidthFolder, bool keepSp)
{
    const QString &shown = file.shown;
    // A file in an ASCII-based encoding without the word holds no dimension,
    // and need not be parsed, unless it may stand in the way of a generated one.
    if (inSmallestWidthFolder || std::string_view(content.constData(), size_t(content.size())).find("dimen") != std::string_view::npos ||
        !asciiCompatible(content)) {
        file.document = loaded(content, shown);
        file.entries = entriesOf(*file.document, shown, keepSp);
        file.holdsOtherResources = holdsAnotherResource(*file.document);
    }
}

namespace {

// A generated file copied from another module into the same place of this
// one (values-sw600dp/dimens.xml of app into lib) names sources that this
// tree has too, but they define none of its dimensions: it is a person's,
// read as hand-written, never replaced or removed. A file whose sources
// are gone altogether stays the tree's: the leftover of a run, removed as stale.
void takeCopiesOfOtherTrees(ResourceTree &tree, bool keepSp)
{
    QHash<QString, QSet<QString>> namesOfSource;
    for (const ValuesFolder &folder : tree.folders) {
        for (const ResourceFile &file : folder.files) {
            if (!file.generated()) {
                const QStringList names = file.dimensionNames();
                namesOfSource.insert(folder.name + u'/' + file.name, QSet<QString>(names.cbegin(), names.cend()));
            }
        }
    }
    for (ValuesFolder &folder : tree.folders) {
        for (ResourceFile &file : folder.files) {
            if (!file.generated())
                continue;
            bool sourceHere = false;
            QSet<QString> defined;
            for (const QString &source : file.marker->sources) {
                if (const auto names = namesOfSource.constFind(source); names != namesOfSource.cend()) {
                    sourceHere = true;
                    defined.unite(*names);
                }
            }
            const QStringList names = file.dimensionNames();
            if (!sourceHere || names.isEmpty() || std::any_of(names.cbegin(), names.cend(), [&](const QString &name) { return defined.contains(name); }))
                continue;
            file.copyOf = madeForText(*file.marker) + QStringLiteral(" in another res folder, whose dimensions its sources here do not define");
            file.marker.reset();
            const QByteArray content = std::exchange(file.generatedBytes, {});
            readAsHandWritten(file, content, true, keepSp);
        }
    }
}

} // namespace

ResourceTree ResourceTree::read(const QString &res, const QString &shownFrom, bool keepSp)
{
    ResourceTree tree{res, !shownFrom.isEmpty(), {}, {}, shownFrom};
    for (const FolderEntry &entry : entriesIn(res, tree.shownPath(res))) {
        if (entry.isFolder && (entry.name == u"values" || entry.name.startsWith(u"values-")))
            tree.folders.push_back({entry.name, Qualifiers::ofFolder(entry.name), {}});
    }
    // Listing, reading and parsing the values folders is most of a run that
    // has nothing to do: they are read side by side.
    std::vector<QStringList> skipped(tree.folders.size());
    // What is wrong in each file, all of it said at once, in the folders' order.
    std::vector<QStringList> failures(tree.folders.size());
    forEachIndex(
        tree.folders.size(),
        [&](size_t i) {
            ValuesFolder &folder = tree.folders[i];
            const QString folderPath = res + u'/' + folder.name;
            const bool inSmallestWidthFolder = folder.qualifiers.has(QualifierKind::smallestWidth);
            for (const FolderEntry &fileEntry : entriesIn(folderPath, tree.shownPath(folderPath))) {
                if (fileEntry.isFolder || !fileEntry.name.endsWith(u".xml") || ignoredByAndroid(fileEntry.name, false))
                    continue;
                const QString path = folderPath + u'/' + fileEntry.name;
                if (inSmallestWidthFolder && !fileEntry.isRegularFile) {
                    skipped[i] << noteWords("%1 is not a regular file").arg(tree.shownPath(path));
                    continue;
                }
                try {
                    folder.files.push_back(fileAt(path, tree.shownPath(path), inSmallestWidthFolder, keepSp));
                } catch (const Failures &many) {
                    failures[i] << many.messages();
                } catch (const Failure &failure) {
                    failures[i] << failure.message();
                }
            }
        },
        8);
    QStringList all;
    for (const QStringList &inFolder : failures)
        all << inFolder;
    Failures::throwAny(all);
    for (const QStringList &inFolder : skipped)
        tree.skipped << inFolder;
    takeCopiesOfOtherTrees(tree, keepSp);
    return tree;
}

QString ResourceTree::shownPath(const QString &absolute) const
{
    return shownRelative ? QDir(workingFolder).relativeFilePath(absolute) : absolute;
}

// The pointer leads into this tree's own vectors: it holds only while the tree lives and its
// folders and files are not changed.
const ResourceFile *ResourceTree::find(const QString &folder, const QString &name) const
{
    for (const ValuesFolder &values : folders) {
        if (values.name != folder)
            continue;
        for (const ResourceFile &file : values.files) {
            if (file.name == name)
                return &file;
        }
    }
    return nullptr;
}

// Values come back as the text in the file, not scaled. A root without dimensions gives an empty
// list, which differs from the nothing of a failed parse.
std::optional<std::vector<GeneratedEntry>> generatedEntriesOf(const QByteArray &bytes, const QString &shown)
{
    std::vector<GeneratedEntry> entries;
    try {
        const xml::Document document = xml::Document::loadFromBytes(bytes, shown);
        for (const xml::Node &child : document.documentElement().childNodes()) {
            if (isDimensionEntry(child))
                entries.push_back({child.name(), child.attribute("name").value_or(QString()), child.value().value_or(QString())});
        }
    } catch (const Failure &) {
        return std::nullopt;
    }
    return entries;
}

bool editedSinceGenerated(const QByteArray &bytes, const QString &shown)
{
    const std::optional<GeneratedMarker> marker = generatedMarkerOf(bytes);
    return marker && editedSinceGenerated(*marker, bytes, shown);
}

bool ResourceFile::editedByHand() const { return marker && editedSinceGenerated(*marker, generatedBytes, shown); }

QStringList ResourceFile::dimensionNames() const
{
    QStringList names;
    if (generated()) {
        for (const GeneratedEntry &entry : generatedEntriesOf(generatedBytes, shown).value_or(std::vector<GeneratedEntry>()))
            names << entry.name;
    } else {
        for (const DimensionEntry &entry : entries)
            names << entry.name;
    }
    return names;
}

bool editedSinceGenerated(const GeneratedMarker &marker, const QByteArray &bytes, const QString &shown)
{
    if (marker.digest.isEmpty())
        return false;
    if (marker.digestKind == DigestKind::wholeFile)
        return fileDigestOf(marker, bytes) != marker.digest;
    // A digest of the entries alone, as earlier versions wrote it: anything
    // in the root besides them (a bool, a comment) was added by a person.
    const std::optional<std::vector<GeneratedEntry>> entries = generatedEntriesOf(bytes, shown);
    if (!entries || entriesDigest(*entries) != marker.digest)
        return true;
    const xml::Document document = xml::Document::loadFromBytes(bytes, shown);
    for (const xml::Node &child : document.documentElement().childNodes()) {
        if (!isDimensionEntry(child))
            return true;
    }
    return false;
}
