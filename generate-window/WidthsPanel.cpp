/*
 * Keeps the chosen widths in two places, the check boxes of the default widths and a list widget
 * of the app's own, and joins them into one sorted list on request. The widgets themselves are the
 * state: widths() reads them afresh at each call. A user's edit ends in changed(), either through
 * a box's toggled signal or emitted directly, while showWidths() fills both places silently. The
 * two edits that can be refused throw Failure with a translated text before they touch anything.
 */
#include "generate-window/WidthsPanel.h"

#include "base/Failure.h"
#include "generate-window/Translation.h"
#include "generate-window/WidthGroups.h"
#include "generation/GenerationSettings.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QSignalBlocker>
#include <QSpinBox>

#include <algorithm>

namespace {

constexpr int widthsInARow = 4;


} // namespace

WidthsPanel::WidthsPanel(QGridLayout *groups, QWidget *group, QSpinBox *typed, QListWidget *own)
    : QObject(group), typed_(typed), own_(own)
{
    // Each group's title over its widths, a few to a row.
    int row = 0;
    for (const WidthGroup &widthGroup : widthGroups()) {
        groups->addWidget(new QLabel(QCoreApplication::translate("WidthGroups", widthGroup.title), group), row++, 0, 1, widthsInARow);
        for (qsizetype i = 0; i < widthGroup.widths.size(); ++i) {
            const int width = widthGroup.widths[i];
            auto *check = new QCheckBox(QString::number(width), group);
            // Ticked before the signal is connected below, so building the panel reports no
            // change.
            check->setChecked(true);
            check->setObjectName(QStringLiteral("chkWidth%1").arg(width));
            groups->addWidget(check, row + int(i / widthsInARow), int(i % widthsInARow));
            boxes_.emplace_back(check, width);
            connect(check, &QCheckBox::toggled, this, &WidthsPanel::changed);
        }
        // Rounds up to whole rows: 5 widths take (5 + 3) / 4 = 2 rows, the fifth box standing
        // alone in the second.
        row += int((widthGroup.widths.size() + widthsInARow - 1) / widthsInARow);
    }
    // Empty until a width is typed: 0 is no width.
    typed_->setRange(0, largestWidth);
    // A spin box shows this text in place of its minimum, here 0; it is a space because an empty
    // text would switch the feature off.
    typed_->setSpecialValueText(QStringLiteral(" "));
}

QList<int> WidthsPanel::widths() const
{
    QList<int> widths;
    for (const auto &[check, width] : boxes_) {
        if (check->isChecked())
            widths << width;
    }
    for (int row = 0; row < own_->count(); ++row)
        widths << own_->item(row)->data(Qt::UserRole).toInt();
    // std::unique drops only neighbouring duplicates, so the list must be sorted first.
    std::sort(widths.begin(), widths.end());
    widths.erase(std::unique(widths.begin(), widths.end()), widths.end());
    return widths;
}

void WidthsPanel::showWidths(const QList<int> &widths)
{
    for (const auto &[check, width] : boxes_) {
        // Without the blocker each box that flips would emit changed() while the panel is half
        // filled.
        const QSignalBlocker block(check);
        check->setChecked(widths.contains(width));
    }
    own_->clear();
    for (const int width : widths) {
        // A width that has a box is shown by the box alone; the rest go to the app's own list.
        if (std::none_of(boxes_.cbegin(), boxes_.cend(), [&](const auto &box) { return box.second == width; }))
            addOwn(width);
    }
}

void WidthsPanel::addTyped()
{
    const int width = typed_->value();
    if (width == 0)
        throw Failure(windowText("Type a width first"));
    // Covers ticked boxes and own widths alike, so a box found below is known to be unticked.
    if (widths().contains(width))
        throw Failure(windowText("The width %1 is in the list already").arg(width));
    for (const auto &[check, boxWidth] : boxes_) {
        if (boxWidth == width) {
            // Ticking the box emits changed() through its toggled signal, so this path returns
            // without emitting it again.
            check->setChecked(true);
            return;
        }
    }
    addOwn(width);
    emit changed();
}

void WidthsPanel::removeSelected()
{
    const QList<QListWidgetItem *> selected = own_->selectedItems();
    if (selected.isEmpty())
        throw Failure(windowText("Select one of your widths to remove; the default widths are turned off by their boxes"));
    // Deleting a QListWidgetItem also takes it out of its list.
    qDeleteAll(selected);
    emit changed();
}

std::vector<QWidget *> WidthsPanel::boxes() const
{
    std::vector<QWidget *> boxes;
    for (const auto &[check, width] : boxes_)
        boxes.push_back(check);
    return boxes;
}

void WidthsPanel::addOwn(int width)
{
    auto *item = new QListWidgetItem(QString::number(width), own_);
    // The number is kept beside the text, so that widths() need not parse what is displayed.
    item->setData(Qt::UserRole, width);
}
