#include "uLegTerms.h"

#include "uBasisMonitorIntf.h"
#include "uFutuFees.h"

namespace Vantrel::Basis {

Ref<IFutureContract> FindContract(IBasisControllor& Controllor, std::string_view Code) {
    const auto Logic = Code.empty() ? nullptr : Controllor.GetFutureLogic();
    const auto Contracts = Logic ? Logic->GetContractList() : nullptr;
    return Contracts ? Contracts->FindContract(Code, true) : nullptr;
}

int TContractMultiplier::Get(IBasisControllor& Controllor, std::string_view Code) {
    if (FKnown <= 0)
        if (const auto Contract = FindContract(Controllor, Code))
            FKnown = Contract->GetMultiplier();
    const int Known = FKnown;
    return Known > 0 ? Known : DefaultMultiplier;
}

Currency StockDealFee(IBasisControllor& Controllor, TArbSide Side, std::string_view ExchangeType,
                      std::string_view StockType, Currency Balance, Currency Amount) {
    const TBuySell Direction = Side == TArbSide::Open ? TBuySell::Buy : TBuySell::Sell;
    return Controllor.GetEntrustFee(Direction, ExchangeType, StockType, Balance, Amount);
}

Currency FutuDealFee(IBasisControllor& Controllor, TArbSide Side, std::string_view Code, Currency Balance,
                     Currency Amount) {
    const TFutuFeeKind Kind = Side == TArbSide::Open ? TFutuFeeKind::Open : TFutuFeeKind::Close;
    return CalcFee(FutuFeeListOf(Controllor.GetFutureAccount().Get()).Get(), Kind, Code, Balance, Amount);
}

} // namespace Vantrel::Basis
