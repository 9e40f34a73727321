/*
 * Counts the sizes that Kotlin sources write as literals, to explain a run that found no dimension
 * resource. The res folders lead to their modules, and each module's java and kotlin folders are
 * searched in all its source sets. The note about nothing to scale uses the totals, while the
 * single places are collected on request.
 */
#include "project/KotlinSizes.h"

#include "generation/PlanNotes.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

namespace {

// The module of a source set's res folder (MODULE/src/SET/res), or nothing.
QString moduleOf(const QString &res)
{
    // From app/src/main/res this goes up to app/src/main, then to app/src, whose name must be src,
    // and ends at app. A res folder in another layout gives an empty string and is passed over by
    // the caller.
    const QDir sourceSet = QFileInfo(res).dir();
    QDir src = sourceSet;
    if (!src.cdUp() || src.dirName() != u"src")
        return {};
    src.cdUp();
    return src.absolutePath();
}

} // namespace

KotlinSizes kotlinSizesOf(const QStringList &resFolders, bool keepEach)
{
    // A size as Compose writes it: 16.dp, 0.5.dp, 14.sp (not a member: foo16.dp).
    static const QRegularExpression literal(QStringLiteral("(?<![\\w.])\\d+(\\.\\d+)?\\.(dp|sp)\\b"));
    KotlinSizes sizes;
    QSet<QString> modules;
    for (const QString &res : resFolders) {
        const QString module = moduleOf(res);
        // src/main/res and src/debug/res share a module, whose source sets are all read the first
        // time; a second pass would count its sizes twice.
        if (module.isEmpty() || modules.contains(module))
            continue;
        modules.insert(module);
        for (const QString &set : QDir(module + QStringLiteral("/src")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            for (const char *language : {"java", "kotlin"}) {
                QDirIterator files(QStringLiteral("%1/src/%2/%3").arg(module, set, QLatin1String(language)), {QStringLiteral("*.kt")}, QDir::Files,
                                   QDirIterator::Subdirectories);
                while (files.hasNext()) {
                    QFile file(files.next());
                    // A file that cannot be opened is left out of the counts without a message.
                    if (!file.open(QIODevice::ReadOnly))
                        continue;
                    const QString text = QString::fromUtf8(file.readAll());
                    qsizetype found = 0;
                    for (auto match = literal.globalMatch(text); match.hasNext();) {
                        const QRegularExpressionMatch size = match.next();
                        ++found;
                        // The line is the number of line ends before the match plus one. This
                        // counts from the top of the file for each match, work that is done just
                        // when the places are wanted.
                        if (keepEach)
                            sizes.each.push_back({size.captured(), file.fileName(), int(QStringView(text).left(size.capturedStart()).count(u'\n')) + 1});
                    }
                    sizes.literals += found;
                    // Counts files that hold at least one literal, not all files read.
                    sizes.files += found > 0 ? 1 : 0;
                }
            }
        }
    }
    return sizes;
}

QString nothingToScaleNote(const QStringList &resFolders, const QString &shownFrom)
{
    QStringList shown;
    for (const QString &res : resFolders)
        shown << QDir::toNativeSeparators(QDir(shownFrom).relativeFilePath(res));
    // Many res folders are counted: the note stays a line a person reads.
    const QString folders = shown.size() > 3 ? noteWords("the %1 res folders read").arg(shown.size()) : shown.join(QStringLiteral(", "));
    // No res folder at all means that single files were read, so the sentence speaks of files
    // instead of naming folders.
    const QString read = shown.isEmpty() ? noteWords("the files read hold no dimension resource (<dimen>), so there is nothing to scale")
                                         : noteWords("the values folders of %1 hold no dimension resource (<dimen>), so there is nothing to scale")
                                               .arg(folders);
    const KotlinSizes kotlin = kotlinSizesOf(resFolders);
    // Without literals the Kotlin half is dropped, so the note never speaks of 0 sizes.
    if (kotlin.literals == 0)
        return read;
    return read + noteWords("; the app's Kotlin code writes %1 sizes as literals (16.dp, 14.sp, in %2 files; extract --kotlin lists "
                            "them): Compose sizes in code, which dimenscale does not rewrite; a size it should scale goes in "
                            "values/dimens.xml, read with dimensionResource()")
                      .arg(kotlin.literals)
                      .arg(kotlin.files);
}
