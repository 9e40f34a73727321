#pragma once

#include <QString>
#include <QStringList>

// The res folders of an app opened as a folder: the folder itself when it
// holds values folders, else the res folders of the main source sets of its
// modules (src/main/res, */src/main/res and */*/src/main/res), by name.
QStringList resFoldersIn(const QString &folder);
