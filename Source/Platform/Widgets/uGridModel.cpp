/*
 * Holds the grid's cells, measures them and draws them. A text enters through SetCellText, which
 * also derives its number and widens the column's measured widths; the grid sizes columns from
 * these and the delegate lines up decimal points by them. The model answers Qt with the published
 * row count, which follows the real one when Publish is called. Model indexes start at the first
 * data row, while Column, Cell and SetCellText take grid rows that start at the header.
 */
#include "uGridModel.h"

#include "uControls.h"
#include "uFormat.h"
#include "uQtText.h"

#include <QLineEdit>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace Vantrel {
namespace {

// Also "1,250.5" and "2.35%".
std::optional<double> ReadNumber(std::string_view Text) {
    if (Text.ends_with('%'))
        Text.remove_suffix(1);
    // Keeps words and forms such as "1e5", "inf" or "nan" as texts. What passes may still be no
    // number, such as "1-2", and is left to TryStrToFloat.
    if (Text.empty() || Text.find_first_not_of("0123456789.,+-") != std::string_view::npos)
        return std::nullopt;
    return TryStrToFloat(ReplaceAll(Text, ",", ""));
}

bool IsIndexOf(int Index, std::size_t Count) {
    return Index >= 0 && static_cast<std::size_t>(Index) < Count;
}

Qt::Alignment AlignmentOf(const TGridColumn& Column, const TGridCell& Cell) {
    if (Column.Align == TCellAlign::Center)
        return Qt::AlignHCenter;
    // In an Auto column the side is chosen cell by cell, so "12.5" goes right and "n/a" beside it
    // goes left.
    const bool IsFigure = Column.Align == TCellAlign::Auto && Cell.Number;
    return IsFigure || Column.Align == TCellAlign::Right ? Qt::AlignRight : Qt::AlignLeft;
}

} // namespace

void TGridModel::Reset(const TStrings& Captions) {
    beginResetModel();
    Rows.clear();
    // Has to change inside the reset, as rowCount answers from it. FLastRowId runs on, so a new
    // row can't be mistaken for one from before.
    FPublishedRows = 0;
    Columns.assign(Captions.size(), {});
    for (std::size_t Col = 0; Col < Captions.size(); ++Col)
        Columns[Col].Caption = Captions[Col];
    endResetModel();
}

void TGridModel::AppendRow() {
    // Gives the row one cell per column. Columns are replaced in Reset alone, which drops the rows
    // too, so a valid column index is valid in each row's Cells.
    Rows.push_back({++FLastRowId, std::vector<TGridCell>(Columns.size())});
}

// Only the tail is announced, which is what leaves the scroll position alone.
void TGridModel::Publish() {
    // With 5 rows published and 8 present, rows 5 to 7 are announced as new; with 2 present, rows
    // 2 to 4 as removed. FPublishedRows changes between the begin and end calls, where Qt expects
    // rowCount to change.
    const int Count = static_cast<int>(Rows.size());
    if (Count > FPublishedRows) {
        beginInsertRows({}, FPublishedRows, Count - 1);
        FPublishedRows = Count;
        endInsertRows();
    } else if (Count < FPublishedRows) {
        beginRemoveRows({}, Count, FPublishedRows - 1);
        FPublishedRows = Count;
        endRemoveRows();
    }
}

TGridColumn* TGridModel::Column(int Col) {
    return IsIndexOf(Col, Columns.size()) ? &Columns[Col] : nullptr;
}

TGridCell* TGridModel::Cell(int Col, int Row) {
    // Row 0, the header, turns into index -1 and so has no cell.
    return Column(Col) && IsIndexOf(Row - 1, Rows.size()) ? &Rows[Row - 1].Cells[Col] : nullptr;
}

const TGridCell* TGridModel::CellAt(const QModelIndex& Index) const {
    // Checked against the real rows, because before Publish the view may still ask for a row that
    // has been erased.
    const bool Exists = IsIndexOf(Index.row(), Rows.size()) && IsIndexOf(Index.column(), Columns.size());
    return Exists ? &Rows[Index.row()].Cells[Index.column()] : nullptr;
}

