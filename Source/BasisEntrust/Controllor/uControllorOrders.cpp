// The controller's order operations.

#include "uBasisControllor.h"
#include "uLastError.h"

namespace Vantrel::Basis {
namespace {

[[noreturn]] void RaiseNotBuilt(std::string_view Operation) {
    throw EControllorError(Format("TBasisControllor.%s is not built yet", Operation));
}

} // namespace

std::string TBasisControllor::GetLastErrorMsg() {
    return GetLastErrorText();
}

int TBasisControllor::GetHeldAmount(std::string_view, bool) {
    RaiseNotBuilt("GetHeldAmount");
}

Currency TBasisControllor::ApplyStockPriceOffset(TArbSide, std::string_view, Currency, const TPriceLevelRec&) {
    RaiseNotBuilt("ApplyStockPriceOffset");
}

TOrderResult TBasisControllor::BuyStockBasket(IHoldBasket*, const TPriceLevelRec&, IBasisTradeModeItem*) {
    RaiseNotBuilt("BuyStockBasket");
}

TOrderResult TBasisControllor::SellStockBasket(IHoldBasket*, const TPriceLevelRec&, IBasisTradeModeItem*) {
    RaiseNotBuilt("SellStockBasket");
}

bool TBasisControllor::DoEntrust0(IHoldBasket*, IBasketExt*, TArbSide, const TPriceLevelRec&,
                                  IBasisTradeModeItem*) {
    RaiseNotBuilt("DoEntrust0");
}

bool TBasisControllor::DoEntrustList(IHoldBasket*, std::string_view, std::string_view, Currency, int, TArbSide,
                                     std::string_view) {
    RaiseNotBuilt("DoEntrustList");
}

Ref<IHoldBasket> TBasisControllor::DoFutuEntrust(std::string_view, const TPriceLevelRec&, int, TArbSide) {
    RaiseNotBuilt("DoFutuEntrust");
}

Ref<IHoldBasket> TBasisControllor::DoEntrust(std::string_view, const TPriceLevelRec&, int, TArbSide,
                                             TEntrustKind) {
    RaiseNotBuilt("DoEntrust");
}

Ref<IHoldBasket> TBasisControllor::DoFutuEntrustAtPrice(std::string_view, TPriceKind, int, TArbSide) {
    RaiseNotBuilt("DoFutuEntrustAtPrice");
}

Ref<IHoldBasket> TBasisControllor::DoEntrustAtPrice(std::string_view, TPriceKind, int, TArbSide, TEntrustKind) {
    RaiseNotBuilt("DoEntrustAtPrice");
}

TRollResult TBasisControllor::EntrustFutuByBasket(IHoldBasket*, std::string_view, const TPriceLevelRec&,
                                                  const TPriceLevelRec&, int) {
    RaiseNotBuilt("EntrustFutuByBasket");
}

bool TBasisControllor::CancelFutuEntrust(IHoldItem*, TArbSide) {
    RaiseNotBuilt("CancelFutuEntrust");
}

bool TBasisControllor::CancelEntrustBoth(IHoldBasket*, TArbSide, TLeg) {
    RaiseNotBuilt("CancelEntrustBoth");
}

bool TBasisControllor::ReEntrust(IHoldBasket*, IHoldItem*, TArbSide, const TPriceLevelRec&) {
    RaiseNotBuilt("ReEntrust");
}

bool TBasisControllor::ReEntrustBoth(IHoldBasket*, TArbSide, const TPriceLevelRec&, TLeg) {
    RaiseNotBuilt("ReEntrustBoth");
}

bool TBasisControllor::CancelAndReEntrust(IHoldBasket*, IHoldItem*, TArbSide, const TPriceLevelRec&) {
    RaiseNotBuilt("CancelAndReEntrust");
}

bool TBasisControllor::CancelAndReEntrustBoth(IHoldBasket*, TArbSide, const TPriceLevelRec&, TLeg) {
    RaiseNotBuilt("CancelAndReEntrustBoth");
}

void TBasisControllor::StartRefreshTimer(std::uint8_t) {
    RaiseNotBuilt("StartRefreshTimer");
}

void TBasisControllor::RefreshHoldBaskets() {
    RaiseNotBuilt("RefreshHoldBaskets");
}

void TBasisControllor::CheckTradeFinished(IHoldBasket*, TArbSide, IBasisArbInfoItem*) {
    RaiseNotBuilt("CheckTradeFinished");
}

void TBasisControllor::CheckHoldTradeFinished(IHoldBasket*, TArbSide, IBasisArbInfoItem*) {
    RaiseNotBuilt("CheckHoldTradeFinished");
}

void TBasisControllor::OnETFEntrustReply(std::string_view, std::string_view, std::string_view,
                                         std::string_view) {
    RaiseNotBuilt("OnETFEntrustReply");
}

void TBasisControllor::DoDelayedReEntrust(const TReissueData&) {
    RaiseNotBuilt("DoDelayedReEntrust");
}

} // namespace Vantrel::Basis
