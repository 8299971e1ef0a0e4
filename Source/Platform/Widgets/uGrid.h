// A grid of texts with whole-row selection. Main thread only.
//
// Cells are addressed by column and row, and row 0 is the header. Reading outside the grid gives nothing and
// writing there does nothing. Numbers line up on their decimal point. A column is never narrower than its
// caption, and widens to its cells until the user sizes it.
//
//     const TGridUpdate Update(Grid);      // one repaint; the selection and the scroll position stay
//     Grid->ClearRows();
//     for (const auto& Bond : Bonds)
//         Grid->AddRow({Bond.Code, Bond.Name});
#pragma once

#include "uFonts.h"
#include "uText.h"

#include <QTableView>

#include <string>
#include <string_view>
#include <vector>

namespace Vantrel {

class TGridModel;

// Auto puts numbers to the right and texts to the left.
enum class TCellAlign { Auto, Left, Center, Right };

class TGrid : public QTableView {
    Q_OBJECT

public:
    explicit TGrid(QWidget* Parent = nullptr);

    // Leaves the header row alone in the grid.
    void SetColumns(const TStrings& Captions);
    int GetColCountEx() const;
    // With the header row.
    int GetRowCountEx() const;

    std::string GetCellEx(int Col, int Row) const;
    void SetCellEx(int Col, int Row, std::string_view Text);

    // Answers the new row.
    int AddRow(const TStrings& Cells = {});
    void DeleteRow(int Row);
    void ClearRows();

    // The selected data row; 0 when there is none.
    int Row() const;
    void SetRow(int Row);
    // The columns by which a refill finds the selected row again. Without them it keeps the row's number.
    void SetKeyColumns(std::vector<int> Cols) { FKeyColumns = std::move(Cols); }

    int GetColWidth(int Col) const { return columnWidth(Col); }
    void SetColWidth(int Col, int Width);
    void SetColAlign(int Col, TCellAlign Align);
    // Lets the user tick the column's check boxes and type those characters (any, when empty) in its other
    // cells.
    void SetColEditable(int Col, std::string_view Chars = {});

    TColor GetCellColor(int Col, int Row) const;
    void SetCellColor(int Col, int Row, TColor TextColor);
    void SetRowColor(int Row, TColor TextColor);

    bool IsChecked(int Col, int Row) const;
    // Gives the cell a check box if it has none.
    void SetChecked(int Col, int Row, bool Checked);

    // Sorts the data rows once, numbers as numbers and before texts. Equal rows keep their order.
    void SortByColumn(int Col, bool Ascending);

    void BeginUpdate();
    void EndUpdate();

protected:
    void changeEvent(QEvent* Event) override;

private:
    struct TSelection {
        int Row = 0;
        int RowId = 0;
        TStrings Key;
    };

    TStrings KeyOfRow(int Row) const;
    int FindAgain(const TSelection& Selection) const;
    void ShowSelection(int Row);
    void FitColumns();
    void FitFont();
    void OnSectionResized(int Col, int OldWidth, int NewWidth);

    TGridModel* FModel;
    std::vector<int> FKeyColumns;
    TSelection FSelection; // as it was when the update began
    int FUpdateCount = 0;
    bool FFitting = false;
};

class TGridUpdate {
public:
    explicit TGridUpdate(TGrid* Grid) : FGrid(Grid) { FGrid->BeginUpdate(); }
    ~TGridUpdate() { FGrid->EndUpdate(); }
    TGridUpdate(const TGridUpdate&) = delete;
    TGridUpdate& operator=(const TGridUpdate&) = delete;

private:
    TGrid* FGrid;
};

} // namespace Vantrel
