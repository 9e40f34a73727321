/*
 * Turns one row of the preview into plain shapes, one WidthBar a width, without painting anything.
 * A first pass over the row finds the longest length, which fixes one scale for all lines, and a
 * second pass lays out the screen, bar, overflow, limit mark and proportional outline of each
 * width. The shapes start at 0, 0, so whoever draws them moves them to their place.
 */
#include "generate-window/WidthBars.h"

#include "generation/PlanChecks.h"

#include <algorithm>

namespace {

// The length of a value in dp or sp; nothing for one without a length.
std::optional<double> lengthOf(const QString &value)
{
    // A px value, a reference or a fraction ends here, as neither unit closes it.
    if (!value.endsWith(u"dp") && !value.endsWith(u"sp"))
        return std::nullopt;
    bool ok = false;
    const double number = QStringView(value).chopped(2).toDouble(&ok);
    // A negative number counts as no length: "-4dp" gives nothing, "12.5sp" gives 12.5.
    return ok && number >= 0 ? std::optional(number) : std::nullopt;
}

// Room on the right for a label as long as "1137.78dp, capped".
constexpr qreal labelRoom = 120;

} // namespace

QColor colourOf(ValueOrigin origin)
{
    switch (origin) {
    case ValueOrigin::scaled:
        return QColor(0xff, 0xff, 0xff);
    case ValueOrigin::fromTier:
        return QColor(0xd6, 0xe9, 0xff);
    case ValueOrigin::fromOverride:
        return QColor(0xe9, 0xdd, 0xff);
    case ValueOrigin::leftAlone:
        return QColor(0xe6, 0xe6, 0xe6);
    case ValueOrigin::adapted:
        return QColor(0xdc, 0xf5, 0xdc);
    case ValueOrigin::excluded:
        return QColor(0xff, 0xe2, 0xbf);
    }
    return {};
}

std::vector<WidthBar> widthBars(const PreviewRow &row, const QList<int> &widths, qreal width, qreal lineHeight)
{
    // Starting from 1 keeps the division below from dividing by zero where there are no widths.
    double widest = 1;
    // The cells run parallel to widths, so the row needs at least one cell for each width.
    for (qsizetype i = 0; i < widths.size(); ++i) {
        widest = std::max(widest, double(widths[i]));
        for (const QString &value : {row.cells[size_t(i)].value, row.cells[size_t(i)].proportional}) {
            if (const std::optional<double> length = lengthOf(value))
                widest = std::max(widest, *length);
        }
    }
    // With an area 720 wide, 600 remain beside the label; if the widest length is 1200, the scale
    // is 0.5 and a 400dp bar is 200 long. An area narrower than the label still gets a positive
    // scale.
    const qreal scale = std::max<qreal>(width - labelRoom, 1) / widest;
    const bool aWidth = namesAWidth(row.name);
    std::vector<WidthBar> bars;
    for (qsizetype i = 0; i < widths.size(); ++i) {
        const PreviewCell &cell = row.cells[size_t(i)];
        const qreal top = qreal(i) * lineHeight;
        // The screen is inset by 1 at top and bottom and the bars below by 3, so the outline stays
        // visible around them.
        WidthBar bar{widths[i], QRectF(0, top + 1, widths[i] * scale, lineHeight - 2), aWidth, {}, {}, colourOf(cell.origin), std::nullopt, false, {},
                     cell.value, false};
        const std::optional<double> length = lengthOf(cell.value);
        // Without a length there is nothing to measure, so the line keeps its screen and label and
        // skips bar, overflow and limit.
        if (!length) {
            bar.grey = cell.origin == ValueOrigin::leftAlone || cell.origin == ValueOrigin::excluded || cell.origin == ValueOrigin::adapted;
            bars.push_back(bar);
            continue;
        }
        bar.bar = QRectF(0, top + 3, *length * scale, lineHeight - 6);
        // A value as written for a window size, or excluded, is no scaled one.
        const bool scaled = cell.origin == ValueOrigin::scaled || cell.origin == ValueOrigin::fromTier || cell.origin == ValueOrigin::fromOverride;
        // An sp value is left out, as its unit is not that of the screen's width. At a scale of
        // 0.5, 400dp on a 360dp screen overflows from 180 to 200.
        if (scaled && aWidth && cell.value.endsWith(u"dp") && *length > widths[i])
            bar.overflow = QRectF(bar.screen.right(), bar.bar.top(), bar.bar.right() - bar.screen.right(), bar.bar.height());
        if (cell.capped || cell.floored)
            bar.cap = bar.bar.right();
        bar.floored = cell.floored;
        if (const std::optional<double> proportional = lengthOf(cell.proportional))
            bar.proportional = QRectF(0, top + 3, *proportional * scale, lineHeight - 6);
        bars.push_back(bar);
    }
    return bars;
}
