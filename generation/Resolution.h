#pragma once

#include "generation/Qualifiers.h"

#include <QString>

#include <optional>
#include <vector>

// Android's configurations as the generation reads them: which folder a
// device takes, the devices that stand for a folder's qualifiers, the
// folders Android's compiler takes for one, and which qualifiers say a
// folder is for a window or screen size. The planner, the merge of source
// sets and extract all ask here.

// Android's choice, for a device, among the folders that define a resource:
// the folders that do not fit the device drop out; then, kind by kind in the
// order of precedence, if a folder left has a qualifier of that kind, those
// without one drop out, and of a ranked kind only the largest stays (of a
// locale, one with the region; of an available width and height, taken
// together, the largest sum). A density is no filter: of the folders left
// at its turn, Android keeps those of the density nearest the device's
// (isBetterDensity), and a device without one counts as mdpi. Gives the
// index of the folder chosen in folders, or -1 when none fits.
int chosenFolder(const std::vector<Qualifiers> &folders, const Qualifiers &device);

// Whether Android takes a folder of density over one of other for a device
// of density requested (all in dpi, 0 for none, anyDensity, noDensity).
bool isBetterDensity(int density, int other, int requested);

// Densities of devices, one for each way Android can choose among folders of
// these densities (and none): every device density chooses as one of them does.
std::vector<int> deviceDensities(const std::vector<int> &folderDensities);

// The set of qualifiers whose generated folders a folder's definitions go
// to: its qualifiers without the smallest width. Every generated folder has
// one, which gives it platform version 13 to Android's compiler, so a
// version up to that adds nothing: values-v13 and values make one set.
Qualifiers setOf(const Qualifiers &folder);

// The fewest qualifiers of a device that both a and b fit: each kind of
// either, a ranked kind at the larger of the two, a language at its region
// where the other names one (de and de-rAT give de-rAT); nothing where no
// device fits both (land and port, de and fr).
std::optional<Qualifiers> joined(const Qualifiers &a, const Qualifiers &b);

// The device that stands for a set of qualifiers at a smallest width: it has
// those qualifiers and no others, a width and height of at least its
// smallest width, and the version its folders are compiled for.
Qualifiers deviceOf(const Qualifiers &qualifiers, int width);

// Whether set a comes before set b in Android's order of qualifiers: kind by
// kind in the order of precedence, a set without a qualifier of a kind first.
bool inAndroidsOrder(const Qualifiers &a, const Qualifiers &b);

// The folder name that Android's compiler reads as the configuration it
// compiles, the same for every way of writing it.
QString compiledFolderName(const QString &folder);

// The qualifier that makes a folder one for windows or screens of a size:
// an available width or height, or a screen size (values-w820dp,
// values-h720dp, values-large), named as written; nothing for any other. A
// value there is its designer's for that size, never scaled. A smallest
// width is not among them: values-sw600dp is a tier of the generation.
std::optional<QString> windowSizeQualifierOf(const Qualifiers &folder);
