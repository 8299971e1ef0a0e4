// A host with three bonds whose figures can be worked out by hand, and no price until a test gives one.
#pragma once

#include "uHostTest.h"
#include "uVantrelMonitor.h"

namespace Vantrel::Bond {

// Tests change LastDelivery and Unusual before StartMonitor, since the monitor's requests are
// answered from them, and push prices afterwards.
class TBondMonitorTest : public THostTest {
protected:
    static constexpr auto BondA = "900001";
    static constexpr auto ShortBond = "900002"; // matures on the second contract's last delivery date
    static constexpr auto BondC = "900003";

    TBondMonitorTest() {
        Requests().SetRows(FN_BOND_ELEMENTS, {Elements("1", BondA, "20220320", "20290320", "7"),
                                              Elements("2", ShortBond, "20210918", "20240918", "3"),
                                              Elements("1", BondC, "20220320", "20290320", "7")});
        // This answer and the next are worked out when a request arrives, not here, so a change to
        // the maps shows in the next reply. Only the first contract code asked for is answered.
        Requests().SetAnswer(FN_FUTU_CONTRACT_INFO, [this](const Sim::TFields& Asked) {
            const std::string Code = Split(Asked.at("Contracts"), ',').front();
            return Sim::TRows{{{"QueryKey", "key" + Code}, {"LastDeliveryDate", LastDelivery[Code]}}};
        });
        Requests().SetAnswer(FN_CALC_PARAMS, [this](const Sim::TFields& Asked) { return ParamRows(Asked); });
    }

    // Both feeds stay stopped until the monitor has settled, so that starting up brings in no
    // prices. They must run again before a test pushes its own.
    void StartMonitor() {
        Services().Quotes().SetFeedStopped(TMarketClass::Futures, true);
        Services().Quotes().SetFeedStopped(TMarketClass::Stock, true);
        Monitor = GetVantrelMonitor();
        Settle();
        Services().Quotes().SetFeedStopped(TMarketClass::Futures, false);
        Services().Quotes().SetFeedStopped(TMarketClass::Stock, false);
    }
    void Price(std::string_view Code, Currency Last) { PushQuote(Quote(Code).Last(Last)); }

    // The first lies 90 days after the trade date.
    std::map<std::string, std::string> LastDelivery{
        {"TF2406", "20240812"}, {"TF2409", "20240918"}, {"TF2412", "20241218"}};
    // Columns that differ from the usual parameters, by bond code.
    std::map<std::string, Sim::TFields> Unusual;
    // Null until StartMonitor is called.
    Ref<IVantrelMonitor> Monitor;

private:
    // Every bond pays 3.5 in two halves, which is where the 1.75 in the tests' sums comes from.
    static Sim::TFields Elements(const char* Market, const char* Code, const char* Value, const char* Maturity,
                                 const char* Term) {
        return {{"Market", Market},         {"Code", Code},        {"Term", Term},
                {"FaceValue", "100"},       {"CouponRate", "3.5"}, {"CouponFrequency", "2"},
                {"MaturityDate", Maturity}, {"ValueDate", Value},  {"BondType", "4"}};
    }

    // Gives one row for each contract and bond, contracts outermost: three of each make nine rows,
    // including the pair of TF2412 and the bond that matures before its delivery.
    Sim::TRows ParamRows(const Sim::TFields& Asked) {
        Sim::TRows Rows;
        for (const std::string& Contract : Split(Asked.at("Contracts"), ',')) {
            for (const std::string& Key : Split(Asked.at("Bonds"), '|')) {
                // A key is market and code, so "2,900002" gives 900002.
                const std::string Code = Split(Key, ',').back();
                // The row starts as a copy of the bond's unusual columns, or empty if it has none.
                Sim::TFields& Row = Rows.emplace_back(Unusual[Code]);
                // Inserting leaves columns that are already there untouched, so the unusual values
                // win. An empty text counts as present too: a ConversionFactor of "" stays empty
                // and does not become 1.
                Row.insert({{"FutuCode", Contract},
                            {"BondCode", Code},
                            {"ConversionFactor", "1"},
                            {"AccruedInterest", "1"},
                            {"DeliveryAccruedInterest", "1.5"},
                            {"TradeDate", "20240514"},
                            {"PeriodDays", "182"},
                            {"CouponFrequency", "2"}});
            }
        }
        return Rows;
    }
};

} // namespace Vantrel::Bond
