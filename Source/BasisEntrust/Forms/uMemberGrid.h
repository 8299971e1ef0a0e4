// The members of one basket with their prices and quote states, as every basket dialog shows them. The basket's
// quotes flow for as long as the grid has it. Main thread only.
#pragma once

#include "uBasketIntf.h"
#include "uGrid.h"

namespace Vantrel::Basis {

// The market value and, in brackets, the index points that it stands for. Empty while a member's part is
// unknown.
std::string MarketBalanceText(IBasket& Basket);

class TMemberGrid : public TGrid {
public:
    enum TColumn { NumberCol, CodeCol, NameCol, AmountCol, WeightCol, StateCol, PriceCol };

    explicit TMemberGrid(QWidget* Parent = nullptr);

    // Puts a check box before the number of each row that is added from now on.
    void UseCheckBoxes();

    // Null when there is none.
    const Ref<IBasket>& Basket() const { return FBasket; }
    // Takes the place of the basket shown so far; null leaves the grid empty.
    void ShowBasket(Ref<IBasket> Basket);
    // Ends the basket's quotes and writes its members to their elements. The rows stay.
    void ReleaseBasket();

    void FillDetailGrid();
    // Completes the rows that still lack a figure or whose state has changed. The others keep their price.
    void RefreshDetail();

    // Null for a row whose member has gone, and for row 0.
    Ref<IBasketItem> MemberAt(int Row) const;
    Ref<IBasketItem> SelectedMember() const { return MemberAt(Row()); }
    int AddGridRow(IBasketItem& Member, Currency Price);
    // Any other row of the member's code goes.
    void ShowMember(int Row, IBasketItem& Member, Currency Price);
    void DeleteMemberRow(int Row);

    TStrings CheckedCodes() const;
    // Ticks the rows whose member passes, and no others.
    void SetDetailChecks(bool (*Passes)(IBasketItem& Member));

private:
    void InitGridHeader();
    void WriteRow(int Row, IBasketItem& Member, Currency Price);
    bool IsComplete(int Row, IBasketItem& Member) const;
    void RenumberRows();

    Ref<IBasket> FBasket;
    bool FCheckBoxes = false;
};

} // namespace Vantrel::Basis
