/*
 * Decides from the name alone, without touching the disk, whether an entry is passed over; being a
 * folder matters for the leading underscore only, and the first match answers.
 */
#include "generation/IgnoredByAndroid.h"

#include <QStringView>

bool ignoredByAndroid(const QString &name, bool isFolder)
{
    // ".*" covers .svn, .git and .ds_store of the pattern too.
    if (name.startsWith(u'.') || name.endsWith(u'~'))
        return true;
    if (isFolder && name.startsWith(u'_'))
        return true;
    if (name.endsWith(u".scc", Qt::CaseInsensitive))
        return true;
    for (const char16_t *exact : {u"CVS", u"thumbs.db", u"picasa.ini"}) {
        if (name.compare(QStringView(exact), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}
