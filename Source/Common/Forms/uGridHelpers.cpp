#include "uGridHelpers.h"

#include "uGrid.h"
#include "uHostEntries.h"

namespace Vantrel {

int FindGridColByCaption(const TGrid* Grid, std::string_view Caption) {
    for (int Col = 0; Col < Grid->GetColCountEx(); ++Col)
        if (IsSameText(Grid->GetCellEx(Col, 0), Caption))
            return Col;
    return -1;
}

void SetGridCellByCaption(TGrid* Grid, std::string_view Caption, std::string_view Value, int Row) {
    Grid->SetCellEx(FindGridColByCaption(Grid, Caption), Row, Value);
}

std::string GetGridCellByCaption(const TGrid* Grid, std::string_view Caption, int Row) {
    return Grid->GetCellEx(FindGridColByCaption(Grid, Caption), Row);
}

void SetGridColWidthByCaption(TGrid* Grid, std::string_view Caption, int Width) {
    Grid->SetColWidth(FindGridColByCaption(Grid, Caption), Width);
}

int FindGridRowByValue(const TGrid* Grid, int Col, std::string_view Value) {
    for (int Row = 0; Row < Grid->GetRowCountEx(); ++Row)
        if (Grid->GetCellEx(Col, Row) == Value)
            return Row;
    return -1;
}

void SendGridRowCodeToHost(const TGrid* Grid, int Col) {
    if (Grid->Row() < 1)
        return;
    if (const auto Request = TBizContnrEntry::Instance().RegIntf())
        Request->ShowCode(Grid->GetCellEx(Col, Grid->Row()));
}

} // namespace Vantrel
