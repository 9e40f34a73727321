#pragma once

#include <QString>
#include <QStringList>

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

// A Gradle build file's text with its comments made blanks (line ends kept),
// strings as they are: what Gradle runs of it, for a search that a
// commented-out line must not satisfy.
QString gradleCodeOf(const QString &text);
