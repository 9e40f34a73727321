/*
 * Puts the two Gradle scripts bundled with the program into an Android project, or with --check
 * tells whether they are there as bundled. runGradleSetup compares each script with the project's
 * copy and collects what differs; a foreign file, a link out of the project or an edit stops it
 * before the first write. Only when both scripts have passed does it make the folder and save
 * them. Afterwards buildFilesOf and holdsADimension read the project for notes on what is still to
 * do, which leave the exit status alone. Usage errors are thrown to the caller, while a Failure is
 * printed and returned as failed.
 */
#include "base/Failure.h"
#include "cli/Commands.h"
#include "cli/Terminal.h"
#include "project/AppFolders.h"
#include "project/GradleSettings.h"
#include "xml/ExistingFile.h"
#include "xml/FileSave.h"

#include <QCommandLineParser>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <optional>

const char *const gradleSetupUsage = "gradle-setup [--check] [--replace-edited] [--quiet] [PROJECT]";

namespace {

// Where an app keeps the Gradle files, below its root, as the wrapper keeps gradle/wrapper/.
const QString scriptsFolder = QStringLiteral("gradle/dimenscale");
// A name serves twice, below :/gradle/ in the program and below scriptsFolder in the project, so
// it must be the same in both places.
const QStringList scriptNames{QStringLiteral("dimenscale.gradle"), QStringLiteral("dimenscale-variant-api.gradle")};
// Every version of the files starts so; a file there that does not is someone else's.
const QByteArray scriptsStart = "// dimenscale in an Android build.";
// The second script opens with other words than the first. A file passes as one of dimenscale's
// with either start, whichever of the two names it has.
const QByteArray variantScriptStart = "// The tasks of dimenscale.gradle";

// The SHA-256 of the files as earlier builds of dimenscale wrote them: one
// of those is updated in silence, any other content is an edit of a person's.
const QStringList earlierVersions{
    QStringLiteral("31fa39e40e422d73786fbe279bd22d0a6b9ae811b3470002a6ae95a361ec3c78"),
    QStringLiteral("62684bf2f788651b0b6ed064dacb6bb3458c0699373258616c1fc564fedb9096"),
    QStringLiteral("277b8a5e97db3b46b63ceef53f65f8abd248245ada86a65f2577b44ed373d4ec"),
    QStringLiteral("d641c5f4d69cfc1efddba585ffeab02eaf617abe7ada613c14f75550d8c5d0df"),
};

bool isAnEarlierVersion(const QByteArray &content)
{
    // The hash covers the exact bytes, so a single changed character or line ending makes the
    // content count as edited. toHex writes small letters and the comparison minds case, so new
    // entries of the list must be in small letters too. When the bundled scripts change, the hash
    // of the content they replace belongs in the list, or untouched copies of it would be taken
    // for edited ones.
    return earlierVersions.contains(QString::fromLatin1(QCryptographicHash::hash(content, QCryptographicHash::Sha256).toHex()));
}

// A file, or the folder of the files, that is a link leading out of the
// project: written through, it would change a copy that other projects share.
std::optional<QString> linkOutOf(const QString &root, const QString &path)
{
    // The root is resolved as well, since the targets below are: a project reached through a link
    // would otherwise seem to lie elsewhere than its own files.
    const QString canonicalRoot = QFileInfo(root).canonicalFilePath();
    // The folder comes before the file, so when the folder is the link, it is the folder that the
    // message names.
    for (const QString &place : {QFileInfo(path).path(), path}) {
        const QFileInfo info(place);
        if (!info.isSymLink())
            continue;
        // canonicalFilePath is empty for a link whose target does not exist; the target as written
        // in the link then decides.
        const QString target = info.canonicalFilePath().isEmpty() ? info.symLinkTarget() : info.canonicalFilePath();
        // The slash keeps a neighbour with a longer name out: for the root /work/app, the target
        // /work/app2/x starts with "/work/app" but not with "/work/app/".
        if (target != canonicalRoot && !target.startsWith(canonicalRoot + u'/'))
            return place;
    }
    return std::nullopt;
}

QByteArray bundled(const QString &name)
{
    // The ":/" prefix reads from the resources compiled into the program. Opened without the text
    // flag, the file comes as its exact bytes, which the comparison with the project's copy needs.
    QFile file(QStringLiteral(":/gradle/") + name);
    if (!file.open(QIODevice::ReadOnly))
        throw Failure(QStringLiteral("this dimenscale-cli was built without its Gradle files"));
    return file.readAll();
}

// Whether a build file of the project applies the committed script, and
// the modules' build files that still apply it from a machine's folder.
struct BuildFiles {
    bool applied = false;
    QStringList machinePaths;
};

// What Gradle runs of a build file: a line in a comment applies nothing.
std::optional<QString> codeOf(const QString &path)
{
    // An empty path gives nothing without a read, so callers can pass on what moduleBuildFileOf
    // returns and test only the optional.
    const std::optional<QByteArray> text = path.isEmpty() ? std::nullopt : existingContent(path, QDir::toNativeSeparators(path));
    return text ? std::optional(gradleCodeOf(QString::fromUtf8(*text))) : std::nullopt;
}

BuildFiles buildFilesOf(const QString &root)
{
    BuildFiles found;
    // Both names are read, and applied stays true once one of them names the script.
    for (const QString &name : {QStringLiteral("build.gradle"), QStringLiteral("build.gradle.kts")}) {
        const std::optional<QString> code = codeOf(QDir(root).filePath(name));
        found.applied = found.applied || (code && code->contains(u"gradle/dimenscale/dimenscale.gradle"));
    }
    for (const SourceSetRes &set : sourceSetsBelow(root)) {
        // The build file belongs to the module, so its main source set is enough to reach it.
        if (set.sourceSet != u"main")
            continue;
        const QString buildFile = moduleBuildFileOf(set.res);
        const std::optional<QString> code = codeOf(buildFile);
        // Neither path contains the other, so the second test matters for a build file that names
        // both: it does not count as applying the committed script, and it is listed below for its
        // machine path.
        found.applied = found.applied || (code && code->contains(u"gradle/dimenscale/dimenscale.gradle") && !code->contains(u"share/dimenscale/gradle/dimenscale.gradle"));
        if (code && code->contains(u"share/dimenscale/gradle/dimenscale.gradle"))
            found.machinePaths << buildFile;
    }
    // Several res folders may lead to the same build file, which should get one note.
    found.machinePaths.removeDuplicates();
    return found;
}

// Whether a values file of the modules' main res folders holds a dimension:
// none, and the Gradle tasks have nothing to scale (a Compose app's sizes are code).
bool holdsADimension(const QString &root)
{
    // Each source set returned is searched, without the filter for main that buildFilesOf has, and
    // the first match ends the search.
    for (const SourceSetRes &set : sourceSetsBelow(root)) {
        for (const QString &folder : QDir(set.res).entryList({QStringLiteral("values*")}, QDir::Dirs | QDir::NoDotAndDotDot)) {
            for (const QString &name : QDir(set.res + u'/' + folder).entryList({QStringLiteral("*.xml")}, QDir::Files)) {
                const QString path = set.res + u'/' + folder + u'/' + name;
                const std::optional<QByteArray> text = existingContent(path, QDir::toNativeSeparators(path));
                // A plain search of the bytes, without parsing the XML: it finds <dimen name="x">
                // as well as an item with type="dimen" in either kind of quotes. A dimension
                // inside a comment counts too, which is enough here, as the answer only decides
                // whether a note is printed.
                if (text && (text->contains("<dimen") || text->contains("type=\"dimen\"") || text->contains("type='dimen'")))
                    return true;
            }
        }
    }
    return false;
}

} // namespace

