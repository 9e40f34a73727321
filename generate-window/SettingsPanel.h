#pragma once

#include "project/GenerateOptions.h"
#include "project/ProjectSettings.h"

#include <QWidget>

#include <map>
#include <vector>

class QDoubleSpinBox;
class QFormLayout;

// The settings of a generation that the window shows, made from the
// options' table: a field for each of its rows for the window (but the
// widths, which have their groups of boxes), of the row's kind, with its
// range, label and help. It says when a value changed; what that means is
// the window's.
class SettingsPanel : public QWidget {
    Q_OBJECT

public:
    explicit SettingsPanel(QWidget *parent = nullptr);

    // The values shown, by key.
    OptionValues options() const;
    // Shows what a settings file gives, its defaults elsewhere, without a word of change.
    void showSettings(const ProjectSettings &settings);
    // Whether an option shows no value of its own (text strength "as
    // spacing"): its value is another's, and a file saved keeps none.
    bool followsAnother(const QString &key) const;
    // The fields, in the table's order, for the keyboard's order.
    std::vector<QWidget *> fields() const;

signals:
    void changed();

private:
    void addField(const GenerateOption &option);
    // The field of a factor or a strength, in hundredths.
    QDoubleSpinBox *hundredthsField(const GenerateOption &option);
    void setValue(const GenerateOption &option, const OptionValue &value);

    QFormLayout *layout_;
    std::map<QString, QWidget *> fields_;
    std::vector<const GenerateOption *> options_;
    // Of each factor, the value before the last change, to step over those below its least.
    std::map<QString, double> lastFactor_;
};
