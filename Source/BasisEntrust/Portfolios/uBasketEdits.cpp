#include "uBasketEdits.h"

#include "uBasisCommon.h"
#include "uBasketFile.h"
#include "uBasketWeights.h"
#include "uHostEntries.h"
#include "uLogs.h"
#include "uMath.h"
#include "uRegQuota.h"
#include "uSystemFunc.h"

namespace Vantrel::Basis {
namespace {

void BookAmount(IBasket& Basket, IBasketItem& Member, int Amount) {
    const Currency Price = Member.GetPrice();
    Basket.CaclMarketBalance(Narrow<int>(std::int64_t{Amount} - Member.GetAmount()), Price, Price);
    Member.SetAmount(Amount);
}

} // namespace

TBasketChange::TBasketChange(IBasket& Basket)
    : FBaskets(Supports<ILock>(&Basket).Get()), FSaves(*GetParamEntry().GetSaveGuard()) {}

TStrings BasketNames(IBasketList& List) {
    TStrings Names;
    List.FillStrings(&Names, true);
    return Names;
}

void RegisterBasketQuotes(IBasket& Basket) {
    TStrings Codes;
    if (Basket.FillStrings(&Codes, true) > 0)
        Basket.GetRegQuota()->RegList(Codes, STOCK_MARKET, true);
}

void SaveBasketItems(IBasket& Basket) {
    Basket.GetRegQuota()->UnRegAll(true);
    const TBasketChange Change(Basket);
    for (const auto& Member : Basket.GetMembers())
        Member->SaveToNode();
}

Currency GetLastPrice(const TQuoteRec& Rec) {
    const Currency Last = TBasisCommon::GetQuotePriceCurr(&Rec, TPriceKind::Last);
    return Last != 0 ? Last : TBasisCommon::GetQuotePriceCurr(&Rec, TPriceKind::PrevClose);
}

bool ImportBasketFile(IBasket& Basket, const std::string& FileName) {
    std::string ErrorText;
    const bool Imported = Basket.ImportFromFile(FileName, ErrorText, false);
    // The user has seen the findings about its lines already, but not why a file could not be read at all.
    if (!ErrorText.empty() && !ErrorText.starts_with(FindingsHeading))
        Inform(ErrorText);
    return Imported;
}

void SetBasketCash(IBasket& Basket, Currency Cash) {
    const TBasketChange Change(Basket);
    Basket.SetMarketBalance(Basket.GetMarketBalance() + Cash - Basket.GetBasketBalance());
    Basket.SetBasketBalance(Cash);
}

Ref<IBasketItem> AddMember(IBasket& Basket, const TMemberEntry& Entry) {
    if (Basket.GetItemByCode(Entry.Code))
        return nullptr;
    Ref<IBasketItem> Member;
    {
        const TBasketChange Change(Basket);
        Member = Basket.AddItem(Entry.Code, Entry.Name, Entry.Amount, Entry.WeightRate.value_or(0));
        Member->SetStatus(Entry.Status);
        Member->SaveToNode();
    }
    Basket.GetRegQuota()->Reg(Entry.Code, STOCK_MARKET, true);
    return Member;
}

void ModifyMember(IBasket& Basket, IBasketItem& Member, const TMemberEntry& Entry) {
    const TBasketChange Change(Basket);
    BookAmount(Basket, Member, Entry.Amount);
    if (Entry.WeightRate)
        Member.SetWeightRate(*Entry.WeightRate);
    Member.SaveToNode();
}

Ref<IBasketItem> SubstituteMember(IBasket& Basket, IBasketItem& Old, const TMemberEntry& Entry) {
    auto Member = Basket.GetItemByCode(Entry.Code);
    {
        const TBasketChange Change(Basket);
        if (!Member) {
            Member = Basket.AddItem(Entry.Code, Entry.Name, 0, 0);
            Member->SetPrice(Entry.Price);
        }
        BookAmount(Basket, *Member, Narrow<int>(std::int64_t{Member->GetAmount()} + Entry.Amount));
        Member->SetWeightRate(Member->GetWeightRate() + Entry.WeightRate.value_or(0));
        Member->SetStatus(Entry.Status);
        Member->SaveToNode();
        Basket.RemoveItem(&Old);
    }
    Basket.GetRegQuota()->UnReg(Old.GetCode());
    Basket.GetRegQuota()->Reg(Entry.Code, STOCK_MARKET, true);
    return Member;
}

void DeleteMember(IBasket& Basket, IBasketItem& Member) {
    Basket.RemoveItem(&Member);
    Basket.GetRegQuota()->UnReg(Member.GetCode());
}

void CompleteMember(IBasket& Basket, IBasketItem& Member) {
    const TBasketChange Change(Basket);
    const Currency WeightRate = Member.GetWeightRate();
    try {
        if (WeightRate == 0 && Member.GetAmount() > 0)
            Member.SetWeightRate(CalWeightRate(Member.GetCode(), Member.GetAmount()));
        else if (WeightRate > 0 && Member.GetAmount() == 0)
            CalWeightAmount(Basket, Member.GetCode(), WeightRate);
    } catch (const EMathError& Error) {
        DebugLogFmt(ModuleName, "CompleteMember: Code=%s %s", Member.GetCode(), Error.what());
    }
    Member.SaveToNode();
}

} // namespace Vantrel::Basis
