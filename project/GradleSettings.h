#pragma once

#include <QString>
#include <QStringList>

#include <vector>

// The modules that a settings.gradle or settings.gradle.kts includes, read as
// Gradle reads its statements: comments out, a call over several lines
// (include ':app',<newline>':lib'; include(...) in Kotlin), several names a call.
struct GradleIncludes {
    // The modules' folders below the root: "app", "lib/ui" for ':lib:ui'.
    QStringList modules;
    // Why the file cannot be read for its modules (a statement of another
    // form, a module moved by projectDir); empty when every one was read.
    QString notUnderstood;
};

GradleIncludes includesOfSettings(const QString &text);

// The res folders a module's build file names for a source set, as the
// Android plugin takes them: res.srcDirs = ['res'] (Eclipse's layout) in
// sourceSets { main { ... } }, android.sourceSets.main.res.srcDirs += '...',
// res.srcDir '...', and Kotlin's res.setSrcDirs(listOf("res")) and
// res.srcDirs("..."), in flavours' and build types' source sets too.
struct NamedResFolders {
    // "main", a flavour's or build type's name.
    QString sourceSet;
    // As written, relative to the module's folder or absolute.
    QStringList folders;
    // They replace the source set's folders (=, setSrcDirs), not add to them.
    bool replace = false;
    // The statement as written, where its folders are not plain strings
    // (a variable, a call): its folders are not known.
    QString notUnderstood;
};
std::vector<NamedResFolders> resFoldersNamedIn(const QString &buildFile);

// A Gradle build file's text with its comments made blanks (line ends kept),
// strings as they are: what Gradle runs of it, for a search that a
// commented-out line must not satisfy.
QString gradleCodeOf(const QString &text);
