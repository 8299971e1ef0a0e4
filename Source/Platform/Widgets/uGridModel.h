// The cells behind a TGrid and how they are drawn. Rows are counted as the grid counts them, from the header.
#pragma once

#include "uGrid.h"

#include <QAbstractTableModel>
#include <QStyledItemDelegate>

#include <array>
#include <optional>

namespace Vantrel {

struct TGridCell {
    std::string Text;
    std::optional<double> Number;
    std::optional<bool> Checked;
    TColor Color = TColor::Default;
};

struct TGridRow {
    int Id = 0; // stays with the row when it moves
    std::vector<TGridCell> Cells;
};

struct TGridColumn {
    std::string Caption;
    TCellAlign Align = TCellAlign::Auto;
    bool Editable = false;
    std::string EditChars;
    bool HasCheckBoxes = false;
    int GivenWidth = 0;
    bool SizedByUser = false;
    // The widest seen so far, in pixels, so that a column does not twitch as its figures change.
    int TextWidth = 0;
    int WholeWidth = 0;
    int FractionWidth = 0;
};

// Changes are made in the fields directly; the view learns of new and lost rows through Publish.
class TGridModel : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    std::vector<TGridColumn> Columns;
    std::vector<TGridRow> Rows;

    void Reset(const TStrings& Captions);
    void AppendRow();
    void Publish();

    // Null outside the grid.
    TGridColumn* Column(int Col);
    TGridCell* Cell(int Col, int Row);
    const TGridCell* CellAt(const QModelIndex& Index) const;
    void SetCellText(int Col, int Row, std::string_view Text);

    void SetFont(const QFont& Font);
    int TextWidth(std::string_view Text) const;
    // From the decimal point to the end.
    int FractionWidth(std::string_view Number) const;

    int rowCount(const QModelIndex& Parent) const override;
    int columnCount(const QModelIndex& Parent) const override;
    QVariant data(const QModelIndex& Index, int Role) const override;
    bool setData(const QModelIndex& Index, const QVariant& Value, int Role) override;
    QVariant headerData(int Section, Qt::Orientation Orientation, int Role) const override;
    Qt::ItemFlags flags(const QModelIndex& Index) const override;

private:
    void Measure(TGridColumn& Column, const TGridCell& Cell) const;

    int FPublishedRows = 0;
    int FLastRowId = 0;
    // Adding up letter widths is exact enough, and far faster than shaping every text of a refill.
    std::array<qreal, 128> FAsciiWidths{};
    qreal FWideWidth = 0;
};

class TGridDelegate : public QStyledItemDelegate {
public:
    static constexpr int Padding = 6;

    explicit TGridDelegate(TGridModel* Model) : QStyledItemDelegate(Model), FModel(*Model) {}

    void paint(QPainter* Painter, const QStyleOptionViewItem& Given, const QModelIndex& Index) const override;
    QWidget* createEditor(QWidget* Parent, const QStyleOptionViewItem&,
                          const QModelIndex& Index) const override;

private:
    TGridModel& FModel;
};

} // namespace Vantrel
