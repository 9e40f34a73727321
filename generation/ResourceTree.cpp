#include "ResourceTree.h"

#include "ExistingFile.h"
#include "Failure.h"
#include "GeneratedMarker.h"

#include <QDir>

namespace {

bool isDimensionEntry(const xml::Node &node)
{
    if (!node.isElement())
        return false;
    const QString name = node.name();
    return name == u"dimen" || (name == u"item" && node.attribute("type") == u"dimen");
}

std::shared_ptr<xml::Document> loaded(const QString &path, const QString &shown)
{
    try {
        return std::make_shared<xml::Document>(xml::Document::loadFromFile(path));
    } catch (const ParseFailure &failure) {
        throw Failure(QStringLiteral("%1:%2: %3").arg(shown).arg(failure.line()).arg(failure.reason()));
    } catch (const Failure &failure) {
        throw Failure(QStringLiteral("%1: %2").arg(shown, failure.message()));
    }
}

std::vector<DimensionEntry> entriesOf(const xml::Document &document, const QString &shown, bool keepSp)
{
    std::vector<DimensionEntry> entries;
    for (const xml::Node &child : document.documentElement().childNodes()) {
        if (!isDimensionEntry(child))
            continue;
        const QString name = child.attribute("name").value_or(QString());
        try {
            const QString value = child.value().value_or(QString());
            std::optional<ScalableDimension> scalable = value.isEmpty() ? std::nullopt : scalableDimension(value, keepSp);
            const bool kept = child.attribute(keepMarkName, toolsNamespace) == QLatin1String(keepMarkValue);
            entries.push_back({name, value, std::move(scalable), child.line(), child, kept});
        } catch (const Failure &failure) {
            throw Failure(QStringLiteral("%1:%2: %3 \"%4\": %5").arg(shown).arg(child.line()).arg(child.name(), name, failure.message()));
        }
    }
    return entries;
}

// Generated files stand in smallest-width folders only: a file of another
// folder is read whatever it says.
ResourceFile fileAt(const QString &path, const QString &shown, bool inSmallestWidthFolder, bool keepSp)
{
    ResourceFile file{QFileInfo(path).fileName(), path, shown, false, {}, {}, {}};
    const std::optional<QByteArray> content = existingContent(path, shown);
    file.generated = inSmallestWidthFolder && content && isGeneratedFile(*content);
    if (file.generated)
        file.generatedBytes = *content;
    // A file without the word holds no dimension, and need not be parsed.
    if (!file.generated && content && content->contains("dimen")) {
        file.document = loaded(path, shown);
        file.entries = entriesOf(*file.document, shown, keepSp);
    }
    return file;
}

} // namespace

ResourceTree ResourceTree::read(const QString &res, bool shownRelative, bool keepSp)
{
    ResourceTree tree{res, shownRelative, {}, {}, QDir::currentPath()};
    // Filtered by hand: a name filter costs a regular expression each time.
    const QStringList folders = QDir(res).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString &name : folders) {
        if (name != u"values" && !name.startsWith(u"values-"))
            continue;
        ValuesFolder folder{name, Qualifiers::ofFolder(name), {}};
        const QDir dir(res + u'/' + name);
        for (const QString &fileName : dir.entryList(QDir::Files | QDir::System, QDir::Name)) {
            if (!fileName.endsWith(u".xml"))
                continue;
            const QString path = dir.filePath(fileName);
            const bool inSmallestWidthFolder = folder.qualifiers.has(QualifierKind::smallestWidth);
            if (inSmallestWidthFolder && !QFileInfo(path).isFile()) {
                tree.skipped << QStringLiteral("%1 is not a regular file").arg(tree.shownPath(path));
                continue;
            }
            folder.files.push_back(fileAt(path, tree.shownPath(path), inSmallestWidthFolder, keepSp));
        }
        tree.folders.push_back(std::move(folder));
    }
    return tree;
}

QString ResourceTree::shownPath(const QString &absolute) const
{
    return shownRelative ? QDir(workingFolder).relativeFilePath(absolute) : absolute;
}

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

std::vector<QString> dimensionNamesOf(const ResourceFile &file)
{
    std::vector<QString> names;
    for (const DimensionEntry &entry : entriesOf(*loaded(file.path, file.shown), file.shown, false))
        names.push_back(entry.name);
    return names;
}
