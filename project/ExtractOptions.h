#pragma once

#include "project/ProjectSettings.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <variant>
#include <vector>

// The keys of dimenscale.toml's [extract], as one table: the settings file
// reads each through it, extract --help and docs/settings.md list them from
// it, and one validator says what is wrong with a value.

enum class ExtractKind {
    // Sizes in dp, dip or sp, as "1dp".
    sizes,
    // Names and globs of attributes, as "app:layout_constraint*".
    globs,
    // The form of a name, with {unit} and {number}.
    nameForm,
    flag,
};

struct ExtractOption {
    // The key of [extract]: "keep-values".
    const char *key;
    ExtractKind kind;
    // What it does, for extract --help and the docs' key list.
    const char *help;
};

// Every key, in the order the docs list them.
const std::vector<ExtractOption> &extractOptions();
// The option of a key, or nothing.
const ExtractOption *extractOption(const QString &key);
// The keys, as a message lists them: "keep-values, keep-attributes, name-form and drawable-sizes".
QString extractKeysText();

using ExtractValue = std::variant<bool, QString, QStringList>;
// What is wrong with a value of an option, or nothing: named by its key.
std::optional<QString> problemWith(const ExtractOption &option, const ExtractValue &value);
// Puts a value (one the validator takes) in the settings.
void setIn(ProjectSettings &settings, const ExtractOption &option, const ExtractValue &value);
