// One member of a basket, whose weight and amount follow each other at the stock's live price. Main thread
// only, except that quotes arrive on the host's thread.
#pragma once

#include "uBasketEdits.h"
#include "uQuoteIntf.h"
#include "ufrmMultiLang.h"

namespace Vantrel::Basis {

namespace Ui {
class frmDetailEdit;
}

enum class TEditMode : std::uint8_t { Add = 1, Modify = 2, Substitute = 3 };

class TfrmDetailEdit : public TfrmMultiLang {
public:
    static constexpr std::string_view ClassName = "TfrmDetailEdit";

    // False keeps the entered values in the dialog.
    using TSaveMember = std::function<bool(const TMemberEntry&)>;

    // While the user adds one member after the other, each goes to Save. Empty when the user cancels.
    static std::optional<TMemberEntry> Execute(TEditMode Mode, const TMemberEntry& Given, TSaveMember Save);

    TfrmDetailEdit(TEditMode Mode, TMemberEntry Given, TSaveMember Save);
    ~TfrmDetailEdit() override;

private:
    struct TStockPrice {
        std::string Code;
        Currency Price;
    };

    void FormShow() override;
    void FormClose() override;

    void edtCodeChange();
    void RegQuote(const std::string& Code);
    void OnData(const TQuoteRec& Rec);
    // 0 while the entered code is not valid or not quoted.
    Currency StockPrice() const;

    // Derives the other figure from the one that has the focus.
    void Derive();
    void FillWeightEdit();
    void FillRatioEdit();

    bool CheckInput();
    TMemberEntry Entry() const;
    void btnOKClick();

    std::unique_ptr<Ui::frmDetailEdit> FUi;
    const TEditMode FMode;
    const TMemberEntry FGiven;
    const TSaveMember FSave;
    const Ref<IRequest> FQuotes;
    int FQuoteHandle = NoQuoteHandle;
    bool FCodeValid = false;
    // The figures of a member being modified are the basket's own: the grid's ratio has two decimals only, so
    // deriving the amount from it would change the member although the trader typed nothing.
    bool FTraderEdited;
    bool FShowing = false;
    // The figure that was worked out from the other at the entered code's price; it goes with that code.
    QLineEdit* FDerived = nullptr;
    TGuarded<TStockPrice> FStockPrice;
    TMergedCall FQuoteArrived{[this] { Derive(); }};
};

} // namespace Vantrel::Basis
