// The arbitrage records of one account pair, kept current by quotes and by the host's pushes.
//
// The main thread creates and deletes records; the quote thread and the push thread reach them through the
// index. The list's own lock is held for single steps only, never over a notice, the database or the host.
#pragma once

#include "uMessages.h"
#include "uPushFeed.h"
#include "uRegQuota.h"

namespace Vantrel::Bond {

// How often a save that failed is tried again, and an account that was freed is looked for.
inline constexpr int CatchUpMs = 5000;

class TBondArbDataList final : public TContnrObjListEx<TBondArbDataItem>, public virtual IBondArbDataList {
public:
    // The controller owns the list, and calls ShutDown before it ends.
    explicit TBondArbDataList(IVantrelControllor& Controllor);

    Ref<IInterface> QueryInterface(const TGuid& Wanted) override { return FNotifier.Query(Wanted); }

    Ref<IBondArbDataItem> GetItem(int Index) override { return Get(Index); }
    int GetCount() override { return TContnrObjListEx::GetCount(); }
    Ref<IBondArbDataItem> NewItem() override;
    void DeleteByArbNo(IBondArbDataItem& Record) override;
    Ref<IBondArbDataItem> GetItemsByCode(std::string_view FutuCode, std::string_view StockCode) override;
    Ref<IBondArbDataItem> GetItemByArbNo(int ArbNo) override { return FindRecord(ArbNo); }
    void Notify(TChangeKind Kind, IBondArbDataItem* Record) override { FNotifier.Notify(Kind, Record); }

    Ref<TBondArbDataItem> FindRecord(int ArbNo) const;
    // Before an order is sent: sees to it that its pushes will reach the record, and answers that.
    Ref<TBondArbDataItem> ExpectOrder(int ArbNo, std::string_view Code);
    void ConnectAccounts() { FFeed.Connect(); }

    // Ends quotes and pushes, and tries the owed saves once more. The records can still be read.
    void ShutDown();

private:
    void AfterConstruction() override;
    void BeforeDestruction() override { ShutDown(); }

    Ref<TBondArbDataItem> Adopt(const TBondArbRow& Row);
    void OnRecordChange(TChangeKind Kind, IInterface* Record) { FNotifier.Notify(Kind, Record); }
    void OnQuota(const TQuoteRec& Quote);
    void CatchUp();
    void StoreOwed();

    const int FBasisNo;
    TRecordIndex FIndex;
    TNotifier FNotifier;
    const Ref<IRegQuota> FRegQuota = CreateRegQuota(TDeliveryMode::Direct);
    TPushFeed FFeed;
    TWindowTimer FCatchUpTimer{CatchUpMs, [this] { CatchUp(); }};
    TCallGate FGate;
};

} // namespace Vantrel::Bond
