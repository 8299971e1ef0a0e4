// Grid columns addressed by their caption, ignoring case; the leftmost of equal captions counts. A caption that
// the grid lacks reads as nothing and is not written. Main thread only.
#pragma once

#include <string>
#include <string_view>

namespace Vantrel {

class TGrid;

// -1 when there is none.
int FindGridColByCaption(const TGrid* Grid, std::string_view Caption);
void SetGridCellByCaption(TGrid* Grid, std::string_view Caption, std::string_view Value, int Row);
std::string GetGridCellByCaption(const TGrid* Grid, std::string_view Caption, int Row);
void SetGridColWidthByCaption(TGrid* Grid, std::string_view Caption, int Width);

// The first row, the header included, whose cell is exactly the value; -1 when there is none.
int FindGridRowByValue(const TGrid* Grid, int Col, std::string_view Value);

// Makes the host's linked windows follow the code in that column of the selected data row.
void SendGridRowCodeToHost(const TGrid* Grid, int Col);

} // namespace Vantrel