void TGridModel::SetCellText(int Col, int Row, std::string_view Text) {
    TGridCell* Target = Cell(Col, Row);
    // An equal text needs no new number or measuring, which makes refreshing unchanged cells
    // cheap.
    if (!Target || Target->Text == Text)
        return;
    Target->Text = Text;
    // Sorting, alignment and drawing rely on Number matching Text, and Measure reads it next.
    Target->Number = ReadNumber(Text);
    Measure(Columns[Col], *Target);
}

void TGridModel::Measure(TGridColumn& Column, const TGridCell& Cell) const {
    const int Width = TextWidth(Cell.Text);
    Column.TextWidth = std::max(Column.TextWidth, Width);
    if (Cell.Number) {
        // "-12.5%" counts ".5%" as its fraction and "-12" as its whole part. The maxima are kept
        // apart because the column needs their sum.
        const int Fraction = FractionWidth(Cell.Text);
        Column.FractionWidth = std::max(Column.FractionWidth, Fraction);
        Column.WholeWidth = std::max(Column.WholeWidth, Width - Fraction);
    }
}

void TGridModel::SetFont(const QFont& Font) {
    const QFontMetricsF Metrics(Font);
    // These widths must be ready before the loop over the cells below, which measures with them.
    // Control characters keep width 0.
    for (char16_t Letter = ' '; Letter <= '~'; ++Letter)
        FAsciiWidths[Letter] = Metrics.horizontalAdvance(QChar(Letter));
    FWideWidth = Metrics.horizontalAdvance(QChar(u'国'));

    for (std::size_t Col = 0; Col < Columns.size(); ++Col) {
        // Measure can only raise the widths, so those from the old font have to be cleared first.
        Columns[Col].TextWidth = Columns[Col].WholeWidth = Columns[Col].FractionWidth = 0;
        for (const auto& Row : Rows)
            Measure(Columns[Col], Row.Cells[Col]);
    }
}

int TGridModel::TextWidth(std::string_view Text) const {
    constexpr unsigned char FirstLeadByte = 0xC0;
    qreal Width = 0;
    // Counts UTF-8 letters without decoding them. An ASCII byte adds its own width, a lead byte
    // one wide letter, and a continuation byte nothing: "A国" is four bytes but one narrow and one
    // wide letter.
    for (const unsigned char Byte : Text)
        Width += Byte < FAsciiWidths.size() ? FAsciiWidths[Byte] : Byte >= FirstLeadByte ? FWideWidth : 0;
    return static_cast<int>(std::ceil(Width));
}

int TGridModel::FractionWidth(std::string_view Number) const {
    // "12.50" gives the width of ".50" and "2%" that of "%". For "12" nothing is found, and the
    // min turns npos into the text's length, so the width is 0.
    return TextWidth(Number.substr(std::min(Number.find_first_of(".%"), Number.size())));
}

int TGridModel::rowCount(const QModelIndex& Parent) const {
    return Parent.isValid() ? 0 : FPublishedRows;
}

int TGridModel::columnCount(const QModelIndex& Parent) const {
    return Parent.isValid() ? 0 : static_cast<int>(Columns.size());
}

QVariant TGridModel::data(const QModelIndex& Index, int Role) const {
    const TGridCell* Cell = CellAt(Index);
    if (!Cell)
        return {};
    if (Role == Qt::DisplayRole || Role == Qt::EditRole)
        return ToQString(Cell->Text);
    if (Role == Qt::TextAlignmentRole)
        return (AlignmentOf(Columns[Index.column()], *Cell) | Qt::AlignVCenter).toInt();
    // A cell without a check box leaves the role unanswered, and Qt then draws none.
    if (Role == Qt::CheckStateRole && Cell->Checked)
        return static_cast<int>(*Cell->Checked ? Qt::Checked : Qt::Unchecked);
    return {};
}

