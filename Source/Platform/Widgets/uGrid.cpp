/*
 * Shows and edits the rows of a TGridModel as a table with one selected row. Changes to rows and
 * cells run inside nested updates; the end of the outermost one publishes the row count, finds the
 * selected row again, refits the columns and repaints. Until then the view still knows the old
 * rows, and FSelection holds the selection by number, id and key. Data row R is Rows[R - 1], since
 * row 0 is the header.
 */
#include "uGrid.h"

#include "uGridModel.h"

#include <QEvent>
#include <QHeaderView>

#include <algorithm>

namespace Vantrel {
namespace {

constexpr int RowPadding = 5;
constexpr int SortArrowWidth = 16;

// Gives std::stable_sort a consistent order over mixed cells: "9" before "10" by value, both
// before "abc", and two texts by CompareText.
bool SortsBefore(const TGridCell& A, const TGridCell& B) {
    if (A.Number && B.Number)
        return *A.Number < *B.Number;
    if (A.Number || B.Number)
        return A.Number.has_value();
    return CompareText(A.Text, B.Text) < 0;
}

} // namespace

TGrid::TGrid(QWidget* Parent) : QTableView(Parent), FModel(new TGridModel(this)) {
    setModel(FModel);
    // A view does not own its delegate. This one is a child of the model, which is a child of the
    // grid, so all go together.
    setItemDelegate(new TGridDelegate(FModel));
    setSelectionBehavior(SelectRows);
    setSelectionMode(SingleSelection);
    setEditTriggers(DoubleClicked | EditKeyPressed | AnyKeyPressed);
    setHorizontalScrollMode(ScrollPerPixel);
    setAlternatingRowColors(true);
    setTabKeyNavigation(false);
    verticalHeader()->hide();
    verticalHeader()->setMinimumSectionSize(1);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->setMinimumSectionSize(1);
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, &TGrid::OnSectionResized);
    // One click is enough to open the editor; the triggers above wait for a double click or a key.
    connect(this, &TGrid::clicked, this, [this](const QModelIndex& Cell) {
        if (Cell.flags().testFlag(Qt::ItemIsEditable))
            edit(Cell, AllEditTriggers, nullptr);
    });
    FitFont();
}

void TGrid::SetColumns(const TStrings& Captions) {
    // The reset drops the rows, so an update in progress must not look for its old selection when
    // it ends.
    FSelection = {};
    horizontalHeader()->setSortIndicatorShown(false);
    FModel->Reset(Captions);
    FitColumns();
}

int TGrid::GetColCountEx() const {
    return static_cast<int>(FModel->Columns.size());
}

int TGrid::GetRowCountEx() const {
    return static_cast<int>(FModel->Rows.size()) + 1;
}

std::string TGrid::GetCellEx(int Col, int Row) const {
    if (const TGridColumn* Column = FModel->Column(Col); Column && Row == 0)
        return Column->Caption;
    const TGridCell* Cell = FModel->Cell(Col, Row);
    return Cell ? Cell->Text : std::string();
}

void TGrid::SetCellEx(int Col, int Row, std::string_view Text) {
    const TGridUpdate Update(this);
    if (TGridColumn* Column = FModel->Column(Col); Column && Row == 0) {
        Column->Caption = Text;
        // EndUpdate repaints the viewport of the cells; the header has its own.
        horizontalHeader()->viewport()->update();
    } else {
        FModel->SetCellText(Col, Row, Text);
    }
}

int TGrid::AddRow(const TStrings& Cells) {
    const TGridUpdate Update(this);
    // The count includes the header, so it equals the number of the row about to be added: with 3
    // data rows it is 4. It must be read before AppendRow.
    const int Added = GetRowCountEx();
    FModel->AppendRow();
    // Texts beyond the last column are ignored by SetCellText, and columns without a text stay
    // empty.
    for (int Col = 0; const auto& Text : Cells)
        FModel->SetCellText(Col++, Added, Text);
    return Added;
}

void TGrid::DeleteRow(int Row) {
    if (Row < 1 || Row >= GetRowCountEx())
        return;
    const TGridUpdate Update(this);
    FModel->Rows.erase(FModel->Rows.begin() + (Row - 1));
}

