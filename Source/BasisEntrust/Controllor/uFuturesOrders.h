// Sends the orders of a position's futures leg, and records each in the held basket of its contract. Any thread
// may call it; everything runs on that thread, except the question about the risk ratio.
#pragma once

#include "uControllorWindow.h"
#include "uPairLegs.h"
#include "uPairMembers.h"
#include "uPairSettings.h"

#include <optional>

namespace Vantrel::Basis {

// An order answers its held basket when the host accepted it. A direction that is neither throws.
class TFuturesOrders {
public:
    TFuturesOrders(IBasisControllor& Controllor, TPairMembers& Members, const TPairSettings& Settings,
                   const TControllorWindow& Window)
        : FControllor(Controllor), FMembers(Members), FSettings(Settings), FWindow(Window) {}

    Ref<IHoldBasket> DoEntrust(std::string_view Code, const TPriceLevelRec& Prices, int Amount, TArbSide Direct,
                               TEntrustKind Kind);
    // At a price checked beforehand, in place of the one the levels would give now.
    Ref<IHoldBasket> DoEntrustPriced(std::string_view Code, const TPriceLevelRec& Prices, int Amount,
                                     TArbSide Direct, TEntrustKind Kind, Currency Priced);
    // Writes nothing to the business log, and asks before an opening that exceeds the risk limit.
    Ref<IHoldBasket> DoEntrustAtPrice(std::string_view Code, TPriceKind Level, int Amount, TArbSide Direct,
                                      TEntrustKind Kind);
    // Sends neither order when the exchange would refuse either. A closing order that went out stands also
    // when the host then refuses the opening one.
    TRollResult EntrustFutuByBasket(IHoldBasket* HoldBasket, std::string_view NewCode,
                                    const TPriceLevelRec& ClosePrices, const TPriceLevelRec& OpenPrices,
                                    int Amount);

    // The order priced as it would go now, and held against what the exchange would refuse it for. Throws
    // for a direction that is neither.
    TFuturesVerdict Check(std::string_view Code, const TPriceLevelRec& Prices, int Amount, TArbSide Direct,
                          std::function<int()> UnlistedClosable = {});

private:
    struct TPlaced {
        Ref<IHoldBasket> HoldBasket;
        int EntrustNo = 0;
    };

    TFuturesOrder OrderOf(std::string_view Code, int Amount, TArbSide Direct) const;
    // Priced: a price found and checked beforehand, which goes out in place of the one the levels would give
    // now.
    TPlaced Place(std::string_view Code, const TPriceLevelRec& Prices, int Amount, TArbSide Direct,
                  TEntrustKind Kind, std::optional<Currency> Priced = {});
    TPlaced SendAndRecord(IFutureBizLogic& Logic, const TFuturesOrder& Order, TArbSide Direct,
                          TEntrustKind Kind);
    TPlaced PlaceRollLeg(IHoldBasket* HoldBasket, std::string_view Code, const TPriceLevelRec& Prices,
                         int Amount, TArbSide Direct, std::optional<Currency> Priced = {});
    bool ConfirmRiskRatio(IFutureBizLogic& Logic, const TFuturesOrder& Order);
    Ref<IHoldBasket> BasketOf(std::string_view Code);

    IBasisControllor& FControllor;
    TPairMembers& FMembers;
    const TPairSettings& FSettings;
    const TControllorWindow& FWindow;
};

} // namespace Vantrel::Basis
