/*
 * Turns what a person named (folders, files, a settings file) into the lists of sources and the
 * settings of one run. The app's request comes first: it picks and reads the settings file, then
 * expands what was given, or else the settings' res, or else the project around the working
 * folder. The generation's request builds on it, since its options fall back on the project
 * settings just read; it then adds overlays and libraries and checks that the options fit
 * together. Paths are made absolute for looking at the disk and relative to the working folder for
 * showing.
 */
#include "project/GenerationRequest.h"

#include "base/Failure.h"
#include "project/AppFolders.h"

#include <QDir>
#include <QFileInfo>

AppRequest appRequestOf(const AppRequestInput &input)
{
    const QDir here(input.workingFolder);
    const auto absolute = [&](const QString &path) { return QDir::cleanPath(here.absoluteFilePath(path)); };
    const auto shownPath = [&](const QString &path) { return here.relativeFilePath(path); };
    AppRequest request;
    if (input.config) {
        request.settingsFile = absolute(*input.config);
    } else {
        // The first entry alone decides where the search starts: a folder itself, or the parent of
        // anything that is not an existing folder, so app/res/values/dimens.xml starts in
        // app/res/values.
        const QString first = input.given.isEmpty() ? input.workingFolder : absolute(input.given.front());
        request.settingsFile = findSettingsFile(QFileInfo(first).isDir() ? first : QFileInfo(first).path(), &request.warnings, input.workingFolder);
    }
    if (request.settingsFile) {
        request.project = readSettings(*request.settingsFile, input.workingFolder);
        request.notes << QStringLiteral("settings from %1").arg(QDir::toNativeSeparators(request.project.file));
    }
    // Returns before any expansion or sorting into files, as the order of a variant's folders is
    // their priority.
    if (input.asGiven) {
        request.folders = input.given;
        return request;
    }
    // Emptying the list here is what sends the code on to the settings' res below.
    const QStringList given = input.unlessTheSettingsNameRes && !request.project.res.isEmpty() ? QStringList() : input.given;
    for (const QString &source : given) {
        const QFileInfo info(absolute(source));
        // A missing path counts as a folder unless it ends in .xml, so a mistyped folder reaches
        // the folder lookup and not the list of files.
        if (info.isDir() || (!info.exists() && !source.endsWith(u".xml"))) {
            const QStringList found = input.noneIsAnError ? resFoldersGiven(info.filePath(), source, &request.notes)
                                                          : resFoldersIn(info.filePath(), &request.notes);
            for (const QString &res : found)
                request.folders << (QFileInfo(source).isRelative() ? shownPath(res) : res);
        } else {
            request.files << source;
        }
    }
    if (given.isEmpty()) {
        for (const QString &res : request.project.res) {
            for (const QString &found : resFoldersGiven(res, shownPath(res), &request.notes))
                request.folders << shownPath(found);
        }
    }
    // Files given alone also keep the project from being searched, because given is then not
    // empty.
    if (given.isEmpty() && request.project.res.isEmpty()) {
        for (const QString &res : resFoldersIn(projectRootOf(input.workingFolder), &request.notes))
            request.folders << shownPath(res);
    }
    return request;
}

GenerationRequest generationRequestOf(const AppRequestInput &input, const OptionValues &given, const QStringList &libraries)
{
    const QDir here(input.workingFolder);
    const auto absolute = [&](const QString &path) { return QDir::cleanPath(here.absoluteFilePath(path)); };
    const auto shownPath = [&](const QString &path) { return here.relativeFilePath(path); };
    GenerationRequest request;
    request.app = appRequestOf(input);
    request.settings = generationSettingsOf(request.app.project, given, input.workingFolder);
    GenerationSettings &settings = request.settings;
    QStringList folders = request.app.folders;
    // Copied before the overlays are appended to folders, which keeps resFolders free of them.
    for (const QString &folder : folders)
        request.resFolders << absolute(folder);
    // The source sets that builds overlay on the res folders found get
    // their own files, so that their values keep winning in their builds,
    // and so does a module over the library modules among them; not where
    // the files go to another res folder, which takes one alone.
    if (settings.outputRes.isEmpty() && !settings.variant) {
        settings.overlaidOn = overlaysOf(request.resFolders);
        settings.librariesBelow = librariesOf(request.resFolders);
        for (const QString &overlay : overlaysNotAmong(request.resFolders, settings.overlaidOn))
            folders << shownPath(overlay);
    }
    // Folders go before files, so the front is a res folder whenever there is one.
    request.sources = folders + request.app.files;
    // Has to come before the libraries are handled: they require a variant, so this check
    // guarantees that sources.front() below exists.
    if (settings.variant && request.sources.isEmpty())
        throw UsageError(QStringLiteral("--variant takes the res folders of the variant, lowest priority first"));
    if (!libraries.isEmpty() && !settings.variant)
        throw UsageError(QStringLiteral("--library-res names a library of a build variant: give it with --variant (a run over the "
                                        "project finds the library modules itself)"));
    if (!libraries.isEmpty()) {
        QStringList below;
        for (const QString &folder : libraries) {
            if (!QFileInfo(absolute(folder)).isDir())
                throw UsageError(QStringLiteral("--library-res %1: no such folder").arg(folder));
            below << absolute(folder);
        }
        // The libraries go below the variant's first folder, its lowest in priority. The map was
        // not filled above, as that step is skipped for a variant.
        settings.librariesBelow.insert(absolute(request.sources.front()), below);
    }
    // With noneIsAnError false the request goes back with no sources, and the caller has to deal
    // with that.
    if (request.sources.isEmpty() && input.noneIsAnError)
        throw UsageError(request.app.settingsFile
                             ? QStringLiteral("give at least one RES folder, here or as res = [...] in %1").arg(request.app.project.file)
                             : QStringLiteral("give at least one RES folder, or a dimenscale.toml with res = [...]"));
    return request;
}
