/*
 * Shows a generation's preview as a table, one row for each dimension and one column for each
 * smallest width. setPreview() replaces the whole content, and data() and headerData() read from
 * it on demand. A cell's colour tells where its value comes from, bold and italic what Generate or
 * a limit does to it. legend() builds its key from the same backgroundOf() and describe() as the
 * cells, so the two agree. PreviewFilter searches the row headings as they are shown.
 */
#include "generate-window/PreviewModel.h"

#include "generate-window/WidthBars.h"

#include <QBrush>
#include <QColor>
#include <QDir>
#include <QFont>
#include <QRegularExpression>

#include <algorithm>

namespace {

QColor backgroundOf(ValueOrigin origin) { return colourOf(origin); }

// A new origin needs a case here, or its text is empty, and a place in the list of legend(), which
// is kept apart from this switch.
QString describe(ValueOrigin origin)
{
    switch (origin) {
    case ValueOrigin::scaled:
        return PreviewModel::tr("scaled from a base file");
    case ValueOrigin::fromTier:
        return PreviewModel::tr("from a hand-written smallest-width file");
    case ValueOrigin::fromOverride:
        return PreviewModel::tr("from a qualified override, scaled");
    case ValueOrigin::leftAlone:
        return PreviewModel::tr("left alone (px, a reference, ...)");
    case ValueOrigin::adapted:
        return PreviewModel::tr("as written for a window size (w, h, large), not scaled");
    case ValueOrigin::excluded:
        return PreviewModel::tr("excluded");
    }
    return {};
}

// What a device of the cell's width gets after Generate differs from what it gets now.
bool changesForTheDevice(const PreviewCell &cell) { return cell.now != cell.value; }

} // namespace

void PreviewModel::setPreview(GenerationPreview preview)
{
    // The views drop their indexes and read everything again after the reset. severalModules_ has
    // to be set before it ends, since the row headings depend on it. Without rows any_of() never
    // calls its test, so front() is not reached on an empty list.
    beginResetModel();
    preview_ = std::move(preview);
    // Rows of several modules may have one name: then each says its module.
    severalModules_ = std::any_of(preview_.rows.cbegin(), preview_.rows.cend(),
                                  [&](const PreviewRow &row) { return row.res != preview_.rows.front().res; });
    endResetModel();
}

QString PreviewModel::moduleOf(const QString &res)
{
    // app/src/main/res gives app; a res folder of another form, itself.
    static const QRegularExpression sourceSet(QStringLiteral("(^|/)src/[^/]+/res$"));
    QString module = res;
    module.remove(sourceSet);
    // "features/home/src/debug/res" gives "features/home". "src/main/res" would leave nothing, so
    // it is returned whole, and "res" does not match and stays as it is.
    return module.isEmpty() ? res : QDir::toNativeSeparators(module);
}

int PreviewModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(preview_.rows.size()); }

int PreviewModel::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(preview_.widths.size()); }

QVariant PreviewModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const PreviewRow &row = preview_.rows[size_t(index.row())];
    // Each row must hold a cell for every width, in the order of preview_.widths: the column is
    // used as the index without a check.
    const PreviewCell &cell = row.cells[size_t(index.column())];
    // Without a value the cell stays blank in every role: no colour, no bold and no tooltip
    // either.
    if (cell.value.isEmpty())
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return cell.value;
    case Qt::BackgroundRole:
        return QBrush(backgroundOf(cell.origin));
    case Qt::ForegroundRole:
        // The text is black whatever the palette, as it is in the legend.
        return QBrush(QColor(Qt::black));
    case Qt::FontRole: {
        // Bold: a device of this width gets another value after Generate;
        // italic: one of the app's limits (Scale at most, Never below) made the value.
        QFont font;
        font.setBold(changesForTheDevice(cell));
        font.setItalic(cell.capped || cell.floored);
        return font;
    }
    case Qt::ToolTipRole: {
        // For a value capped at 12dp where the device now gets 10dp, the whole reads like
        // "values/dimens.xml:8: scaled from a base file, capped by Scale at most; a device of this
        // width gets 10dp now, 12dp after Generate".
        QString tip = tr("%1: %2").arg(QStringLiteral("%1:%2").arg(QDir::toNativeSeparators(cell.file)).arg(cell.line), describe(cell.origin));
        if (cell.capped)
            tip += tr(", capped by Scale at most");
        if (cell.floored)
            tip += tr(", held up by Never below");
        tip += changesForTheDevice(cell) ? tr("; a device of this width gets %1 now, %2 after Generate")
                                               .arg(cell.now.isEmpty() ? tr("nothing") : cell.now, cell.value)
                                         : tr("; a device of this width gets it already");
        return tip;
    }
    default:
        return {};
    }
}

QVariant PreviewModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return QStringLiteral("sw%1dp").arg(preview_.widths[section]);
    if (orientation == Qt::Vertical) {
        const PreviewRow &row = preview_.rows[size_t(section)];
        if (role == Qt::DisplayRole) {
            // mid(7) cuts off "values-": the folder "values-land" turns navigation_bar_height into
            // "navigation_bar_height (land)". With several modules the module follows, as in
            // "navigation_bar_height (land) · app".
            const QString name = row.folder == u"values" ? row.name : QStringLiteral("%1 (%2)").arg(row.name, row.folder.mid(7));
            return severalModules_ ? QStringLiteral("%1 · %2").arg(name, moduleOf(row.res)) : name;
        }
        if (role == Qt::ToolTipRole)
            return QStringLiteral("%1/%2").arg(row.res, row.folder);
    }
    return {};
}

QString PreviewModel::legend()
{
    QStringList parts;
    // The order here is the order shown. The words are escaped because they are set into markup,
    // translations included.
    for (const ValueOrigin origin : {ValueOrigin::scaled, ValueOrigin::fromTier, ValueOrigin::fromOverride, ValueOrigin::adapted, ValueOrigin::leftAlone, ValueOrigin::excluded})
        parts << QStringLiteral("<span style=\"background-color:%1;color:black\">&nbsp;%2&nbsp;</span>")
                     .arg(backgroundOf(origin).name(), describe(origin).toHtmlEscaped());
    parts << QStringLiteral("<b>%1</b>").arg(tr("bold: a device gets another value after Generate").toHtmlEscaped());
    parts << QStringLiteral("<i>%1</i>").arg(tr("italic: capped by Scale at most, or held up by Never below").toHtmlEscaped());
    return parts.join(QStringLiteral(" "));
}

bool PreviewFilter::filterAcceptsRow(int sourceRow, const QModelIndex &) const
{
    // The heading holds the qualifier and, with several modules, the module, so "land" also finds
    // rows by their folder. An empty pattern matches every row.
    return sourceModel()->headerData(sourceRow, Qt::Vertical).toString().contains(filterRegularExpression());
}
