#include "project/AppFolders.h"

#include "base/Failure.h"
#include "project/GradleSettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <map>

namespace {

bool holdsValuesFolders(const QString &folder)
{
    // A folder that does not exist lists nothing and so counts as holding none.
    return !QDir(folder).entryList({QStringLiteral("values"), QStringLiteral("values-*")}, QDir::Dirs | QDir::NoDotAndDotDot).isEmpty();
}

QString cleanAbsolute(const QString &folder) { return QDir::cleanPath(QFileInfo(folder).absoluteFilePath()); }

// Source sets that build tests, not the app: test, androidTest and
// testFixtures, alone or followed by a variant (testDebug,
// androidTestFreeDebug). A flavour named testnet builds the app.
bool isTestSourceSet(const QString &name)
{
    static const QRegularExpression test(QStringLiteral("^(test|androidTest|testFixtures)([A-Z].*)?$"));
    return test.match(name).hasMatch();
}

// The res folders of a module's source sets: src/<source set>/res, and
// those its build file names (res.srcDirs = ['res'] of Eclipse's layout,
// res.srcDirs += '...'), as the Android plugin takes them. A folder named
// that is not there, or named in a form that is not read, goes into notes.
void addSourceSetsOf(const QString &module, std::vector<SourceSetRes> &found, QStringList *notes = nullptr, const QString &root = {})
{
    std::map<QString, QStringList> folders; // source set -> its res folders
    const QString src = module + QStringLiteral("/src");
    for (const QString &name : QDir(src).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        if (QFileInfo(src + u'/' + name + QStringLiteral("/res")).isDir())
            folders[name] << src + u'/' + name + QStringLiteral("/res");
    }
    for (const char *buildFile : {"build.gradle", "build.gradle.kts"}) {
        QFile file(module + u'/' + QLatin1String(buildFile));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QString shown = QDir::toNativeSeparators(root.isEmpty() ? file.fileName() : QDir(root).relativeFilePath(file.fileName()));
        for (const NamedResFolders &named : resFoldersNamedIn(QString::fromUtf8(file.readAll()))) {
            if (named.sourceSet.isEmpty() || isTestSourceSet(named.sourceSet))
                continue;
            if (!named.notUnderstood.isEmpty()) {
                if (notes != nullptr)
                    notes->append(QStringLiteral("%1: '%2' names res folders in a form that is not read, so they are not").arg(shown, named.notUnderstood));
                continue;
            }
            QStringList &ofSet = folders[named.sourceSet];
            if (named.replace)
                ofSet.clear();
            for (const QString &folder : named.folders) {
                const QString res = QDir::cleanPath(QDir(module).absoluteFilePath(folder));
                if (QFileInfo(res).isDir())
                    ofSet << res;
                else if (notes != nullptr)
                    notes->append(QStringLiteral("%1 names the res folder %2 of %3, which is not there")
                                      .arg(shown, QDir::toNativeSeparators(folder), named.sourceSet));
            }
        }
        break;
    }
    for (const auto &[name, ofSet] : folders) {
        if (isTestSourceSet(name))
            continue;
        for (const QString &res : ofSet)
            found.push_back({res, name});
    }
}

// Folders that hold no sources of the project.
bool isSearched(const QString &name) { return !name.startsWith(u'.') && name != u"build"; }

void searchModules(const QString &folder, int depth, std::vector<SourceSetRes> &found, QStringList *notes, const QString &root)
{
    addSourceSetsOf(folder, found, notes, root);
    // Deep enough for any real project; a link loop ends here too.
    if (depth >= 12)
        return;
    for (const QString &name : QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::Name)) {
        if (isSearched(name) && name != u"src")
            searchModules(folder + u'/' + name, depth + 1, found, notes, root);
    }
}