void TGrid::ClearRows() {
    const TGridUpdate Update(this);
    FModel->Rows.clear();
    horizontalHeader()->setSortIndicatorShown(false);
}

int TGrid::Row() const {
    // During an update the selection model may still speak of rows that have moved or gone, so the
    // remembered selection is looked up among the present ones.
    if (FUpdateCount > 0)
        return FindAgain(FSelection);
    const QItemSelection Selected = selectionModel()->selection();
    return Selected.isEmpty() ? 0 : Selected.front().top() + 1;
}

void TGrid::SetRow(int Row) {
    const bool Exists = Row >= 1 && Row < GetRowCountEx();
    // A row outside the data stores row 0, which stands for no selection.
    FSelection = Exists ? TSelection{Row, FModel->Rows[Row - 1].Id, KeyOfRow(Row)} : TSelection();
    // Inside an update the choice is merely stored; EndUpdate shows it once the view knows the
    // rows.
    if (FUpdateCount > 0)
        return;
    ShowSelection(FSelection.Row);
    scrollTo(currentIndex());
}

void TGrid::SetColWidth(int Col, int Width) {
    if (TGridColumn* Column = FModel->Column(Col)) {
        // The given width is a lower bound, not a fixed size. Clearing SizedByUser lets the column
        // widen to its cells again, even after a drag.
        Column->GivenWidth = Width;
        Column->SizedByUser = false;
        FitColumns();
    }
}

void TGrid::SetColAlign(int Col, TCellAlign Align) {
    if (TGridColumn* Column = FModel->Column(Col))
        Column->Align = Align;
    viewport()->update();
}

void TGrid::SetColEditable(int Col, std::string_view Chars) {
    if (TGridColumn* Column = FModel->Column(Col)) {
        Column->Editable = true;
        Column->EditChars = Chars;
    }
}

TColor TGrid::GetCellColor(int Col, int Row) const {
    const TGridCell* Cell = FModel->Cell(Col, Row);
    return Cell ? Cell->Color : TColor::Default;
}

void TGrid::SetCellColor(int Col, int Row, TColor TextColor) {
    const TGridUpdate Update(this);
    if (TGridCell* Cell = FModel->Cell(Col, Row))
        Cell->Color = TextColor;
}

void TGrid::SetRowColor(int Row, TColor TextColor) {
    const TGridUpdate Update(this);
    for (int Col = 0; Col < GetColCountEx(); ++Col)
        SetCellColor(Col, Row, TextColor);
}

bool TGrid::IsChecked(int Col, int Row) const {
    const TGridCell* Cell = FModel->Cell(Col, Row);
    return Cell && Cell->Checked.value_or(false);
}

void TGrid::SetChecked(int Col, int Row, bool Checked) {
    const TGridUpdate Update(this);
    if (TGridCell* Cell = FModel->Cell(Col, Row)) {
        Cell->Checked = Checked;
        // Cell answered non-null, so Col is a valid index here. The flag makes FitColumns add room
        // for the box.
        FModel->Columns[Col].HasCheckBoxes = true;
    }
}

