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
        // A copy of a generated file in a place no run made it: a person's
        // file, named and never removed.
        copy,
    } state;
    // For a copy, what its marker says it was made as.
    QString copyOf;
};

// Every generated file of the smallest-width folders of the res folders
// (absolute), shown relative to shownFrom, and the copies of one. Reads
// nothing but those folders; throws Failure as ResourceTree::read() does,
// and for a file reached by two paths (a folder linked to another), which
// removing once would leave a link to nothing.
std::vector<GeneratedFileFound> generatedFilesIn(const QStringList &resFolders, const QString &shownFrom);

// Removes the untouched files, and the smallest-width folders that this
// leaves empty, telling removed() of each file. Throws Failure naming the
// file that cannot be removed, and those removed before it.
void removeUntouched(const std::vector<GeneratedFileFound> &files, const std::function<void(const GeneratedFileFound &)> &removed);

// Why a file found is left, in the words every door says it ("was edited by
// hand since it was generated"); empty for one that is removed, or a copy.
QString whyLeftOf(GeneratedFileFound::State state);
