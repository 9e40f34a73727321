/*
 * Builds a form from the table of options and converts between its fields and the settings. The
 * constructor makes a field for each option it shows and fills it with the default; from then on
 * fields are looked up by key, and walked in the table's order. Edits by the user emit changed,
 * while values set by showSettings stay silent. A strength may show no value of its own, and then
 * reports that of the strength it follows.
 */
#include "generate-window/SettingsPanel.h"

#include "generation/Exclusions.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSpinBox>

#include <cmath>

namespace {

// "max-scale" as a widget's name: "MaxScale".
QString camelCase(const char *key)
{
    QString name;
    for (const QString &part : QString::fromLatin1(key).split(u'-'))
        name += part.left(1).toUpper() + part.mid(1);
    return name;
}

// A missing text gives an empty one, which as a spin box's special text means that none is shown.
QString translated(const char *text) { return text == nullptr ? QString() : QCoreApplication::translate("GenerateOptions", text); }

// A strength without a value of its own follows the first strength of the
// table: text's follows the spacing's.
const GenerateOption *followedBy(const GenerateOption &option)
{
    if (option.kind != OptionKind::strength || option.noneText == nullptr)
        return nullptr;
    // The first strength in the table without a none text is the one followed, so the order of the
    // table's rows matters here.
    for (const GenerateOption &other : generateOptions()) {
        if (other.kind == OptionKind::strength && other.noneText == nullptr)
            return &other;
    }
    return nullptr;
}

// Below a strength's least, the spin shows its none text.
constexpr double followsTheOther = -0.01;

} // namespace

SettingsPanel::SettingsPanel(QWidget *parent) : QWidget(parent), layout_(new QFormLayout(this))
{
    layout_->setContentsMargins(0, 0, 0, 0);
    for (const GenerateOption &option : generateOptions()) {
        // The widths are left out here, and the folder kinds return from addField without a field;
        // neither gets into the maps.
        if ((option.places & inWindow) != 0 && option.kind != OptionKind::widths)
            addField(option);
    }
}

void SettingsPanel::addField(const GenerateOption &option)
{
    const QString name = camelCase(option.key);
    QWidget *field = nullptr;
    switch (option.kind) {
    case OptionKind::number: {
        auto *spin = new QSpinBox(this);
        spin->setRange(option.lowest, option.highest);
        connect(spin, &QSpinBox::valueChanged, this, &SettingsPanel::changed);
        field = spin;
        break;
    }
    case OptionKind::flag: {
        auto *check = new QCheckBox(translated(option.label), this);
        connect(check, &QCheckBox::toggled, this, &SettingsPanel::changed);
        field = check;
        break;
    }
    case OptionKind::factor:
    case OptionKind::strength:
        field = hundredthsField(option);
        break;
    case OptionKind::names: {
        auto *edit = new QLineEdit(this);
        edit->setPlaceholderText(QCoreApplication::translate("GenerateOptions", "names and globs, comma-separated: divider_*, fab_size"));
        // textEdited comes from typing alone, unlike textChanged, so text set by the program is no
        // change.
        connect(edit, &QLineEdit::textEdited, this, &SettingsPanel::changed);
        field = edit;
        break;
    }
    case OptionKind::widths:
    case OptionKind::folder:
    case OptionKind::folders:
        return;
    }
    // Object names join the prefix and the key: a factor "max-scale" becomes spnMaxScale, and its
    // label lblMaxScale.
    const char *prefix = option.kind == OptionKind::flag ? "chk" : option.kind == OptionKind::names ? "edt" : "spn";
    field->setObjectName(QString::fromLatin1(prefix) + name);
    field->setToolTip(helpOf(option));
    if (option.kind == OptionKind::flag) {
        layout_->addRow(field);
    } else {
        auto *label = new QLabel(translated(option.label), this);
        label->setObjectName(QStringLiteral("lbl") + name);
        label->setBuddy(field);
        layout_->addRow(label, field);
    }
    // Must come before the value is set below, since setValue finds the field through this map and
    // at() throws for an unknown key.
    fields_[QString::fromLatin1(option.key)] = field;
    // Keeps a pointer to the table's own row, so the table must outlive the panel and its rows
    // must stay where they are.
    options_.push_back(&option);
    if (followedBy(option) != nullptr)
        static_cast<QDoubleSpinBox *>(field)->setValue(followsTheOther);
    else
        setValue(option, valueIn(GenerationSettings(), option));
}