// The module folders that settings.gradle(.kts) includes; nothing when it
// names none, or names them in a form that is not read (then notes says so).
std::optional<QStringList> includedModules(const QString &root, QStringList *notes)
{
    for (const char *name : {"settings.gradle", "settings.gradle.kts"}) {
        QFile file(root + u'/' + QLatin1String(name));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const GradleIncludes includes = includesOfSettings(QString::fromUtf8(file.readAll()));
        if (!includes.notUnderstood.isEmpty() && notes != nullptr)
            notes->append(QStringLiteral("%1: %2, so every module below the project is searched").arg(QLatin1String(name), includes.notUnderstood));
        // A form that is not read leaves the modules empty too, so both cases send
        // sourceSetsBelow() to the search of the tree. The first file that opens decides:
        // settings.gradle.kts is read only when settings.gradle does not open.
        if (includes.modules.isEmpty())
            return std::nullopt;
        return includes.modules;
    }
    return std::nullopt;
}

} // namespace

QString projectRootOf(const QString &folder)
{
    const QString start = cleanAbsolute(folder);
    const QString home = QDir::cleanPath(QDir::homePath());
    // The settings file is tested before the stops, so a root that also holds .git is found. When
    // a stop comes first, the start is returned, not the last folder visited: /r/app/src with only
    // /r/.git above it gives /r/app/src.
    for (QDir dir(start);;) {
        if (QFileInfo(dir.filePath(QStringLiteral("settings.gradle"))).isFile() ||
            QFileInfo(dir.filePath(QStringLiteral("settings.gradle.kts"))).isFile())
            return dir.absolutePath();
        // Never above the repository, nor above the home folder: a stray
        // settings.gradle there belongs to no project of this one.
        if (QFileInfo::exists(dir.filePath(QStringLiteral(".git"))) || QDir::cleanPath(dir.absolutePath()) == home || !dir.cdUp())
            return start;
    }
}

std::vector<SourceSetRes> sourceSetsBelow(const QString &root, QStringList *notes)
{
    const QString top = cleanAbsolute(root);
    std::vector<SourceSetRes> found;
    if (const std::optional<QStringList> modules = includedModules(top, notes)) {
        addSourceSetsOf(top, found, notes, top);
        for (const QString &module : *modules)
            addSourceSetsOf(top + u'/' + module, found, notes, top);
    } else {
        searchModules(top, 0, found, notes, top);
    }
    std::sort(found.begin(), found.end(), [](const SourceSetRes &a, const SourceSetRes &b) { return a.res < b.res; });
    found.erase(std::unique(found.begin(), found.end(), [](const SourceSetRes &a, const SourceSetRes &b) { return a.res == b.res; }), found.end());
    return found;
}

QStringList resFoldersIn(const QString &folder, QStringList *notes)
{
    const QString root = cleanAbsolute(folder);
    if (holdsValuesFolders(root))
        return {root};
    QStringList found;
    for (const SourceSetRes &sourceSet : sourceSetsBelow(root, notes)) {
        if (sourceSet.sourceSet == u"main")
            found << sourceSet.res;
    }
    return found;
}

