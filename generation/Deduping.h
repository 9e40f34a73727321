#pragma once

#include "generation/Qualifiers.h"

#include <QString>

#include <vector>

// aapt2's resource deduping, as the aapt2 of the Android build tools links
// by default: of one resource's values, it removes a value that a
// configuration dominating it holds too, where every configuration beside
// it that a device could take with it holds that value as well. It reasons
// about density as if it were a filter, which it is not (a device takes
// the nearest), so a removal can change what a device gets: the planner
// asks here whether it does for a name it planned.

// Whether configuration a dominates b as aapt2 sees it: every device that
// fits b fits a, and b is the more specific (values-night over
// values-sw600dp-night). Both as compiled; a locale dominates no other.
bool dominatesForDeduping(const Qualifiers &a, const Qualifiers &b);

// Whether aapt2 counts a and b as configurations one device may take
// together, unrelated by domination.
bool compatibleForDeduping(const Qualifiers &a, const Qualifiers &b);

// Which of a resource's values aapt2's deduping removes, by each of its
// rules of what keeps a value that a dominating configuration holds too.
struct DedupingRemovals {
    // Debian's aapt2 (of Android 10): any value of the resource that a
    // device may take with it differs.
    std::vector<bool> everyValue;
    // Later releases, those the Android plugin downloads: one of the
    // configurations beside it in the tree differs. They remove more.
    std::vector<bool> siblings;
};
// Configurations (as compiled, each once) and their values side by side.
DedupingRemovals removedByDeduping(const std::vector<Qualifiers> &configurations, const std::vector<QString> &values);

// Whether aapt2 keeps configuration a before b among a resource's values.
bool aaptSortsBefore(const Qualifiers &a, const Qualifiers &b);
