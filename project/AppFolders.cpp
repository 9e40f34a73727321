#include "AppFolders.h"

#include <QDir>
#include <QFileInfo>

namespace {

bool holdsValuesFolders(const QString &folder)
{
    return !QDir(folder).entryList({QStringLiteral("values"), QStringLiteral("values-*")}, QDir::Dirs | QDir::NoDotAndDotDot).isEmpty();
}

} // namespace

QStringList resFoldersIn(const QString &folder)
{
    const QString root = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    if (holdsValuesFolders(root))
        return {root};
    QStringList found;
    QStringList modules{root};
    for (int depth = 0; depth < 3; ++depth) {
        QStringList below;
        for (const QString &module : modules) {
            const QString res = module + QStringLiteral("/src/main/res");
            if (QFileInfo(res).isDir())
                found << res;
            // Build output and hidden folders hold no sources.
            for (const QString &name : QDir(module).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
                if (name != u"build" && name != u"src")
                    below << module + u'/' + name;
            }
        }
        modules = below;
    }
    found.sort();
    return found;
}