QStringList resFoldersGiven(const QString &folder, const QString &shown, QStringList *notes)
{
    const QFileInfo info(folder);
    if (!info.exists())
        throw Failure(QStringLiteral("%1: no such folder").arg(shown));
    if (!info.isDir())
        throw Failure(QStringLiteral("%1 is not a folder").arg(shown));
    const QStringList found = resFoldersIn(folder, notes);
    if (!found.isEmpty())
        return found;
    // A res folder near it: a typo in its path, or an empty module.
    QStringList near;
    for (const SourceSetRes &sourceSet : sourceSetsBelow(projectRootOf(info.absoluteFilePath())))
        near << sourceSet.res;
    const QString base = cleanAbsolute(folder);
    // A main source set first: app/src/debug/res comes before it by name, but is not what one means.
    std::stable_partition(near.begin(), near.end(), [](const QString &res) { return res.endsWith(QStringLiteral("/src/main/res")); });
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
        // Works on the path alone: for /p/app/src/debug/res, sourceSet is /p/app/src/debug and src
        // is /p/app/src. A folder of another shape has no overlays and is passed over.
        const QFileInfo sourceSet(QFileInfo(res).path());
        const QFileInfo src(sourceSet.path());
        if (QFileInfo(res).fileName() != u"res" || src.fileName() != u"src")
            continue;
        const QString main = src.filePath() + QStringLiteral("/main/res");
        if (sourceSet.fileName() != u"main") {
            // An overlay needs something beneath it, so a source set whose module has no main/res
            // gets no entry.
            if (!isTestSourceSet(sourceSet.fileName()) && QFileInfo(main).isDir())
                overlays.insert(res, main);
            continue;
        }
        // A main res brings in its whole module: with debug and nightly beside it, both their res
        // folders become keys with this one as value. Giving main and debug together inserts the
        // same pair twice, which leaves one entry.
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
    // The keys are clean absolute paths, so the given ones must take that form before they can be
    // compared.
    QStringList given;
    for (const QString &res : resFolders)
        given << cleanAbsolute(res);
    QStringList added;
    for (auto overlay = overlays.cbegin(); overlay != overlays.cend(); ++overlay) {
        if (!given.contains(overlay.key()))
            added << overlay.key();
    }
    // The hash has no fixed order; sorting makes the result repeatable.
    added.sort();
    return added;
}

QString moduleBuildFileOf(const QString &res)
{
    const QDir folder(res);
    for (const QString &module : {folder.absoluteFilePath(QStringLiteral("../../..")), folder.absoluteFilePath(QStringLiteral(".."))}) {
        for (const char *name : {"build.gradle", "build.gradle.kts"}) {
            const QString file = QDir::cleanPath(module + u'/' + QLatin1String(name));
            if (QFileInfo(file).isFile())
                return file;
        }
    }
    return {};
}

namespace {

// The project paths a build file depends on, in its order: project(':lib'),
// project(":lib:ui"), project(path: ':lib').
QStringList projectDependenciesIn(const QString &buildFile)
{
    QFile file(buildFile);
    if (buildFile.isEmpty() || !file.open(QIODevice::ReadOnly))
        return {};
    static const QRegularExpression dependency(QStringLiteral("\\bproject\\s*\\(\\s*(?:path\\s*[:=]\\s*)?[\"'](:[^\"']+)[\"']"));
    QStringList paths;
    for (const QRegularExpressionMatch &match : dependency.globalMatch(QString::fromUtf8(file.readAll()))) {
        if (!paths.contains(match.captured(1)))
            paths << match.captured(1);
    }
    return paths;
}

} // namespace

QHash<QString, QStringList> librariesOf(const QStringList &resFolders)
{
    QHash<QString, QString> mainResOfModule;
    for (const QString &res : resFolders) {
        const QString clean = cleanAbsolute(res);
        if (clean.endsWith(QStringLiteral("/src/main/res")))
            mainResOfModule.insert(clean.chopped(int(qstrlen("/src/main/res"))), clean);
    }
    QHash<QString, QStringList> libraries;
    for (auto module = mainResOfModule.cbegin(); module != mainResOfModule.cend(); ++module) {
        const QString root = projectRootOf(module.key());
        // Highest priority first: the direct dependencies in their order,
        // then theirs; each once, where it first stands.
        QStringList byPriority;
        QStringList modules{module.key()};
        for (qsizetype next = 0; next < modules.size() && next < 64; ++next) {
            for (const QString &path : projectDependenciesIn(moduleBuildFileOf(modules[next] + QStringLiteral("/src/main/res")))) {
                const QString folder = QDir::cleanPath(root + u'/' + QString(path).replace(u':', u'/'));
                if (modules.contains(folder))
                    continue;
                modules << folder;
                // A library read or not by the run: its own run makes its files.
                if (QFileInfo(folder + QStringLiteral("/src/main/res")).isDir())
                    byPriority << folder + QStringLiteral("/src/main/res");
            }
        }
        if (!byPriority.isEmpty()) {
            std::reverse(byPriority.begin(), byPriority.end());
            libraries.insert(module.value(), byPriority);
        }
    }
    return libraries;
}
