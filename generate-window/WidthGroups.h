#pragma once

#include <QList>

#include <vector>

// A group of the default smallest widths, as Android developers think of them.
struct WidthGroup {
    // Translated in the context "WidthGroups".
    const char *title;
    QList<int> widths;
};

// Every default width, each in one group, smallest first.
const std::vector<WidthGroup> &widthGroups();
