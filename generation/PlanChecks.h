#pragma once

#include "generation/GenerationPlan.h"
#include "generation/ResPlanner.h"
#include "generation/ResourceTree.h"

#include <QString>
#include <QStringList>

#include <map>
#include <vector>

// The checks of a plan's targets before their files are made: each throws
// Failure naming the first file and dimension at fault.

// A folder the run writes to must not define a resource twice: Android's
// compiler would refuse it. The files that stay there are checked against
// the generated ones.
void checkNoResourceTwice(const ResourceTree &output, const std::map<QString, Target> &targets, const std::vector<StaleFile> &stale);

// A variant's generated folder goes into the same build as its source sets.
// Gradle refuses a resource that two folders of one source set define in
// one configuration, and lets a source set of higher priority hide the other
// without a word: so the targets define nothing that a file of the layers
// defines in the same configuration, whatever priority the build gives them.
// Throws Failure naming the first such file and dimension.
void checkNothingDefinedBeside(const std::vector<ResourceTree> &layers, const std::map<QString, Target> &targets, const ResourceTree &output);

// Whether a dimension's name says it is a width: not a height or a velocity
// (sheet_height, maxFlingVelocity), whose value the screen's width says
// nothing of. Its words are split at '_' and at a capital.
bool namesAWidth(const QString &name);

// The scaled values in dp that the targets hold wider than their smallest
// width, each definition once, at the smallest such width: of dimensions
// whose names say they are widths (not sheet_height, fling_velocity), but
// those allowed.
QStringList widerThanTheScreen(const std::map<QString, Target> &targets, const QStringList &allowed);

// The values of 48dp or more, the least touch target Android's accessibility
// guidance asks for, that a width of the list scales below it: one
// "FILE:LINE: dimen "NAME": 48dp gives 42.67dp at smallest width 320dp" for
// each definition, at its smallest such width, in the files' order.
QStringList belowTheTouchTarget(const std::map<QString, Target> &targets);
