#pragma once

#include <QString>

// Whether the Android plugin's resource merger and aapt pass over a file or
// folder of a res folder, by their default ignore pattern
// ("!.svn:!.git:!.ds_store:!*.scc:.*:<dir>_*:!CVS:!thumbs.db:!picasa.ini:!*~",
// matched without regard to case): every name with a leading dot (an editor's
// lock link .#dimens.xml, macOS's ._dimens.xml, a hidden copy), backups
// ending in ~, folders starting with _, and the files of version control and
// of file browsers. Such a file is never compiled, so it is never read.
bool ignoredByAndroid(const QString &name, bool isFolder);
