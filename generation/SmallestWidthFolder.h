#pragma once

#include <QString>

#include <optional>

// The folder of the resources for smallest width `width`, derived from the
// folder of the base file: "sw<width>dp" goes where Android's qualifier order
// puts it, after the country and network codes, the language and region and
// the layout direction, and before all the others (values-land gives
// values-sw600dp-land). Throws Failure when baseFolder is not a values
// folder or already has a smallest width.
QString smallestWidthFolder(const QString &baseFolder, int width);

struct SmallestWidthOf {
    QString baseFolder;
    int width;
};

// The reverse: for values-sw600dp-land, values-land and 600; nothing for a
// folder without a smallest width.
std::optional<SmallestWidthOf> splitSmallestWidth(const QString &folder);
