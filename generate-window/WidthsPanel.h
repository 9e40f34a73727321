#pragma once

#include <QList>
#include <QObject>

#include <utility>
#include <vector>

class QCheckBox;
class QGridLayout;
class QListWidget;
class QSpinBox;
class QWidget;

// The widths to generate, as the window shows them: a box for each default
// width, in its group, and the widths of the app's own below them. It says
// when the list changed; what that means is the window's.
class WidthsPanel : public QObject {
    Q_OBJECT

public:
    // Fills groups (in group, a widget of the form) with the boxes; typed
    // and own are the form's field of a width and list of the app's own.
    WidthsPanel(QGridLayout *groups, QWidget *group, QSpinBox *typed, QListWidget *own);

    // The widths chosen, smallest first, each once.
    QList<int> widths() const;
    // Shows a list of widths, without a word of change.
    void showWidths(const QList<int> &widths);
    // Adds the width typed: a width of the boxes is ticked there, never added twice.
    void addTyped();
    // Removes the app's own widths selected.
    void removeSelected();
    // The boxes, in their order, for the keyboard's.
    std::vector<QWidget *> boxes() const;

signals:
    void changed();

private:
    void addOwn(int width);

    QSpinBox *typed_;
    QListWidget *own_;
    std::vector<std::pair<QCheckBox *, int>> boxes_;
};
