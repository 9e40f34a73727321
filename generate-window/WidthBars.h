#pragma once

#include "generation/GenerationPreview.h"

#include <QColor>
#include <QList>
#include <QRectF>
#include <QString>

#include <optional>
#include <vector>

// The picture of one dimension at every width of the list, all at one scale,
// as plain shapes: the view only paints them, and tests measure them.
struct WidthBar {
    int width;
    // The screen of that smallest width: an outline as wide as it, drawn for
    // a width alone (a height or a velocity is no part of a screen's width).
    QRectF screen;
    bool outlined = true;
    // The value a device of that width gets, from the left of the screen;
    // empty for a value with no length (px, a reference, a fraction, a
    // negative size), which gets its label alone: in grey where it stays
    // as written, in black for a negative size that is scaled.
    QRectF bar;
    // The part of a width beyond the screen (by the rule of the notes "wider
    // than the screen"), hatched red; empty for none.
    QRectF overflow;
    // Where the value comes from, in the colours of the table's legend.
    QColor colour;
    // Where the app's limit stopped the bar: its cap (Scale at most), or its floor (Never below).
    std::optional<qreal> cap;
    bool floored = false;
    // The bar in proportion to the width, outlined, where the strength or a
    // limit gives the value another length; empty elsewhere.
    QRectF proportional;
    // The value as the table shows it, beside the bar (or in grey, alone).
    QString label;
    bool grey = false;
};

// The colour of a value's origin, as the table and its legend show it.
QColor colourOf(ValueOrigin origin);

// Lines of lineHeight, one a width, in an area width wide: the widest screen
// or value of the row fills the room that the labels leave.
std::vector<WidthBar> widthBars(const PreviewRow &row, const QList<int> &widths, qreal width, qreal lineHeight);
