#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <vector>

// The res folder of a source set of a module: app/src/main/res,
// library/external/dialpad/src/nightly/res.
struct SourceSetRes {
    // Absolute.
    QString res;
    // "main", "debug", "nightly", a flavour's name.
    QString sourceSet;
};

// The root of the Android project around folder: the nearest folder at or
// above it that holds settings.gradle or settings.gradle.kts, looked for no
// higher than the repository's top (a folder with .git) or the home folder;
// the folder itself when none does.
QString projectRootOf(const QString &folder);

// The res folders of every source set of every module below root, at any
// depth, sorted by path: those of the modules that settings.gradle includes
// (include ':app', ':lib:ui', over lines too, and include(...) in Kotlin),
// else every src/<source set>/res below root; where settings.gradle names its
// modules in a form that is not read, notes says so. Build output (build/),
// Gradle's and Git's folders and hidden folders are never searched. Test
// source sets (test, androidTest, testFixtures and those followed by a
// variant) are left out: they build no app.
std::vector<SourceSetRes> sourceSetsBelow(const QString &root, QStringList *notes = nullptr);

// The res folders of an app opened as a folder: the folder itself when it
// holds values folders, else the res folders of the main source sets below
// it (see sourceSetsBelow()), by name.
QStringList resFoldersIn(const QString &folder, QStringList *notes = nullptr);

// The res folders that a folder given to a run stands for, as
// resFoldersIn() finds them. Throws Failure naming the folder as shown when
// it does not exist, is not a folder, or holds no res folder, with one found
// near it when there is one ("app holds no values folder; did you mean
// app/src/main/res?").
QStringList resFoldersGiven(const QString &folder, const QString &shown, QStringList *notes = nullptr);

// The res folders that builds overlay on those given, and on what: for a
// main source set's res (<module>/src/main/res), the res folders of the
// module's other source sets; for another source set's res given itself,
// the module's main res. Keys and values are absolute.
QHash<QString, QString> overlaysOf(const QStringList &resFolders);

// The overlays (of overlaysOf()) that are not among the res folders given,
// sorted: the res folders a run reads besides them. All paths are absolute.
QStringList overlaysNotAmong(const QStringList &resFolders, const QHash<QString, QString> &overlays);

// For each main source set's res among resFolders, the main res folders of
// the modules its module depends on (project(':lib') in its build file, and
// theirs in turn), whether the run reads them or not, lowest priority first:
// what the build merges below the module's own resources, where a library's
// generated files would hide the app's overrides of its values. Keys and
// values are absolute; a module without such libraries has no key.
QHash<QString, QStringList> librariesOf(const QStringList &resFolders);

// The build file (build.gradle or build.gradle.kts) of the module whose
// source set holds res (MODULE/src/SET/res), or of a module of Eclipse's
// layout (MODULE/res); empty where there is none.
QString moduleBuildFileOf(const QString &res);
