/*
 * Splits the default smallest widths into titled ranges on the first call, and gives every caller
 * a reference to that same list.
 */
#include "generate-window/WidthGroups.h"

#include "generation/GenerationSettings.h"

#include <QCoreApplication>

#include <algorithm>
#include <climits>

const std::vector<WidthGroup> &widthGroups()
{
    // The groups are ranges of widths, filled from the one default list.
    struct Range {
        const char *title;
        int below;
    };
    static const Range ranges[]{
        {QT_TRANSLATE_NOOP("WidthGroups", "Phones"), 480},
        {QT_TRANSLATE_NOOP("WidthGroups", "Large phones"), 600},
        {QT_TRANSLATE_NOOP("WidthGroups", "Foldables and small tablets"), 640},
        {QT_TRANSLATE_NOOP("WidthGroups", "Tablets"), 960},
        {QT_TRANSLATE_NOOP("WidthGroups", "Large tablets and desktop windows"), INT_MAX},
    };
    static const std::vector<WidthGroup> groups = [] {
        std::vector<WidthGroup> groups;
        QList<int> widths = defaultSmallestWidths();
        // One iterator runs through all the ranges, so both the widths and the limits must ascend,
        // or a width would land in the wrong group.
        std::sort(widths.begin(), widths.end());
        auto next = widths.cbegin();
        for (const Range &range : ranges) {
            WidthGroup group{range.title, {}};
            // The limit is exclusive: a width of 600 is not below 600, so it goes to the third
            // range, not the second.
            for (; next != widths.cend() && *next < range.below; ++next)
                group.widths << *next;
            groups.push_back(group);
        }
        return groups;
    }();
    return groups;
}
