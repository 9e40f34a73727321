/*
 * Paints the chosen preview rows as blocks of lines, a title line followed by one line for each
 * width. setRows() replaces the data and asks for a new layout and a repaint; paintEvent() then
 * has widthBars() compute the shapes of each row for the current size and moves them to the row's
 * place. The hints, rowTop() and the painting all count in lineHeight() and in blocks of the
 * number of widths plus one, so a change to one of them must be made in the others.
 */
#include "generate-window/WidthsView.h"

#include "generate-window/WidthBars.h"

#include <QPainter>
#include <QPalette>

namespace {

const QColor overflowRed(0xd0, 0x20, 0x20);
const QColor capMark(0x20, 0x20, 0x20);

} // namespace

WidthsView::WidthsView(QWidget *parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

void WidthsView::setRows(std::vector<PreviewRow> rows, QList<int> widths)
{
    rows_ = std::move(rows);
    widths_ = std::move(widths);
    // The size hint depends on the number of rows and widths, so the layout must ask for it again;
    // update() alone would only repaint.
    updateGeometry();
    update();
}

int WidthsView::lineHeight() const { return fontMetrics().height() + 4; }

// Measured in the widget's font with a long sample label, so the column follows the font's size.
int WidthsView::barsLeft() const { return fontMetrics().horizontalAdvance(QStringLiteral("sw1280dp ")) + 4; }

// With 3 widths and lines of 20, a block is 80 high: the bars of row 0 start at 20, and row 1 has
// its title at 80 and its bars at 100.
int WidthsView::rowTop(int index) const { return index * (int(widths_.size()) + 1) * lineHeight() + lineHeight(); }

QSize WidthsView::sizeHint() const
{
    // At least one block is asked for, which leaves room for the hint shown when no row is
    // selected.
    return {barsLeft() + 320, std::max(1, int(rows_.size())) * (int(widths_.size()) + 1) * lineHeight() + 4};
}

QSize WidthsView::minimumSizeHint() const { return {barsLeft() + 160, lineHeight() * 2}; }

void WidthsView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Base));
    const int line = lineHeight();
    const QColor text = palette().color(QPalette::Text);
    if (rows_.empty()) {
        painter.setPen(palette().color(QPalette::PlaceholderText));
        painter.drawText(rect().adjusted(4, 4, -4, -4), Qt::AlignTop | Qt::AlignLeft | Qt::TextWordWrap,
                         tr("Select rows of the table to see their values at every width, at one scale."));
        return;
    }
    for (size_t r = 0; r < rows_.size(); ++r) {
        const PreviewRow &row = rows_[r];
        const int top = rowTop(int(r));
        painter.setPen(text);
        QFont bold = font();
        bold.setBold(true);
        painter.setFont(bold);
        // The title takes the line just above rowTop(). For a qualified folder, mid(7) drops
        // "values-", so "values-land" shows as "land".
        painter.drawText(QRect(0, top - line, width(), line), Qt::AlignVCenter | Qt::AlignLeft,
                         row.folder == u"values" ? row.name : QStringLiteral("%1 (%2)").arg(row.name, row.folder.mid(7)));
        painter.setFont(font());
        const int left = barsLeft();
        // The bars get the room right of the labels' column and are computed anew at each paint,
        // so their scale follows the widget's width.
        for (const WidthBar &bar : widthBars(row, widths_, width() - left, line)) {
            const QPointF at(left, top);
            painter.setPen(text);
            painter.drawText(QRectF(0, bar.screen.top() + top, left - 4, line - 2), Qt::AlignVCenter | Qt::AlignRight,
                             QStringLiteral("sw%1dp").arg(bar.width));
            // The screen a shade darker than a bar of a base's white.
            painter.setPen(QPen(palette().color(QPalette::Mid), 1));
            painter.setBrush(palette().color(QPalette::Window));
            if (bar.outlined)
                painter.drawRect(bar.screen.translated(at));
            // Painting order matters from here: the bar covers the screen, the overflow covers the
            // bar's end, and the dashed outline and limit mark stay on top.
            if (!bar.bar.isEmpty()) {
                painter.setPen(QPen(text, 1));
                painter.setBrush(bar.colour);
                painter.drawRect(bar.bar.translated(at));
            }
            if (!bar.overflow.isEmpty()) {
                painter.setPen(Qt::NoPen);
                painter.setBrush(QBrush(overflowRed, Qt::BDiagPattern));
                // A light tint goes under the hatching, which by itself would let the bar's colour
                // show between its lines.
                painter.fillRect(bar.overflow.translated(at), overflowRed.lighter(170));
                painter.drawRect(bar.overflow.translated(at));
            }
            // The value in proportion, which the strength or a limit moved it from.
            if (!bar.proportional.isEmpty()) {
                painter.setPen(QPen(text, 1, Qt::DashLine));
                painter.setBrush(Qt::NoBrush);
                painter.drawRect(bar.proportional.translated(at));
            }
            if (bar.cap) {
                painter.setPen(QPen(capMark, 3));
                painter.drawLine(QPointF(*bar.cap + left, bar.screen.top() + top), QPointF(*bar.cap + left, bar.screen.bottom() + top));
            }
            // The label starts past whichever shape reaches furthest. An empty rectangle has its
            // right edge at 0 and so does not count.
            const qreal labelLeft = std::max({bar.screen.right(), bar.bar.right(), bar.proportional.right()}) + left + 4;
            painter.setPen(bar.grey ? palette().color(QPalette::PlaceholderText) : text);
            // A grey label has no bar to stand beside and starts at the left. Where a limit
            // stopped the value, floored wins over capped.
            painter.drawText(QRectF(bar.grey ? left + 4 : labelLeft, bar.screen.top() + top, 200, line - 2), Qt::AlignVCenter | Qt::AlignLeft,
                             !bar.cap ? bar.label : bar.floored ? tr("%1, floored").arg(bar.label) : tr("%1, capped").arg(bar.label));
        }
    }
}
