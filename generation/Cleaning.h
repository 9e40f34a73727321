#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

// A generated file of a res folder's smallest-width folders, as a clean
// finds it.
struct GeneratedFileFound {
    // Absolute, and as shown.
    QString path;
    QString shown;
    enum class State {
        // As generated: its digest holds.
        untouched,
        // Edited by hand since it was generated: left.
        edited,
        // Made before digests were recorded: it cannot tell, and is left.
        undated,
        // A link that leads out of the res folder: nothing there is removed.
        outside,
    } state;
};

// Every generated file of the smallest-width folders of the res folders
// (absolute), shown relative to shownFrom. Reads nothing but those folders;
// throws Failure as ResourceTree::read() does.
std::vector<GeneratedFileFound> generatedFilesIn(const QStringList &resFolders, const QString &shownFrom);

// Removes the untouched files, and the smallest-width folders that this
// leaves empty, telling removed() of each file. Throws Failure naming the
// file that cannot be removed, and those removed before it.
void removeUntouched(const std::vector<GeneratedFileFound> &files, const std::function<void(const GeneratedFileFound &)> &removed);