bool TGridModel::setData(const QModelIndex& Index, const QVariant& Value, int Role) {
    TGridCell* Target = Cell(Index.column(), Index.row() + 1);
    if (!Target)
        return false;
    if (Role == Qt::CheckStateRole)
        Target->Checked = Value.toInt() == Qt::Checked;
    else
        SetCellText(Index.column(), Index.row() + 1, FromQString(Value.toString()));
    // An edit through the view happens outside any grid update, so the model itself has to
    // announce the change.
    emit dataChanged(Index, Index);
    return true;
}

QVariant TGridModel::headerData(int Section, Qt::Orientation Orientation, int Role) const {
    if (Orientation != Qt::Horizontal || Role != Qt::DisplayRole || !IsIndexOf(Section, Columns.size()))
        return {};
    return ToQString(Columns[Section].Caption);
}

Qt::ItemFlags TGridModel::flags(const QModelIndex& Index) const {
    Qt::ItemFlags Flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (const TGridCell* Cell = CellAt(Index); Cell && Columns[Index.column()].Editable)
        Flags |= Cell->Checked ? Qt::ItemIsUserCheckable : Qt::ItemIsEditable;
    return Flags;
}

void TGridDelegate::paint(QPainter* Painter, const QStyleOptionViewItem& Given,
                          const QModelIndex& Index) const {
    const TGridCell* Cell = FModel.CellAt(Index);
    if (!Cell)
        return;
    QStyleOptionViewItem Option = Given;
    initStyleOption(&Option, Index);
    Option.state &= ~QStyle::State_HasFocus;
    // The text is taken out so that the style draws just the background and the check box; it is
    // drawn by hand below, with the figure's indent and the cell's colour.
    const QString Text = std::exchange(Option.text, {});
    const QStyle* Style = Option.widget->style();
    Style->drawControl(QStyle::CE_ItemViewItem, &Option, Painter, Option.widget);

    QRect Room = Option.rect.adjusted(Padding, 0, -Padding, 0);
    if (Cell->Checked) {
        const QRect Box = Style->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &Option, Option.widget);
        Room.setLeft(Box.right() + Padding);
    }
    if (Cell->Number && Option.displayAlignment.testFlag(Qt::AlignRight)) {
        // If the column's widest fraction takes 30 pixels and this one 18, the text ends 12 pixels
        // further left and the points meet. The result is not negative, since the column's width
        // is the maximum over its measured cells.
        const int Indent = FModel.Columns[Index.column()].FractionWidth - FModel.FractionWidth(Cell->Text);
        // The indent is limited to the free room, so a narrow column gives up the alignment before
        // it cuts digits.
        Room.setRight(Room.right() - std::clamp(Room.width() - FModel.TextWidth(Cell->Text), 0, Indent));
    }

    const bool Selected = Option.state.testFlag(QStyle::State_Selected);
    const QColor Own = ToQColor(Cell->Color);
    Painter->save();
    Painter->setFont(Option.font);
    // A cell's own colour also holds on a selected row; otherwise the palette decides.
    Painter->setPen(
        Own.isValid() ? Own : Option.palette.color(Selected ? QPalette::HighlightedText : QPalette::Text));
    // A figure that has lost digits to a narrow column must say so.
    Painter->drawText(Room, Option.displayAlignment.toInt() | Qt::TextSingleLine | Qt::TextDontClip,
                      Option.fontMetrics.elidedText(Text, Qt::ElideRight, Room.width() + Padding));
    Painter->restore();
}

QWidget* TGridDelegate::createEditor(QWidget* Parent, const QStyleOptionViewItem&,
                                     const QModelIndex& Index) const {
    auto* Edit = new QLineEdit(Parent);
    Edit->setFrame(false);
    if (const std::string& Chars = FModel.Columns[Index.column()].EditChars; !Chars.empty())
        AcceptOnly(Edit, Chars);
    // The cell follows every key, so whoever reads the grid need not end the editing first.
    connect(Edit, &QLineEdit::textEdited, Edit, [Model = &FModel, Index](const QString& Text) {
        // Goes past setData, so no dataChanged is sent while the user types. The connection has
        // the editor as its context and ends with it.
        Model->SetCellText(Index.column(), Index.row() + 1, FromQString(Text));
    });
    return Edit;
}

} // namespace Vantrel