void TGrid::SortByColumn(int Col, bool Ascending) {
    if (!FModel->Column(Col))
        return;
    const TGridUpdate Update(this);
    std::stable_sort(FModel->Rows.begin(), FModel->Rows.end(), [=](const TGridRow& A, const TGridRow& B) {
        // Descending swaps the arguments instead of negating the result. Equal rows then still
        // compare as equal, which std::stable_sort needs to keep their order.
        return Ascending ? SortsBefore(A.Cells[Col], B.Cells[Col]) : SortsBefore(B.Cells[Col], A.Cells[Col]);
    });
    // The arrow has to be in place before Update ends, because FitColumns then reserves room for
    // it.
    horizontalHeader()->setSortIndicator(Col, Ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
    horizontalHeader()->setSortIndicatorShown(true);
}

void TGrid::BeginUpdate() {
    // Row() must be asked while the count is still 0, so that it reads the view's selection.
    // SetRow then runs with the count at 1 and just takes the snapshot.
    const int Selected = FUpdateCount == 0 ? Row() : 0;
    if (FUpdateCount++ == 0)
        SetRow(Selected);
}

void TGrid::EndUpdate() {
    if (--FUpdateCount > 0)
        return;
    // Qt would scroll to the current cell whenever that moves.
    setAutoScroll(false);
    // Publishing comes first: the selection model can select a new row only after the view has
    // been told of it.
    FModel->Publish();
    ShowSelection(FindAgain(FSelection));
    setAutoScroll(true);
    FitColumns();
    viewport()->update();
}

TStrings TGrid::KeyOfRow(int Row) const {
    TStrings Key;
    for (const int Col : FKeyColumns)
        Key.push_back(GetCellEx(Col, Row));
    return Key;
}

// The same row, else the one with its key, else the one that has taken its place.
int TGrid::FindAgain(const TSelection& Selection) const {
    // Ids are not reused, so after a clear and refill no id matches and the key decides. Without
    // key columns, row 5 stays 5 if there are enough rows, becomes 3 when three are left, and 0
    // when none are.
    if (Selection.Row == 0)
        return 0;
    const int Last = GetRowCountEx() - 1;
    if (Selection.Row <= Last && FModel->Rows[Selection.Row - 1].Id == Selection.RowId)
        return Selection.Row;
    for (int Row = 1; Row <= Last; ++Row)
        if (FModel->Rows[Row - 1].Id == Selection.RowId)
            return Row;
    // With no key columns both keys would be empty and row 1 would match at once, hence the test
    // for them.
    for (int Row = 1; Row <= Last && !FKeyColumns.empty(); ++Row)
        if (KeyOfRow(Row) == Selection.Key)
            return Row;
    return std::min(Selection.Row, Last);
}

void TGrid::ShowSelection(int Row) {
    // Leaving an unchanged selection alone avoids needless selection signals after each update.
    if (Row == this->Row())
        return;
    if (Row == 0)
        return selectionModel()->clear();
    // The current column is kept. It is -1 when there is no current cell, and column 0 serves
    // then.
    selectionModel()->setCurrentIndex(FModel->index(Row - 1, std::max(currentIndex().column(), 0)),
                                      QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void TGrid::FitColumns() {
    const int CheckBoxWidth = style()->pixelMetric(QStyle::PM_IndicatorWidth) + TGridDelegate::Padding;
    const QHeaderView* Header = horizontalHeader();
    // setColumnWidth raises sectionResized too. The flag keeps OnSectionResized from taking that
    // for a drag by the user and from calling back in here.
    FFitting = true;
    for (int Col = 0; const TGridColumn& Column : FModel->Columns) {
        const bool Sorted = Header->isSortIndicatorShown() && Header->sortIndicatorSection() == Col;
        const int Caption = FModel->TextWidth(Column.Caption) + (Sorted ? 2 * SortArrowWidth : 0);
        // The widest whole part and the widest fraction may come from different cells: "1250.5"
        // and "3.125" lined up on the point need room for "1250" and ".125" together.
        const int Cells = std::max(Column.TextWidth, Column.WholeWidth + Column.FractionWidth) +
                          (Column.HasCheckBoxes ? CheckBoxWidth : 0);
        // Caption 40 and cells 60 need 60 + 12 + 1 = 73 pixels. Once the user has sized the column
        // the cells no longer count, so the least is 40 + 12 + 1 = 53.
        const int Needed = std::max(Caption, Column.SizedByUser ? 0 : Cells) + 2 * TGridDelegate::Padding + 1;
        setColumnWidth(Col++, std::max(Needed, Column.GivenWidth));
    }
    FFitting = false;
}

void TGrid::FitFont() {
    // The model measures all texts afresh in the new font, and FitColumns below works from those
    // widths, so it has to come last.
    FModel->SetFont(font());
    horizontalHeader()->setFont(font());
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + RowPadding);
    FitColumns();
}

void TGrid::OnSectionResized(int Col, int, int NewWidth) {
    TGridColumn* Column = FModel->Column(Col);
    if (FFitting || !Column)
        return;
    // The dragged width is stored first and then fitted, so a drag to less than the caption
    // springs back to the caption's width.
    Column->GivenWidth = NewWidth;
    Column->SizedByUser = true;
    FitColumns();
}

void TGrid::changeEvent(QEvent* Event) {
    QTableView::changeEvent(Event);
    if (Event->type() == QEvent::FontChange)
        FitFont();
}

} // namespace Vantrel
