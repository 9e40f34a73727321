#pragma once

#include "generation/Deduping.h"
#include "generation/GenerationPreview.h"
#include "generation/GenerationSettings.h"
#include "generation/Qualifiers.h"
#include "generation/Resolution.h"
#include "generation/ResourceTree.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <map>
#include <optional>
#include <vector>

// A dimension as a hand-written file of the app defines it.
struct Definition {
    const ValuesFolder *folder;
    const ResourceFile *file;
    const DimensionEntry *entry;
    // Its place among all definitions: generated files keep the order of the app's files.
    int order;
    // The index of its folder's qualifiers without the smallest width, and that width (0 for none).
    int set;
    int smallestWidth;
};

// Every definition of a name, and the qualifiers of their folders.
struct Definitions {
    std::vector<Definition> definitions;
    std::vector<Qualifiers> folders;
};

struct HeldEntry {
    const Definition *definition;
    QString value;
};

// A file to generate: values-<qualifiers>/name.
struct Target {
    QString folder;
    QString name;
    // The same file at every width: the folder without its smallest width, and the name.
    QString family;
    int width;
    std::vector<HeldEntry> entries;
    QStringList sources;
};

// Whether a definition's value stays as written at every width: one that is
// no dimension to scale (px, a reference, a float), or one written for a
// window size or screen size. In a generated file it is a copy that keeps it
// winning over a scaled value of its name.
bool keepsItsValue(const Definition &definition);

// Android's choice per device and width, for every definition of a res tree:
// which value each generated folder holds, and what the preview shows.
class ResPlanner {
public:
    ResPlanner(const ResourceTree &tree, const ResourceTree &output, const GenerationSettings &settings);

    const QStringList &unmatchedExclusions() const { return unmatchedExclusions_; }
    const QStringList &keptBeside() const { return keptBeside_; }
    // The dimensions defined for build products, left as written: "FILE:LINE: dimen "NAME"".
    const QStringList &withProducts() const { return withProducts_; }

    // For every dimension and set of qualifiers of its definitions, the value
    // the device standing for the set gets at each width, and where it comes from.
    std::vector<PreviewRow> preview(const QList<int> &widths, const QSet<QString> &changedEntries, const QString &res) const;

    // Every file to generate at the widths of the list, with what it holds.
    std::map<QString, Target> targets() const;

    // An entry a build merges below the tree's own: a library's generated
    // file, at its configuration (compiled), which an entry of the tree at
    // that configuration replaces.
    struct BelowEntry {
        Qualifiers configuration;
        QString value;
    };
    using EntriesBelow = std::map<QString, std::vector<BelowEntry>>;
    // The files to generate over the entries generated below, by name: so
    // that every device gets its value from the tree, what is below merged in.
    std::map<QString, Target> targetsOver(const EntriesBelow &below) const;
    // Of the names the last targets() or targetsOver() planned, those whose
    // value aapt2's resource deduping would take from a device (it removes
    // an entry a device needs), by their first definition: a build must link
    // them without it. Some only the later releases of aapt2 remove.
    struct LostToDeduping {
        const Definition *definition;
        bool onlyToLaterAapt2;
    };
    const std::vector<LostToDeduping> &lostToDeduping() const { return lostToDeduping_; }

    // The file of that generated folder that holds a definition's value.
    Target &targetIn(const QString &folder, const Definition &definition, int width, std::map<QString, Target> &targets) const;

private:
    // Excluded by the settings, or marked in any file: the name is left out of
    // every generated file, so the app's own values apply at every width.
    bool excluded(const QString &name) const { return excludedNames_.contains(name); }

    void collectExclusions();
    void collectDefinitions();

    struct Chosen {
        const QString *name;
        int set;
        const Definition *definition;
    };

    // For every name and every set of its definitions, the definition that
    // the device standing for the set at width takes, if any.
    std::vector<Chosen> chosenAt(const std::map<QString, Definitions> &all, int width) const;

