#pragma once

#include "generation/Qualifiers.h"

#include <vector>

// Android's choice, for a device, among the folders that define a resource:
// the folders that do not fit the device drop out; then, kind by kind in the
// order of precedence, if a folder left has a qualifier of that kind, those
// without one drop out, and of a ranked kind only the largest stays (of a
// locale, one with the region; of an available width and height, taken
// together, the largest sum). Gives the index of the folder chosen in
// folders, or -1 when none fits. Densities are matched like the other kinds,
// not by nearness: a values-hdpi folder fits an hdpi device only.
int chosenFolder(const std::vector<Qualifiers> &folders, const Qualifiers &device);
