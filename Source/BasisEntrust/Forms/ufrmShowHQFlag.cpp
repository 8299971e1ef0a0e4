/*
 * Shows one member's last quote as plain text: its flag, volume, and best bid and ask. The labels
 * are filled once in the constructor and do not follow later quotes.
 */
#include "ufrmShowHQFlag.h"

#include "uControls.h"
#include "uFormat.h"
#include "ui_ufrmShowHQFlag.h"

namespace Vantrel::Basis {

void TfrmShowHQFlag::Execute(IBasketItem& Member) {
    CreateWindow<TfrmShowHQFlag>(Member)->ShowModal();
}

TfrmShowHQFlag::TfrmShowHQFlag(IBasketItem& Member) : FUi(std::make_unique<Ui::frmShowHQFlag>()) {
    FUi->setupUi(this);
    OnClick(FUi->btnOK, [this] { Close(TModalResult::Ok); });

    // A single record is read for all labels, so they belong to the same quote. The prices are
    // printed as the record's whole numbers, with no decimal places applied.
    const TQuoteRec Rec = Member.GetQuoteRec();
    const TBookLevel Bid = Rec.Prices.Bids.front();
    const TBookLevel Ask = Rec.Prices.Asks.front();
    SetText(FUi->lbCode, "证券代码 " + Member.GetCode());
    SetText(FUi->lbName, "证券名称 " + Member.GetCodeName());
    SetText(FUi->lbFlag, "行情标志 " + IntToStr(Rec.Suspended));
    SetText(FUi->lbTotal, "总手数量 " + IntToStr(Rec.Prices.Volume));
    SetText(FUi->lbB1Price, "买 一 价 " + IntToStr(Bid.Price));
    SetText(FUi->lbB1Amount, "买 一 量 " + IntToStr(Bid.Volume));
    SetText(FUi->lbS1Price, "卖 一 价 " + IntToStr(Ask.Price));
    SetText(FUi->lbS1Amount, "卖 一 量 " + IntToStr(Ask.Volume));
}

TfrmShowHQFlag::~TfrmShowHQFlag() = default;

} // namespace Vantrel::Basis
