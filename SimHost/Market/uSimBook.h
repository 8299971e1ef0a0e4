// One security's trading day: its quote record, and how that follows a fair price. Its owner guards it.
#pragma once

#include "uDateTime.h"
#include "uSimChance.h"
#include "uSimQuoteBuilder.h"
#include "uSimSecurities.h"

namespace Vantrel::Sim {

class TBook {
public:
    // Activity scales the volume traded.
    TBook(TSecurity Security, double PrevClose, int Activity = 1);

    const TSecurity& Security() const { return FSecurity; }
    const TQuoteRec& Rec() const { return FRec; }
    // The previous close when nothing has traded.
    double Price() const;

    // These do nothing to a pinned book.
    void Follow(double FairPrice, TChance& Chance, TDateTime Now);
    // For a book that is not in the normal state: no trading, or only one side, queueing at its limit.
    void Hold(TQuoteState State, TChance& Chance, TDateTime Now);

    // These pin it until it is released.
    void Set(const TQuoteRec& Rec);
    void SetPrice(Currency Last, TDateTime Now);
    void Suspend(TDateTime Now);
    void Release() { FPinned = false; }

private:
    Currency OnTick(double Price) const;
    bool IsWithinLimits(Currency Price) const;
    void OpenDay(Currency PrevClose);
    TLevels Levels(Currency Best, Currency Step, TChance& Chance) const;
    void Trade(Currency Price, int Lots);
    void Show(const TLevels& Bids, const TLevels& Asks, TDateTime Now);

    TSecurity FSecurity;
    int FActivity;
    TQuoteRec FRec;
    bool FPinned = false;
};

} // namespace Vantrel::Sim
