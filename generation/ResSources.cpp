/*
 * Turns the sources of a generation into res folders, and refuses sources or output folders that
 * do not fit together. Every path is made absolute against the run's working folder first.
 * resSourcesOf puts each base file through checkBaseLocation while it groups the sources by res
 * folder, and runsOf then splits those groups into runs. The checks on a variant and on the output
 * folder stand apart: they return nothing and throw at the first problem.
 */
#include "generation/ResSources.h"

#include "base/Failure.h"
#include "generation/Qualifiers.h"
#include "xml/ExistingFile.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>

QString absolutePathOf(const QString &path, const QString &workingFolder)
{
    // An absolute path ignores the working folder; "../lib/res" from /work/app becomes
    // /work/lib/res.
    return QDir::cleanPath(QDir(workingFolder).absoluteFilePath(path));
}

QString workingFolderOf(const GenerationSettings &settings)
{
    return settings.workingFolder.isEmpty() ? QDir::currentPath() : settings.workingFolder;
}

std::vector<ResSource> resSourcesOf(const QStringList &sources, const QString &workingFolder)
{
    std::vector<ResSource> resSources;
    QHash<QString, size_t> byRealPath;
    for (const QString &source : sources) {
        const QString path = absolutePathOf(source, workingFolder);
        // A path that does not exist counts as a base file here, so it has to pass
        // checkBaseLocation.
        const bool isFile = !QFileInfo(path).isDir();
        if (isFile)
            checkBaseLocation(source, workingFolder);
        // Two steps up from a base file: /app/res/values/dimens.xml gives /app/res.
        const QString res = isFile ? QFileInfo(QFileInfo(path).path()).path() : path;
        const QString realRes = realPathOf(res);
        if (!byRealPath.contains(realRes)) {
            // The size before push_back is the index of the new entry. An index stays valid when
            // the vector grows, where a pointer would not.
            byRealPath.insert(realRes, resSources.size());
            // Relative is judged on the source as given, since path is absolute by now. The first
            // source to name a folder settles this and res; later ones only add files.
            resSources.push_back({res, QFileInfo(source).isRelative(), {}});
        }
        if (isFile)
            resSources[byRealPath.value(realRes)].givenFiles << realPathOf(path);
    }
    return resSources;
}


std::vector<std::vector<ResSource>> runsOf(const std::vector<ResSource> &resSources, bool variant)
{
    // Without sources, a variant still gives one run, an empty one, while the other branch gives
    // none.
    if (variant)
        return {resSources};
    std::vector<std::vector<ResSource>> runs;
    for (const ResSource &source : resSources)
        runs.push_back({source});
    return runs;
}

void checkBaseLocation(const QString &base, const QString &workingFolder)
{
    const QFileInfo file(absolutePathOf(base, workingFolder.isEmpty() ? QDir::currentPath() : workingFolder));
    try {
        const Qualifiers qualifiers = Qualifiers::ofFolder(QFileInfo(file.path()).fileName());
        if (qualifiers.has(QualifierKind::smallestWidth))
            throw UsageError(QStringLiteral("%1: the base folder %2 already has a smallest width")
                                 .arg(base, QFileInfo(file.path()).fileName()));
    } catch (const UsageError &) {
        // This message already names the base, so it passes unchanged and does not get the prefix
        // added below.
        throw;
    } catch (const Failure &failure) {
        throw UsageError(QStringLiteral("%1: %2").arg(base, failure.message()));
    }
    // Android's rule for resource file names; it also keeps "--" out of the generated comment.
    static const QRegularExpression resourceName(QStringLiteral("^[a-z0-9_]+\\.xml$"));
    if (!resourceName.match(file.fileName()).hasMatch())
        throw UsageError(QStringLiteral("%1: %2 is not the name of an Android resource file (a-z, 0-9 and _, then .xml)")
                             .arg(base, file.fileName()));
}

namespace {

// Whether one real path is the other, or inside it.
bool overlap(const QString &a, const QString &b) { return a == b || a.startsWith(b + u'/') || b.startsWith(a + u'/'); }

} // namespace

void checkVariantSources(const QStringList &sources, const GenerationSettings &settings, const QString &workingFolder)
{
    // This has to come first: an empty path would resolve to the working folder itself.
    if (settings.outputRes.isEmpty())
        throw UsageError(QStringLiteral("a variant's files go to a folder of their own: give its output res folder"));
    if (sources.isEmpty())
        throw UsageError(QStringLiteral("give the res folders of the variant, lowest priority first"));
    if (settings.overwrite)
        throw UsageError(QStringLiteral("a variant's output folder holds generated files only: nothing there for --overwrite to replace"));
    const QString output = realPathOf(absolutePathOf(settings.outputRes, workingFolder));
    for (const QStringList &libraries : settings.librariesBelow) {
        for (const QString &library : libraries) {
            // The slash that overlap adds keeps siblings apart: /a/res clashes with /a/res/gen,
            // either way round, but not with /a/res2.
            if (overlap(output, realPathOf(library)))
                throw UsageError(QStringLiteral("the output res folder %1 and the library's res folder %2 overlap: the variant's files go to "
                                                "a folder of their own, which its run owns")
                                     .arg(settings.outputRes, QDir::toNativeSeparators(library)));
        }
    }
    for (const QString &source : sources) {
        const QString res = absolutePathOf(source, workingFolder);
        // isDir is false for a plain file and for a missing path alike, so exists picks the
        // message.
        if (!QFileInfo(res).isDir())
            throw Failure(QFileInfo::exists(res) ? QStringLiteral("%1 is not a folder: a variant is read from its res folders").arg(source)
                                                 : QStringLiteral("%1: no such folder").arg(source));
        if (overlap(output, realPathOf(res)))
            throw UsageError(QStringLiteral("the output res folder %1 and the res folder %2 overlap: the variant's files go to a folder "
                                            "of their own, which its run owns")
                                 .arg(settings.outputRes, source));
    }
}

void checkOutputRes(const QString &outputRes)
{
    // cleanPath drops a trailing slash; without it, "out/values/" would have an empty file name
    // and pass.
    const QString name = QFileInfo(QDir::cleanPath(outputRes)).fileName();
    if (name == u"values" || name.startsWith(u"values-"))
        throw UsageError(QStringLiteral("the output res folder %1 is a values folder, and Android reads no values folders "
                                        "inside one: name the res folder that holds it")
                             .arg(outputRes));
}
