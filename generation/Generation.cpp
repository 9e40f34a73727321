/*
 * Turns base files into one file for each smallest width, in two stages. planGeneration() checks
 * and reads the bases, makes all bytes in memory and compares them with what is on disk, without
 * writing. writeGeneration() then saves what is missing or different, trusting the states in the
 * plan rather than comparing again. An error in a base therefore stops the run before anything is
 * written. Stale files are only listed here; the writing does not touch them.
 */
#include "Generation.h"

#include "FileSave.h"
#include "Failure.h"
#include "SmallestWidthFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

namespace {

// Where a base stands: res/<folder>/<name>.
struct BaseLocation {
    QString res;
    QString folder;
    QString name;
};

// For app/res/values-land/dimens.xml this gives app/res, values-land and dimens.xml. An output res
// folder replaces only the first part.
BaseLocation locationOf(const QString &base, const QString &outputRes)
{
    const QFileInfo file(base);
    const QFileInfo folder(file.path());
    return {outputRes.isEmpty() ? folder.path() : outputRes, folder.fileName(), file.fileName()};
}

QString pathIn(const QString &res, const QString &folder, const QString &name)
{
    // Cleaning gives one spelling to each path, so that duplicates in the stale list compare
    // equal.
    return QDir::cleanPath(res + u'/' + folder + u'/' + name);
}

// What stands at path now; nothing if nothing does. A file that cannot be
// read is an error: taking it for missing would write over it unseen.
std::optional<QByteArray> contentOf(const QString &path)
{
    if (!QFileInfo::exists(path))
        return std::nullopt;
    QFile file(path);
    // The folder test comes first so that the message can name that reason instead of relying on
    // the error of a failed open.
    if (QFileInfo(path).isDir() || !file.open(QIODevice::ReadOnly))
        throw Failure(QStringLiteral("Cannot read \"%1\": %2")
                          .arg(path, QFileInfo(path).isDir() ? QStringLiteral("it is a folder") : file.errorString()));
    return file.readAll();
}

GeneratedFile plannedFile(QString path, QByteArray bytes)
{
    const std::optional<QByteArray> now = contentOf(path);
    // Compared byte for byte, and before path and bytes are moved into the result below.
    const GeneratedFile::State state = !now ? GeneratedFile::State::missing
                                       : *now == bytes ? GeneratedFile::State::unchanged
                                                       : GeneratedFile::State::different;
    return {std::move(path), std::move(bytes), state, now && !isGeneratedFile(*now)};
}

QStringList staleFiles(const BaseLocation &location, const QList<int> &widths)
{
    QStringList stale;
    // Sorted by name, so the list comes out in the same order on each run. A res folder that does
    // not exist yet gives no folders.
    const QStringList folders = QDir(location.res).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString &folder : folders) {
        const std::optional<SmallestWidthOf> split = splitSmallestWidth(folder);
        // With widths 360 and 400, values-sw411dp is a candidate for the base folder values, but
        // values-land-sw411dp is not, as its base folder differs.
        if (!split || split->baseFolder != location.folder || widths.contains(split->width))
            continue;
        const QString path = pathIn(location.res, folder, location.name);
        // Only files that carry the marker are listed; one without it is left out of the list even
        // at an unused width.
        if (const std::optional<QByteArray> content = contentOf(path); content && isGeneratedFile(*content))
            stale << path;
    }
    return stale;
}

} // namespace

void checkBaseLocation(const QString &base)
{
    const BaseLocation location = locationOf(base, {});
    // Called for its check of the folder name alone: the result is dropped, and the width is just
    // a placeholder.
    smallestWidthFolder(location.folder, 1);
    // Android's rule for resource file names; it also keeps "--" out of the generated comment.
    static const QRegularExpression resourceName(QStringLiteral("^[a-z0-9_]+\\.xml$"));
    if (!resourceName.match(location.name).hasMatch())
        throw Failure(QStringLiteral("%1 is not the name of an Android resource file (a-z, 0-9 and _, then .xml)").arg(location.name));
}

QList<int> defaultSmallestWidths()
{
    return {320, 360, 384, 392, 400, 411, 432, 480, 533, 600, 640, 720, 768, 800, 840, 960, 1024, 1280};
}

GenerationPlan planGeneration(const QStringList &bases, const GenerationSettings &settings)
{
    GenerationPlan plan;
    QSet<QString> planned;
    for (const QString &base : bases) {
        checkBaseLocation(base);
        const BaseLocation location = locationOf(base, settings.outputRes);
        QStringList folders;
        // Worked out before the base is read, and in the order of the widths, because the loop
        // below pairs both lists by index.
        for (const int width : settings.widths)
            folders << smallestWidthFolder(location.folder, width);
        // Parsed once for all widths; it names the file by folder and name in messages and in the
        // generated content.
        BaseFile file(base, location.folder + u'/' + location.name, settings.scaling);
        for (qsizetype i = 0; i < settings.widths.size(); ++i) {
            const QString path = pathIn(location.res, folders[i], location.name);
            // The absolute path makes a relative and an absolute spelling of one file collide.
            // Links are not resolved for this. A width listed twice ends here too, with the same
            // message.
            if (const QString key = QFileInfo(path).absoluteFilePath(); !planned.contains(key))
                planned.insert(key);
            else
                throw Failure(QStringLiteral("%1 would be generated from two bases").arg(path));
            plan.files.push_back(plannedFile(path, file.generatedFor(settings.widths[i])));
        }
        plan.stale << staleFiles(location, settings.widths);
    }
    // With no widths nothing is planned, so a base given twice passes the check above and lists
    // its stale files twice.
    plan.stale.removeDuplicates();
    return plan;
}

void writeGeneration(const GenerationPlan &plan, const std::function<void(const GeneratedFile &, bool written)> &done)
{
    QStringList replaced;
    for (const GeneratedFile &file : plan.files) {
        // Left alone, time stamp and all, so that the build does not redo its work.
        if (file.state == GeneratedFile::State::unchanged) {
            done(file, false);
            continue;
        }
        try {
            // mkpath() also succeeds when the folder is already there.
            if (!QDir().mkpath(QFileInfo(file.path).path()))
                throw Failure(QStringLiteral("Cannot create the folder \"%1\"").arg(QFileInfo(file.path).path()));
            xml::saveFile(file.path, [&](QIODevice &device) { device.write(file.bytes); });
        } catch (const Failure &failure) {
            // The first failure ends the run and nothing is rolled back, so the message lists the
            // files that have already changed.
            throw Failure(replaced.isEmpty()
                              ? QStringLiteral("%1; no file was replaced").arg(failure.message())
                              : QStringLiteral("%1; already replaced, each whole: %2").arg(failure.message(), replaced.join(QStringLiteral(", "))));
        }
        // Newly created files are recorded as well. done() is called outside the try block, so an
        // exception it throws passes on without this list.
        replaced << file.path;
        done(file, true);
    }
}
