#include "project/AppFolders.h"

#include "base/Failure.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>

namespace {

bool holdsValuesFolders(const QString &folder)
{
    return !QDir(folder).entryList({QStringLiteral("values"), QStringLiteral("values-*")}, QDir::Dirs | QDir::NoDotAndDotDot).isEmpty();
}

QString cleanAbsolute(const QString &folder) { return QDir::cleanPath(QFileInfo(folder).absoluteFilePath()); }

// Source sets that build tests, not the app.
bool isTestSourceSet(const QString &name)
{
    return name.startsWith(u"test") || name.startsWith(u"androidTest");
}

// The src/<source set>/res folders of a module.
void addSourceSetsOf(const QString &module, std::vector<SourceSetRes> &found)
{
    const QString src = module + QStringLiteral("/src");
    for (const QString &name : QDir(src).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        const QString res = src + u'/' + name + QStringLiteral("/res");
        if (!isTestSourceSet(name) && QFileInfo(res).isDir())
            found.push_back({res, name});
    }
}

// Folders that hold no sources of the project.
bool isSearched(const QString &name) { return !name.startsWith(u'.') && name != u"build"; }

void searchModules(const QString &folder, int depth, std::vector<SourceSetRes> &found)
{
    addSourceSetsOf(folder, found);
    // Deep enough for any real project; a link loop ends here too.
    if (depth >= 12)
        return;
    for (const QString &name : QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::Name)) {
        if (isSearched(name) && name != u"src")
            searchModules(folder + u'/' + name, depth + 1, found);
    }
}

// The module folders that settings.gradle(.kts) includes, when it names
// them plainly; nothing when it moves one (projectDir) or names none.
std::optional<QStringList> includedModules(const QString &root)
{
    for (const char *name : {"settings.gradle", "settings.gradle.kts"}) {
        QFile file(root + u'/' + QLatin1String(name));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QString text = QString::fromUtf8(file.readAll());
        if (text.contains(QStringLiteral("projectDir")))
            return std::nullopt;
        static const QRegularExpression include(QStringLiteral("^\\s*include\\b([^\\n]*)"), QRegularExpression::MultilineOption);
        static const QRegularExpression path(QStringLiteral("[\"']:?([A-Za-z0-9_.:-]+)[\"']"));
        QStringList modules;
        for (const auto &line : include.globalMatch(text)) {
            for (const auto &module : path.globalMatch(line.captured(1)))
                modules << module.captured(1).replace(u':', u'/');
        }
        if (modules.isEmpty())
            return std::nullopt;
        return modules;
    }
    return std::nullopt;
}

} // namespace

QString projectRootOf(const QString &folder)
{
    const QString start = cleanAbsolute(folder);
    for (QDir dir(start);;) {
        if (QFileInfo(dir.filePath(QStringLiteral("settings.gradle"))).isFile() ||
            QFileInfo(dir.filePath(QStringLiteral("settings.gradle.kts"))).isFile())
            return dir.absolutePath();
        if (!dir.cdUp())
            return start;
    }
}

std::vector<SourceSetRes> sourceSetsBelow(const QString &root)
{
    const QString top = cleanAbsolute(root);
    std::vector<SourceSetRes> found;
    if (const std::optional<QStringList> modules = includedModules(top)) {
        addSourceSetsOf(top, found);
        for (const QString &module : *modules)
            addSourceSetsOf(top + u'/' + module, found);
    } else {
        searchModules(top, 0, found);
    }
    std::sort(found.begin(), found.end(), [](const SourceSetRes &a, const SourceSetRes &b) { return a.res < b.res; });
    found.erase(std::unique(found.begin(), found.end(), [](const SourceSetRes &a, const SourceSetRes &b) { return a.res == b.res; }), found.end());
    return found;
}

QStringList resFoldersIn(const QString &folder)
{
    const QString root = cleanAbsolute(folder);
    if (holdsValuesFolders(root))
        return {root};
    QStringList found;
    for (const SourceSetRes &sourceSet : sourceSetsBelow(root)) {
        if (sourceSet.sourceSet == u"main")
            found << sourceSet.res;
    }
    return found;
}

QStringList resFoldersGiven(const QString &folder, const QString &shown)
{
    const QFileInfo info(folder);
    if (!info.exists())
        throw Failure(QStringLiteral("%1: no such folder").arg(shown));
    if (!info.isDir())
        throw Failure(QStringLiteral("%1 is not a folder").arg(shown));
    const QStringList found = resFoldersIn(folder);
    if (!found.isEmpty())
        return found;
    // A res folder near it: a typo in its path, or an empty module.
    QStringList near;
    for (const SourceSetRes &sourceSet : sourceSetsBelow(projectRootOf(info.absoluteFilePath())))
        near << sourceSet.res;
    const QString base = cleanAbsolute(folder);
    const auto closest = std::find_if(near.cbegin(), near.cend(), [&](const QString &res) { return res.startsWith(base + u'/'); });
    const QString hint = closest != near.cend() ? *closest : near.value(0);
    if (hint.isEmpty())
        throw Failure(QStringLiteral("%1 holds no values folder, and no res folder of an Android module is below it").arg(shown));
    const QString hintShown = QDir::cleanPath(shown + u'/' + QDir(base).relativeFilePath(hint));
    throw Failure(QStringLiteral("%1 holds no values folder; did you mean %2?").arg(shown, hintShown));
}

QHash<QString, QString> overlaysOf(const QStringList &resFolders)
{
    QHash<QString, QString> overlays;
    for (const QString &given : resFolders) {
        const QString res = cleanAbsolute(given);
        const QFileInfo sourceSet(QFileInfo(res).path());
        const QFileInfo src(sourceSet.path());
        if (QFileInfo(res).fileName() != u"res" || src.fileName() != u"src")
            continue;
        const QString main = src.filePath() + QStringLiteral("/main/res");
        if (sourceSet.fileName() != u"main") {
            if (!isTestSourceSet(sourceSet.fileName()) && QFileInfo(main).isDir())
                overlays.insert(res, main);
            continue;
        }
        std::vector<SourceSetRes> siblings;
        addSourceSetsOf(src.path(), siblings);
        for (const SourceSetRes &sibling : siblings) {
            if (sibling.sourceSet != u"main")
                overlays.insert(sibling.res, main);
        }
    }
    return overlays;
}

QStringList overlaysNotAmong(const QStringList &resFolders, const QHash<QString, QString> &overlays)
{
    QStringList given;
    for (const QString &res : resFolders)
        given << cleanAbsolute(res);
    QStringList added;
    for (auto overlay = overlays.cbegin(); overlay != overlays.cend(); ++overlay) {
        if (!given.contains(overlay.key()))
            added << overlay.key();
    }
    added.sort();
    return added;
}
