/*
 * Builds the app's state from a folder through the generation's request, then works out from that
 * state and the disk which paths to watch, which res folders to clean and what to save.
 * appSessionOf() comes first; the other functions take its result and leave it unchanged. They
 * resolve each source against app.folder, and an absolute source passes through as it is.
 */
#include "generate-window/AppSession.h"

#include "base/Failure.h"
#include "project/GenerationRequest.h"
#include "xml/ExistingFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

AppSession appSessionOf(const QString &folder)
{
    // Spaces around the path are dropped for the lookup only; the messages quote the text as
    // given.
    const QFileInfo info(folder.trimmed());
    if (!info.exists())
        throw Failure(QCoreApplication::translate("GenerateWindow", "\"%1\" does not exist").arg(folder));
    if (!info.isDir())
        throw Failure(QCoreApplication::translate("GenerateWindow", "\"%1\" is not a folder").arg(folder));
    AppSession app;
    app.folder = QDir::cleanPath(info.absoluteFilePath());
    // The folder opened stands for its res folders, as one given to the
    // command line does, unless the settings name them.
    AppRequestInput input{{QStringLiteral(".")}, std::nullopt, app.folder};
    input.noneIsAnError = false;
    input.unlessTheSettingsNameRes = true;
    const GenerationRequest request = generationRequestOf(input, {});
    app.settingsFile = request.app.settingsFile;
    app.settingsBytes = app.settingsFile ? existingContent(*app.settingsFile, *app.settingsFile) : std::nullopt;
    app.project = request.app.project;
    // Taken from what the file says, not from the sources, which also hold folders merely found;
    // settingsToWriteOf() relies on the difference.
    app.settingsNameRes = !app.project.res.isEmpty();
    app.sources = request.sources;
    app.settings = request.settings;
    app.extractRes = request.resFolders;
    app.extractionRules = extractionRules(app.project.keepValues, app.project.keepAttributes, app.project.nameForm, app.project.drawableSizes);
    return app;
}

QStringList pathsToWatchOf(const AppSession &app)
{
    QStringList paths;
    for (const QString &source : app.sources) {
        const QDir res(QDir(app.folder).absoluteFilePath(source));
        if (!QFileInfo(res.path()).isDir())
            continue;
        paths << res.path();
        for (const QString &folder : res.entryList({QStringLiteral("values*"), QStringLiteral("layout*"), QStringLiteral("drawable*")},
                                                   QDir::Dirs | QDir::NoDotAndDotDot)) {
            // So values-sw600dp and layout-sw600dp are left out, while values-night is kept.
            if (folder.contains(QStringLiteral("-sw")))
                continue;
            paths << res.filePath(folder);
            if (!folder.startsWith(u"values"))
                continue;
            for (const QString &file : QDir(res.filePath(folder)).entryList({QStringLiteral("*.xml")}, QDir::Files))
                paths << res.filePath(folder + u'/' + file);
        }
    }
    return paths;
}

QStringList resToCleanOf(const AppSession &app)
{
    QStringList res;
    for (const QString &source : app.sources)
        res << QDir::cleanPath(QDir(app.folder).absoluteFilePath(source));
    const QString output = QDir::cleanPath(QDir(app.folder).absoluteFilePath(app.settings.outputRes));
    // An empty setting resolves to app.folder itself, which is a folder, so without the first test
    // the whole app would be listed as a res folder.
    if (!app.settings.outputRes.isEmpty() && QFileInfo(output).isDir())
        res << output;
    return res;
}

SettingsToWrite settingsToWriteOf(const AppSession &app)
{
    SettingsToWrite write{app.settingsFile.value_or(QDir(app.folder).filePath(QString::fromLatin1(settingsFileName))), std::nullopt};
    // Paths are rebased from app.folder to the file's folder: with the file in /work and the app
    // in /work/app, src/main/res becomes app/src/main/res.
    if (!app.settingsNameRes) {
        write.res = QStringList();
        for (const QString &source : app.sources)
            write.res->append(QFileInfo(write.file).absoluteDir().relativeFilePath(QDir(app.folder).absoluteFilePath(source)));
    }
    return write;
}