int runGradleSetup(const QStringList &commandLine, const QString &workingFolder, Terminal &terminal)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Writes, or updates, the Gradle files an app commits so that every machine of a team builds with dimenscale: "
        "PROJECT/gradle/dimenscale/dimenscale.gradle and dimenscale-variant-api.gradle, as this dimenscale-cli has them. "
        "They name no path of a machine and pin this version: each machine's dimenscale-cli is found there "
        "(dimenscale.cli in local.properties or ~/.gradle/gradle.properties, DIMENSCALE_CLI, the PATH, the folders the "
        "installers use), and one of another minor version fails the dimenscale tasks with what to do. "
        "One line in the build.gradle at the project's root applies them to every Android module:\n\n"
        "  apply from: 'gradle/dimenscale/dimenscale.gradle'\n\n"
        "Files at that place that dimenscale did not write are never replaced, nor are its files edited by hand "
        "unless --replace-edited says so, nor written through a link that leads out of the project.\n\n"
        "Exit status: 0 done (with --check: the files are as this version writes them), 1 an error (with --check: "
        "files to write), 2 a usage error."));
    const QCommandLineOption check(QStringLiteral("check"), QStringLiteral("Write nothing; exit 1 if a file is missing or different."));
    const QCommandLineOption quiet(QStringList{QStringLiteral("q"), QStringLiteral("quiet")}, QStringLiteral("Print errors only."));
    const QCommandLineOption replaceEdited(QStringLiteral("replace-edited"),
                                           QStringLiteral("Replace the files of dimenscale edited by hand too, the edits lost."));
    parser.addOptions({check, replaceEdited, quiet});
    parser.addPositionalArgument(QStringLiteral("PROJECT"),
                                 QStringLiteral("The Android project's root folder (default: the project around this folder)."),
                                 QStringLiteral("[PROJECT]"));
    const QCommandLineOption help = parser.addHelpOption();
    if (!parser.parse(commandLine))
        throw UsageError(parser.errorText());
    if (parser.isSet(help)) {
        terminal.showHelp(parser, gradleSetupUsage);
        return success;
    }
    // Thrown outside the try below, like the parser's error, so it reaches the caller as a usage
    // error and not as a printed failure.
    if (parser.positionalArguments().size() > 1)
        throw UsageError(QStringLiteral("give one PROJECT folder"));
    const QDir here(workingFolder);
    // value(0) gives an empty string when no folder was named, and that emptiness then stands for
    // "look for the project around this folder".
    const QString given = parser.positionalArguments().value(0);
    // A folder given is resolved against workingFolder, not the current folder of the process: app
    // in /work gives /work/app.
    const QString root = given.isEmpty() ? projectRootOf(workingFolder) : QDir::cleanPath(here.absoluteFilePath(given));
    // Paths are printed the way the user gave the folder. From /work, the argument app shows
    // app/gradle/dimenscale, while /work/app shows the whole path; with no argument they are
    // relative too.
    const auto shown = [&](const QString &path) {
        return QDir::toNativeSeparators(given.isEmpty() || QFileInfo(given).isRelative() ? here.relativeFilePath(path) : path);
    };
    try {
        if (!QFileInfo(root).isDir())
            throw Failure(QStringLiteral("%1 is not a folder").arg(shown(root)));
        // One of the two files is enough. The test keeps the scripts out of a module's folder
        // given by mistake for the project's root.
        if (!QFileInfo::exists(QDir(root).filePath(QStringLiteral("settings.gradle"))) &&
            !QFileInfo::exists(QDir(root).filePath(QStringLiteral("settings.gradle.kts"))))
            throw Failure(QStringLiteral("%1 holds no settings.gradle: give the Android project's root folder").arg(shown(root)));
        // Every file is looked at before any is written.
        std::vector<xml::FileToSave> saves;
        // contents runs parallel to toWrite, one entry for each path, so the two must be extended
        // together; edited holds those of the paths that a person changed.
        std::vector<QByteArray> contents;
        QStringList toWrite;
        QStringList edited;
        for (const QString &name : scriptNames) {
            const QString path = QDir(root).filePath(scriptsFolder + u'/' + name);
            const QByteArray wanted = bundled(name);
            const std::optional<QByteArray> now = existingContent(path, shown(path));
            // A missing file never equals the wanted bytes. A current file is passed over before
            // the tests below, so it is not refused for lying behind a link, and its hash need not
            // be among the earlier versions.
            if (now == wanted)
                continue;
            // Neither --replace-edited nor --check lifts this refusal: without a known start, the
            // file is not dimenscale's to replace.
            if (now && !now->startsWith(scriptsStart) && !now->startsWith(variantScriptStart))
                throw Failure(QStringLiteral("%1 is not a file of dimenscale: move it away; nothing was written").arg(shown(path)));
            // Asked for a missing file too, since the folder alone may be the link through which
            // it would be created.
            if (const std::optional<QString> link = linkOutOf(root, path))
                throw Failure(QStringLiteral("%1 is a link to %2, outside the project: writing through it would change the files of every "
                                             "project that shares them; make it a file of the project's own; nothing was written")
                                  .arg(shown(*link), QDir::toNativeSeparators(QFileInfo(*link).symLinkTarget())));
            // --check is let through because it writes nothing and reports the edit as a line of
            // its own below.
            if (now && !isAnEarlierVersion(*now) && !parser.isSet(replaceEdited) && !parser.isSet(check))
                throw Failure(QStringLiteral("%1 was edited by hand since dimenscale wrote it: the edits would be lost; replace it "
                                             "with: dimenscale-cli gradle-setup --replace-edited%2; nothing was written")
                                  .arg(shown(path), given.isEmpty() ? QString() : u' ' + shellQuoted(given)));
            // Reached for an edited file only with --check or --replace-edited; the list is read
            // only by the report of --check.
            if (now && !isAnEarlierVersion(*now))
                edited << path;
            toWrite << path;
            contents.push_back(wanted);
        }
        if (parser.isSet(check)) {
            // What exists but is not edited is an earlier version, shown as different. With
            // --check and nothing to write, the run goes on to the notes and succeeds.
            for (const QString &path : toWrite)
                terminal.printError(QStringLiteral("%1: %2").arg(edited.contains(path) ? u"edited by hand" : QFileInfo::exists(path) ? u"different" : u"missing",
                                                                 shown(path)));
            if (!toWrite.isEmpty()) {
                terminal.printError(QStringLiteral("the Gradle files are not those of dimenscale-cli %1; write them with: dimenscale-cli gradle-setup%2")
                                        .arg(QStringLiteral(DIMENSCALE_VERSION), given.isEmpty() ? QString() : u' ' + shellQuoted(given)));
                return failed;
            }
        } else if (!toWrite.isEmpty()) {
            // mkpath makes the missing parents as well and succeeds when the folder is already
            // there.
            if (!QDir().mkpath(QDir(root).filePath(scriptsFolder)))
                throw Failure(QStringLiteral("Cannot make the folder \"%1\"").arg(shown(QDir(root).filePath(scriptsFolder))));
            // Each function holds its own copy of the bytes, so a save does not depend on contents
            // staying in place.
            for (size_t i = 0; i < contents.size(); ++i)
                saves.push_back({toWrite[qsizetype(i)], [bytes = contents[i]](QIODevice &device) { device.write(bytes); }});
            // The index that comes back is used to look up toWrite, so saves has to keep its
            // order.
            xml::saveFiles(saves, [&](size_t i) {
                if (!parser.isSet(quiet))
                    terminal.printLine(QStringLiteral("wrote %1").arg(shown(toWrite[qsizetype(i)])));
            });
        }
        // Quiet ends here, before the build files and res folders are read, as these serve only
        // the lines below.
        if (parser.isSet(quiet))
            return success;
        if (toWrite.isEmpty())
            terminal.printLine(QStringLiteral("the Gradle files in %1 are those of dimenscale-cli %2").arg(shown(QDir(root).filePath(scriptsFolder)),
                                                                                                        QStringLiteral(DIMENSCALE_VERSION)));
        const BuildFiles buildFiles = buildFilesOf(root);
        // In the language of the root's build file: Kotlin's where it has only that.
        const bool kotlin = !QFileInfo::exists(QDir(root).filePath(QStringLiteral("build.gradle"))) &&
                            QFileInfo::exists(QDir(root).filePath(QStringLiteral("build.gradle.kts")));
        // applied is also true when a module's own build file applies the script, so a project set
        // up module by module gets no note.
        if (!buildFiles.applied)
            terminal.printError(QStringLiteral("note: to apply them to every Android module, add to %1: %2")
                                    .arg(shown(QDir(root).filePath(kotlin ? QStringLiteral("build.gradle.kts") : QStringLiteral("build.gradle"))),
                                         kotlin ? QStringLiteral("apply(from = \"gradle/dimenscale/dimenscale.gradle\")")
                                                : QStringLiteral("apply from: 'gradle/dimenscale/dimenscale.gradle'")));
        for (const QString &file : buildFiles.machinePaths)
            terminal.printError(QStringLiteral("note: %1 applies dimenscale.gradle from a folder of this machine: remove that line").arg(shown(file)));
        if (!holdsADimension(root))
            terminal.printError(QStringLiteral("note: the app's res folders hold no dimension resource (<dimen>), so its dimenscale tasks have "
                                               "nothing to scale; dimenscale-cli extract --kotlin lists the sizes its Kotlin code writes"));
        // The notes above went through printError, but the scripts are in place, so the status is
        // success with --check as well.
        return success;
    } catch (const Failure &failure) {
        terminal.printError(failure.message());
        return failed;
    }
}
