// The index-futures basis monitor of one account pair: the day's four contracts, fed with their quotes and the
// index's, and the watch over both feeds.
//
// Quotes arrive on the host's quote thread and any thread reads. The contracts never change once the monitor
// is made, so it needs no lock of its own.
#pragma once

#include "uBasisControllorIntf.h"
#include "uBasisMonitorIntf.h"
#include "uFeedWatchdog.h"
#include "uNotifier.h"
#include "uRegQuota.h"

#include <atomic>
#include <limits>
#include <vector>

namespace Vantrel::Basis {

class TBasisMonitor final : public TInterfacedObject, public virtual IBasisMonitor {
public:
    explicit TBasisMonitor(Ref<IBasisControllor> Controllor);

    Ref<IInterface> QueryInterface(const TGuid& Wanted) override;

    int GetCount() override { return static_cast<int>(FItems.size()); }
    Ref<IBasisMonitorItem> GetItem(int Index) override;
    Ref<IBasisMonitorItem> FindItem(std::string_view Code) override;
    int GetCodes(TStrings* Codes) override;
    void LoadParams() override;
    void RefreshItems() override;
    TConnState GetQuoteConnState(TMarketClass Market) override { return FRegQuota->GetConnState(Market); }
    std::uint16_t GetMainQuoteSeconds() override { return FMainQuoteSeconds; }
    void SetMainQuoteSeconds(std::uint16_t Seconds) override { FMainQuoteSeconds = Seconds; }
    std::uint16_t GetHostWord() override { return FHostWord; }
    void SetHostWord(std::uint16_t Word) override { FHostWord = Word; }
    bool IsFutuFeedStale() override { return FFutuFeed.IsStale(); }
    bool IsIndexFeedStale() override { return FIndexFeed.IsStale(); }
    int GetFutuStaleTime() override { return FFutuFeed.StaleTime(); }
    int GetIndexStaleTime() override { return FIndexFeed.StaleTime(); }
    std::string GetMainCode() override { return FMainCode.Get(); }
    std::string GetIndexStaleText() override { return FIndexStaleText.Get(); }
    bool GetInTrading() override { return FInTrading; }
    void SetInTrading(bool InTrading) override { FInTrading = InTrading; }
    bool GetCallAuctionMsg() override { return FCallAuction; }
    void NotifyCallAuction(bool InAuction) override;
    std::uint32_t GetFutuQuoteTick() override { return FFutuQuoteTick; }
    std::uint32_t GetIndexQuoteTick() override { return FIndexQuoteTick; }
    void Start() override;
    void ShutDown() override;

private:
    void AfterConstruction() override { BuildItems(); }
    void BeforeDestruction() override { ShutDown(); }

    void BuildItems();
    void RegisterQuotes();

    void OnQuota(const TQuoteRec& Rec);
    void SetFutuQuote(const TQuoteRec& Rec);
    void SetIndexQuote(const TQuoteRec& Rec);
    void CheckFutuFeed(const TQuoteRec& Rec);
    void CheckIndexFeed(const TQuoteRec& Rec);
    void ChooseMainContract(const TQuoteRec& Rec);

    const Ref<IBasisControllor> FControllor;
    const Ref<IRegQuota> FRegQuota;
    std::vector<Ref<IBasisMonitorItem>> FItems;
    TNotifier FNotifier;
    TRelaxed<bool> FShutDown;

    TFeedWatchdog FFutuFeed;
    TFeedWatchdog FIndexFeed;
    TGuarded<std::string> FMainCode;
    TRelaxed<bool> FMainSettled; // no contract can take the role over any more
    TGuarded<std::string> FIndexStaleText;
    TRelaxed<std::uint16_t> FMainQuoteSeconds = std::numeric_limits<std::uint16_t>::max();
    TRelaxed<std::uint16_t> FHostWord;
    TRelaxed<bool> FInTrading;
    std::atomic<bool> FCallAuction = false;
    TRelaxed<std::uint32_t> FFutuQuoteTick;
    TRelaxed<std::uint32_t> FIndexQuoteTick;
};

} // namespace Vantrel::Basis
