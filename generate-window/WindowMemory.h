#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// What the window remembers between runs (QSettings, as desktop programs
// keep it): the apps opened lately and its place on the screen.

// The apps opened lately, the newest first.
QStringList recentFolders();
// Puts folder first among them, keeping a few.
void rememberFolder(const QString &folder);

QByteArray savedGeometry();
void saveGeometry(const QByteArray &geometry);
