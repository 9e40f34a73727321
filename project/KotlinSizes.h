#pragma once

#include <QString>
#include <QStringList>

#include <vector>

// The sizes an app writes in its Kotlin code (Compose's 16.dp, 14.sp), which
// no dimension resource holds and so nothing scales: counted in the .kt files
// of the source sets of the modules whose res folders are given
// (MODULE/src/SET/res: MODULE/src/*/java and kotlin), build output and
// hidden folders passed over.
// A size written in Kotlin: its text (16.dp), the file (absolute) and its line.
struct KotlinLiteral {
    QString text;
    QString file;
    int line;
};
struct KotlinSizes {
    qsizetype literals = 0;
    qsizetype files = 0;
    // Each, in the files' order; kept only where asked for.
    std::vector<KotlinLiteral> each = {};
};
KotlinSizes kotlinSizesOf(const QStringList &resFolders, bool keepEach = false);

// What to say of a run that read no dimension resource at all: that it has
// nothing to do, and, for an app that writes its sizes in Kotlin, where they are.
QString nothingToScaleNote(const QStringList &resFolders, const QString &shownFrom);
