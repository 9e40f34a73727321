/*
 * Stores the recently opened folders and the window's geometry in QSettings, opening the settings
 * anew for each read or write.
 */
#include "generate-window/WindowMemory.h"

#include <QSettings>

namespace {

constexpr qsizetype mostRecentFolders = 8;
const QString recentKey = QStringLiteral("recent/folders");
const QString geometryKey = QStringLiteral("window/geometry");

QSettings windowSettings() { return QSettings(QStringLiteral("dimenscale"), QStringLiteral("dimenscale-generate")); }

} // namespace

QStringList recentFolders() { return windowSettings().value(recentKey).toStringList(); }

void rememberFolder(const QString &folder)
{
    QStringList recent = recentFolders();
    // Removing the folder first moves one already listed to the front instead of listing it twice.
    recent.removeAll(folder);
    recent.prepend(folder);
    // The folders beyond the eighth, the oldest, fall off the end.
    windowSettings().setValue(recentKey, recent.mid(0, mostRecentFolders));
}

QByteArray savedGeometry() { return windowSettings().value(geometryKey).toByteArray(); }

void saveGeometry(const QByteArray &geometry) { windowSettings().setValue(geometryKey, geometry); }
