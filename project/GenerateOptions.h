#pragma once

#include "generation/GenerationSettings.h"
#include "project/ProjectSettings.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>
#include <variant>
#include <vector>

// Every option of generate, declared once: its flag on the command line
// (--KEY), its key in [generate] of dimenscale.toml, its kind, its default
// and range, and its help. The command line's parser and --help (and so the
// man page), the settings file's reader and editor, the window's widgets and
// the key list of docs/settings.md are all made from this table, so a
// setting means the same whichever way it is given.

enum class OptionKind {
    // A whole number from lowest to highest.
    number,
    // The smallest widths: whole numbers, each once.
    widths,
    // A factor in hundredths, from lowest to highest with two decimals, or 0 for none.
    factor,
    // How far a value follows the width, in hundredths: 0 to 1 with two decimals.
    strength,
    // On or off.
    flag,
    // Names and globs of dimensions.
    names,
    // A folder: the command line's relative to its working folder, the
    // file's to the file's folder.
    folder,
    // Folders, globs expanded (the settings file's res).
    folders,
};

// Where an option is given; forVariants marks those of a variant's run
// alone, which its synopsis names apart.
enum OptionPlace { onCommandLine = 1, inSettingsFile = 2, inWindow = 4, forVariants = 8 };

struct GenerateOption {
    // The key of dimenscale.toml and the flag's name: "base-width".
    const char *key;
    OptionKind kind;
    // Where it can be given: OptionPlace flags.
    int places;
    // The flag's value on the command line ("B"); none for a flag.
    const char *valueName;
    // How a message of the command line names it: "the base width".
    const char *noun;
    // What it does, in a sentence or two, for --help, the man page, the
    // docs' key list and the window's tooltips: "%1" stands for its default.
    const char *help;
    int lowest = 0;
    int highest = 0;
    // In the window: its label with its mnemonic (a flag's, its check box's
    // text), what a factor's 0 or a strength's own default is called there,
    // and the step of its arrows in hundredths; translated in the context
    // "GenerateOptions".
    const char *label = nullptr;
    const char *noneText = nullptr;
    int step = 0;
};

// Every option, in the order --help lists them.
const std::vector<GenerateOption> &generateOptions();
// The option of a key; throws std::out_of_range for none (a programming error).
const GenerateOption &generateOption(const QString &key);
// The keys of options given in the place, in the table's order.
QStringList optionKeys(OptionPlace place);

// The options of the command line as its synopsis names them, in the
// table's order: "[--config FILE]", "[--keep-sp]"; those of a variant's run
// alone left out.
QStringList synopsisOptions();

// The help of an option, its default filled in.
QString helpOf(const GenerateOption &option);
// An option's default as a person types it ("360", "320,360,..."); empty for none.
QString defaultText(const GenerateOption &option);

using OptionValue = std::variant<bool, int, QList<int>, QStringList, QString>;
// Options given, by key: on the command line, or chosen in the window.
using OptionValues = QMap<QString, OptionValue>;

// The one validator: what is wrong with a value of an option, or nothing.
// The message names the option by its key ("decimals must be ..."), as the
// settings file's messages do; the command line's name it by its noun.
std::optional<QString> problemWith(const GenerateOption &option, const OptionValue &value, bool byNoun = false);

// The first problem of options given together, in the table's order, or nothing.
std::optional<QString> problemWithAny(const OptionValues &values);

// A value as typed on the command line or in a field ("2", "600,720",
// "gap, margin"); throws UsageError with the command line's message.
OptionValue valueOfText(const GenerateOption &option, const QString &text);

// A value as dimenscale.toml writes it: "[320, 360]", "2", "true".
QString tomlTextOf(const GenerateOption &option, const OptionValue &value);

// The value of an option that a settings file gives, if it gives one.
std::optional<OptionValue> valueIn(const ProjectSettings &settings, const GenerateOption &option);
// Sets an option's value in the settings read from a file.
void setIn(ProjectSettings &settings, const GenerateOption &option, const OptionValue &value);
// The value of an option in a generation's settings (the default when none was given).
OptionValue valueIn(const GenerationSettings &settings, const GenerateOption &option);
// Sets an option of a generation's settings.
void setIn(GenerationSettings &settings, const GenerateOption &option, const OptionValue &value);

// The settings of a generation: each option as given, else as the settings
// file says, else its default. Options that only the command line takes
// (check, quiet, config) and res are not settings of the generation.
// A folder of the file's (output-res, absolute) is shown relative to
// workingFolder, the run's.
GenerationSettings generationSettingsOf(const ProjectSettings &file, const OptionValues &given, const QString &workingFolder);