// The table holds whole hundredths and the spin shows units: 150 there is 1.50 here. The range's
// lower end matters beyond its limit, because a spin box shows its special text exactly at its
// minimum: 0 for a factor, -0.01 for a strength that follows another.
QDoubleSpinBox *SettingsPanel::hundredthsField(const GenerateOption &option)
{
    auto *spin = new QDoubleSpinBox(this);
    const bool factor = option.kind == OptionKind::factor;
    // A factor's 0 is none of its own ("no limit"), shown below its least.
    spin->setRange(factor ? 0 : followedBy(option) != nullptr ? followsTheOther : option.lowest / 100.0, option.highest / 100.0);
    spin->setSingleStep(option.step / 100.0);
    spin->setSpecialValueText(translated(option.noneText));
    if (factor)
        spin->setSuffix(QStringLiteral("×"));
    const QString key = QString::fromLatin1(option.key);
    // Say the least is 1.00 and the step 0.05. A step up from 0 gives 0.05; the last value, 0, is
    // below the least, so the spin jumps to 1.00. A step down from 1.00 gives 0.95; the last value
    // is not below the least, so it goes to 0.
    connect(spin, &QDoubleSpinBox::valueChanged, this, [this, spin, key, factor, least = option.lowest / 100.0](double value) {
        // None and the least are neighbours: a factor between them is no door's.
        if (factor && value > 0 && value < least) {
            // Without this, the correction would run this same handler again and emit changed
            // twice.
            const QSignalBlocker block(spin);
            spin->setValue(lastFactor_[key] < least ? least : 0);
        }
        // Reads the spin and not the argument, which may just have been corrected.
        lastFactor_[key] = spin->value();
        emit changed();
    });
    return spin;
}

OptionValues SettingsPanel::options() const
{
    OptionValues values;
    const auto valueOf = [&](const GenerateOption &option) -> OptionValue {
        QWidget *field = fields_.at(QString::fromLatin1(option.key));
        switch (option.kind) {
        case OptionKind::number:
            return static_cast<QSpinBox *>(field)->value();
        case OptionKind::flag:
            return static_cast<QCheckBox *>(field)->isChecked();
        case OptionKind::names:
            return exclusionsIn(static_cast<QLineEdit *>(field)->text());
        default:
            // Rounds because the product can fall just short: 0.29 * 100 is slightly under 29 in a
            // double, and plain truncation would give 28.
            return int(std::lround(static_cast<QDoubleSpinBox *>(field)->value() * 100));
        }
    };
    for (const GenerateOption *option : options_) {
        // A strength that follows another would otherwise report -1, its place below the least.
        // The followed option needs a field in this panel too, or the lookup throws.
        const GenerateOption *followed = followedBy(*option);
        values.insert(QString::fromLatin1(option->key),
                      followed != nullptr && followsAnother(QString::fromLatin1(option->key)) ? valueOf(*followed) : valueOf(*option));
    }
    return values;
}

// The value must hold the type of the option's kind (int, bool or a list of names), as std::get
// throws on another.
void SettingsPanel::setValue(const GenerateOption &option, const OptionValue &value)
{
    QWidget *field = fields_.at(QString::fromLatin1(option.key));
    const QSignalBlocker block(field);
    switch (option.kind) {
    case OptionKind::number:
        static_cast<QSpinBox *>(field)->setValue(std::get<int>(value));
        break;
    case OptionKind::flag:
        static_cast<QCheckBox *>(field)->setChecked(std::get<bool>(value));
        break;
    case OptionKind::names:
        static_cast<QLineEdit *>(field)->setText(std::get<QStringList>(value).join(QStringLiteral(", ")));
        break;
    default:
        static_cast<QDoubleSpinBox *>(field)->setValue(std::get<int>(value) / 100.0);
        // The blocked signal keeps the handler from running, so the last value is noted here; a
        // stale one would send the next step the wrong way.
        lastFactor_[QString::fromLatin1(option.key)] = std::get<int>(value) / 100.0;
        break;
    }
}

void SettingsPanel::showSettings(const ProjectSettings &settings)
{
    for (const GenerateOption *option : options_) {
        // A value given in the settings wins; without one, a strength that can follow another does
        // so, and other options take the generation's default.
        if (const std::optional<OptionValue> given = valueIn(settings, *option)) {
            setValue(*option, *given);
        } else if (followedBy(*option) != nullptr) {
            const QSignalBlocker block(fields_.at(QString::fromLatin1(option->key)));
            static_cast<QDoubleSpinBox *>(fields_.at(QString::fromLatin1(option->key)))->setValue(followsTheOther);
        } else {
            setValue(*option, valueIn(GenerationSettings(), *option));
        }
    }
}

bool SettingsPanel::followsAnother(const QString &key) const
{
    const GenerateOption &option = generateOption(key);
    // The least itself is a value of its own: with a least of 0, a spin at 0.00 gives false and
    // one at -0.01 gives true.
    return followedBy(option) != nullptr && static_cast<QDoubleSpinBox *>(fields_.at(key))->value() < option.lowest / 100.0;
}

std::vector<QWidget *> SettingsPanel::fields() const
{
    std::vector<QWidget *> ordered;
    // Goes through the options and not the map, which would order the fields by key.
    for (const GenerateOption *option : options_)
        ordered.push_back(fields_.at(QString::fromLatin1(option->key)));
    return ordered;
}
