#pragma once

#include "generation/Generation.h"

#include <QAbstractTableModel>
#include <QSortFilterProxyModel>

// The preview as a table: a row for each dimension and set of qualifiers, a
// column for each width; the colour says where a value comes from, bold that
// it changes a file there now.
class PreviewModel : public QAbstractTableModel {
    Q_OBJECT

public:
    using QAbstractTableModel::QAbstractTableModel;

    void setPreview(GenerationPreview preview);
    const GenerationPreview &preview() const { return preview_; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // The legend of the colours, as rich text.
    static QString legend();
    // The module of a res folder as shown (app/src/main/res: app).
    static QString moduleOf(const QString &res);

private:
    GenerationPreview preview_;
    bool severalModules_ = false;
};

// The rows of the preview whose header (the dimension's name, its
// qualifiers and, in an app of several modules, its module) holds a text.
class PreviewFilter : public QSortFilterProxyModel {
    Q_OBJECT

public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;
};
