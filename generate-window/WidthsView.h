#pragma once

#include "generation/GenerationPreview.h"

#include <QList>
#include <QWidget>

#include <vector>

// "Widths to scale": for each row chosen in the table, a line a width, all
// at one scale (see widthBars()): the screen's outline, the value's bar in
// the colour of its origin, the value in proportion outlined where the
// strength or a limit moved it, a mark where the app's limit capped it, and
// the part of a width beyond the screen hatched red.
class WidthsView : public QWidget {
    Q_OBJECT

public:
    explicit WidthsView(QWidget *parent = nullptr);

    void setRows(std::vector<PreviewRow> rows, QList<int> widths);
    // The rows drawn.
    const std::vector<PreviewRow> &rows() const { return rows_; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // The height of a line of one width.
    int lineHeight() const;
    // Where the bars of the row at index start, below its title.
    int rowTop(int index) const;
    // The left of the bars, right of the widths' labels.
    int barsLeft() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::vector<PreviewRow> rows_;
    QList<int> widths_;
};