    // An entry a name needs in a generated folder.
    struct Placement {
        QString folder;
        const Definition *definition;
        QString value;
        int width;
    };
    // The entries of a name at every level: a generated folder holds it
    // where a device that takes that folder would not get its value otherwise.
    // lost tells whether aapt2's deduping would change what a device gets of them.
    enum class DedupingLoss { none, toLaterAapt2Only, toEveryAapt2 };
    std::vector<Placement> placementsOf(const Definitions &definitions, const std::vector<BelowEntry> &below, DedupingLoss *lost) const;

    // A name's planning, level by level: the combinations of its folders a
    // device fits, the densities that choose otherwise among them, what
    // Android gives a device now (configurations and their values), and the
    // entries placed.
    struct NamePlan {
        const Definitions &definitions;
        std::vector<Qualifiers> joins;
        std::vector<int> folderDensities;
        std::vector<int> densities;
        std::vector<Qualifiers> configurations;
        std::vector<QString> values;
        // The configurations of the level being planned that hold the name.
        QSet<QString> foldersAtWidth;
        std::vector<Placement> placed;
    };
    // Places the entries a level needs, until each device of it gets its value.
    void placeAtLevel(NamePlan &plan, int width) const;
    // Whether a device of the plan gets another value once the configurations removed are gone.
    bool aDeviceLoses(const NamePlan &plan, const std::vector<bool> &removed) const;
    // Places an entry where the device of a combination at a density gets
    // another value than its designer's; whether it did.
    bool placeForDevice(NamePlan &plan, const Qualifiers &join, int density, int width) const;

    ValueOrigin originOf(const Definition &definition, bool isExcluded) const;


    // The value of a definition at a width; capped, if given, tells whether
    // a limit of the app made it, and floored whether that was its floor;
    // the app's limit (max-scale) made it.
    QString valueAt(const Definition &definition, int width, bool *capped = nullptr, bool *floored = nullptr) const;
    // The same in proportion to the width, whatever the strength and limits say.
    QString proportionalValueAt(const Definition &definition, int width) const;

    // What a device of a set at a width gets from the files as they are:
    // the hand-written definitions as written, and the generated files there now.
    QString valueNow(const QString &name, const Qualifiers &set, int width, const Definition &chosen) const;

    // The generated folder of a set at a width: where the app has a folder
    // of that configuration already, written in another way
    // (values-sw600dp-v13, values-EN-sw600dp), that very folder, since
    // Android's compiler takes both for one.
    QString folderFor(const Qualifiers &set, int width) const;
    // folderFor(), made once for each set and width, not for each definition.
    const QString &folderOfSetAt(int set, int width) const;

    // A generated file never takes the name of a hand-written one beside it,
    // unless overwrite replaces that: and even then not of one that holds
    // other resources, which would be lost.
    QString targetName(const QString &folder, const QString &name) const;

    const ResourceTree &tree_;
    const ResourceTree &output_;
    const GenerationSettings &settings_;
    QSet<QString> excludedNames_;
    QStringList unmatchedExclusions_;
    QStringList withProducts_;
    // The output tree's folders by the configuration they compile to.
    QHash<QString, QString> outputFolderOf_;
    QHash<QString, const ValuesFolder *> outputFolderNamed_;
    // The folder of a set at a width, by the set's index and the width.
    mutable std::map<std::pair<int, int>, QString> folderOfSet_;
    mutable QStringList keptBeside_;
    std::map<QString, Definitions> definitions_;
    std::map<QString, Definitions> excludedDefinitions_;
    std::vector<Qualifiers> sets_;
    // The folders that hold a definition, in the tree's order.
    std::vector<const ValuesFolder *> definingFolders_;
    QList<int> levels_;
    // The entries of the generated files there now, by name: their folders' qualifiers and values.
    mutable std::optional<std::map<QString, std::vector<std::pair<Qualifiers, QString>>>> generatedNow_;
    mutable std::vector<LostToDeduping> lostToDeduping_;
};
