// Takes an arbitrage whose trade is complete to its end, if its template says so by way of an ETF creation or
// redemption. Any thread may call it, holding no lock of the book.
//
// Its guard makes each change of a record's step happen once. It is held over the record's own operations
// alone, never over a call of the host or a notice.
#pragma once

#include "uPackageIntf.h"
#include "uPairMembers.h"

#include <mutex>
#include <vector>

namespace Vantrel::Basis {

class TArbSteps {
public:
    TArbSteps(IBasisControllor& Controllor, TPairMembers& Members)
        : FControllor(Controllor), FMembers(Members) {}

    // False when the record cannot move on yet, its template is unknown, or it is not the book's own.
    bool DoArbStep(IHoldBasket& HoldBasket, IBasisArbInfoItem& Record);
    // Books what a filled creation or redemption has delivered.
    void OnETFEntrustReply(std::string_view HoldBasketName, std::string_view ETFCode,
                           std::string_view EntrustNo, std::string_view ArbNo);

private:
    struct TETFStep;

    bool CheckShortfallRatio(IHoldBasket& HoldBasket, IBasisTradeModeItem& Mode);
    void PlaceETFOrders(const TETFStep& Step);
    bool DoETFEntrust(const TETFStep& Step, ITradeModeETFItem& Entry);
    bool RecordInNewBook(const TETFStep& Step, IEntrustPackItem& Sent);
    void EndIfDelivered(const TETFStep& Step);

    IBasisControllor& FControllor;
    TPairMembers& FMembers;
    std::mutex FGuard;
    // Their lists of ETF orders are not complete yet.
    std::vector<const IBasisArbInfoItem*> FPlacing;
};

} // namespace Vantrel::Basis
