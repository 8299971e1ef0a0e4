/*
 * Plays a short trading day against a connection and throws at the first difference between what
 * was written and what is read. TProof carries the state from step to step: the account pairs give
 * the record numbers their owners, the records give the orders theirs, and the deletion at the end
 * checks what is left. FStep names the step under way, and ProveStore puts it into the error text.
 * Nothing is undone here, so the rows stay until the caller rolls back.
 */
#include "uStoreProof.h"

#include "uBondStatements.h"
#include "uClock.h"
#include "uErrors.h"
#include "uFormat.h"
#include "uMath.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <utility>

namespace Vantrel::Bond {
namespace {

// Codes, accounts and the host's numbers begin with a nought, which a column declared as numbers would drop.
// Two pairs share a futures account, two a stock account.
constexpr std::pair<std::string_view, std::string_view> AccountPairs[] = {
    {"0800000001", "0500000001"}, {"0800000001", "0500000002"}, {"0800000002", "0500000001"}};
constexpr std::string_view Contracts[] = {"TF0912", "TF0903"};
// The first is the bond of the basis pair, the first two are members of a combination, and the
// third serves as the entered bond and the changed CTD.
constexpr std::string_view Bonds[] = {"019547", "010107", "019999"};

// Widened to 64 bits first, so that the sum itself cannot overflow an int.
int After(int Number) {
    return Narrow<int>(Number + std::int64_t{1});
}

std::string DateText(TDateTime Day) {
    return IntToStr(Day.ToYMD());
}

// The order number after this one, as the host would give it.
std::string NextNo(std::string No, int Step = 1) {
    // Moves the last character alone, with no carry: \"0101\" with step 2 gives \"0103\". The text
    // must not be empty, and its last digit plus Step must not pass 9.
    No.back() = static_cast<char>(No.back() + Step);
    return No;
}

class TProof {
public:
    explicit TProof(TConnection& File) : FFile(File) {}

    // The order is fixed by the shared fields. PairsOfAccounts sets the BasisNo values that
    // Records uses, Records sets the ArbNo values and codes that the orders use, and Deletion
    // needs the orders to be there.
    void Run() {
        PairsOfAccounts();
        Records();
        BondOrders();
        FutuOrders();
        HedgeOrders();
        EnteredBond();
        Combinations();
        CTDs();
        Deletion();
    }

    const std::string& Step() const { return FStep; }

private:
    // Both sides must have the same type T, which is why callers spell out std::optional and
    // std::string. The text completes the prefix from ProveStore, as in \"file does not keep a
    // bond: ...\".
    template <class T>
    void Expect(const T& Read, const T& Written) {
        if (!(Read == Written))
            throw Exception("it gives back what was not written");
    }

    // As a pair is numbered the first time its accounts log in.
    void PairsOfAccounts() {
        FStep = "an account pair";
        // The file may know some of these pairs already, and those keep their number. With 4 as
        // the greatest and no pair known the numbers are 5, 6 and 7; if the second is known as 2
        // they are 5, 2 and 6.
        int Next = After(GreatestNo(FFile, TNumberKind::BasisNo));
        std::vector<int> Numbers;
        for (const auto& [Futures, Stock] : AccountPairs) {
            if (const auto Known = FindAccountPair(FFile, Futures, Stock)) {
                Numbers.push_back(*Known);
                continue;
            }
            AddAccountPair(FFile, Next, Futures, Stock);
            Numbers.push_back(std::exchange(Next, After(Next)));
        }
        // Read back after the last one is in, so a pair that displaced an earlier one with the
        // same account would show.
        for (std::size_t Index = 0; Index < Numbers.size(); ++Index)
            Expect(FindAccountPair(FFile, AccountPairs[Index].first, AccountPairs[Index].second),
                   std::optional(Numbers[Index]));
        // The second pair has the futures account of the first but another stock account, so the
        // twin record differs from FPair by its account pair and not by its codes.
        FBasisNo = Numbers[0];
        FTwin.BasisNo = Numbers[1];
    }

    // A basis pair and the contract's hedging record, stored bare and then with their figures, and the same
    // basis pair in another account pair.
    void Records() {
        FStep = "a record";
        // Numbers start above the file's greatest, so they meet no record that it holds already.
        // With 12 as the greatest the three become 13, 14 and 15, and the check below expects 15.
        FPair.ArbNo = After(GreatestNo(FFile, TNumberKind::ArbNo));
        FPair.BasisNo = FBasisNo;
        FPair.FutuCode = Contracts[0];
        FPair.StockCode = Bonds[0];
        FHedge.ArbNo = After(FPair.ArbNo);
        FHedge.BasisNo = FBasisNo;
        FHedge.FutuCode = Contracts[0];
        FTwin.ArbNo = After(FHedge.ArbNo);
        FTwin.FutuCode = FPair.FutuCode;
        FTwin.StockCode = FPair.StockCode;
        for (const TBondArbRow* Record : {&FPair, &FHedge, &FTwin})
            FFile.Insert<TArbTable>(*Record);
        Expect(GreatestNo(FFile, TNumberKind::ArbNo), FTwin.ArbNo);

        // The name mixes Chinese characters with an apostrophe, which would end a quoted SQL text
        // if it were pasted in unescaped.
        FPair.StockName = "16国债'19";
        FPair.FutuArbHold = 5;
        FPair.StockArbHold = 5000;
        FPair.StockCost = 500'700.5_cur;
        // Fifteen significant digits down to the cent; a column that rounds would fail the
        // comparison.
        FPair.FutuCost = 9'876'543'210'987.65_cur;
        FPair.FutuOpenCostPrice = 97.26_cur;
        FPair.StockBuyCostPrice = 100.14_cur;
        FPair.FutuFloatProfit = -0.01_cur;
        // Above 4294967295, so a 32-bit value could not hold it.
        FPair.StockBuyTotal = 5'000'000'000;
        // FPair alone gets figures. FHedge and FTwin are expected bare below, so an update that
        // touched more than its own row would show.
        FFile.Update<TArbTable>(FPair);
        // Vectors are compared, so the order of the rows counts as well as their content.
        Expect(Ours(FFile.Load<TArbTable>("BasisNo", FBasisNo)), std::vector{FPair, FHedge});
        Expect(Ours(FFile.Load<TArbTable>("BasisNo", FTwin.BasisNo)), std::vector{FTwin});
    }

    // Orders as they stand beside each other in a day: each of the first four differs from another in one part
    // of its address alone, since the host gives a number again the next day and to another account, and a pair
    // buys twice a day. So a key of the file's that is short of the whole address refuses one of them. The
    // first lapses overnight and is placed again, and a pair's last is of the other side. Each is stored as
    // placed, all alike but for the address, and rewritten when the host reports on it.
    template <class TRow, class TPlace>
    std::vector<TRow> Place(int ArbNo, const std::string& No, TPlace Placed) {
        // For \"0101\" this places yesterday's 0101 and today's 0101, 0102 and 0103, written in
        // that order because a braced list is evaluated from left to right.
        std::vector<TRow> Orders{Placed(ArbNo, Yesterday(), No), Placed(ArbNo, Today(), No),
                                 Placed(ArbNo, Today(), NextNo(No)), Placed(ArbNo, Today(), NextNo(No, 2))};
        // The twin's order is the last one written but goes in at index 3, so that Orders.back()
        // is still the pair's own. The hedging record gets no twin and keeps four orders.
        if (ArbNo == FPair.ArbNo)
            Orders.insert(Orders.begin() + 3, Placed(FTwin.ArbNo, Today(), No));
        return Orders;
    }

    void BondOrders() {
        FStep = "an order of bonds";
        std::vector<TBondEntrustRow> Orders =
            Place<TBondEntrustRow>(FPair.ArbNo, "0101", [&](int ArbNo, std::string Date, std::string No) {
                TBondEntrustRow Order;
                Order.ArbNo = ArbNo;
                Order.EntrustDate = std::move(Date);
                Order.EntrustNo = std::move(No);
                Order.StockCode = FPair.StockCode;
                Order.StockName = FPair.StockName;
                Order.ExchangeType = '1';
                Order.EntrustBs = '1';
                Order.EntrustPrice = 100.12_cur;
                Order.EntrustAmount = 500;
                Order.EntrustStatus = '2';
                Order.StockAccount = "0100000001";
                FFile.Insert<TStockEntrustTable>(Order);
                return Order;
            });
        // Changed in memory only; the Update in the loop below carries it to the file.
        Orders.back().EntrustBs = '2';
        for (TBondEntrustRow& Order : Orders) {
            // \"0101\" becomes \"00000101\", whose leading noughts must survive.
            Order.ReportNo = "0000" + Order.EntrustNo;
            Order.BusinessPrice = 100.1_cur;
            Order.BusinessAmount = 100;
            // 100 filled at 100.10 make 10010.
            Order.BusinessBalance = 10'010_cur;
            Order.EntrustStatus = '7';
            FFile.Update<TStockEntrustTable>(Order);
        }
        // Must come before the marking, which looks for cancelled remainders. It is not limited to
        // the proof's own orders.
        CancelEarlierDays<TStockEntrustTable>(FFile);
        MarkStockReissued(FFile, FPair.ArbNo, false);
        // Of 500 ordered 100 were filled, which leaves 400 to cancel. The other orders are of
        // today and are expected without a cancelled amount.
        Orders[0].CancelAmount = 400;
        Orders[0].IsReissued = true;
        ExpectOrders<TStockEntrustTable>(std::move(Orders));
    }

    void FutuOrders() {
        FStep = "an order of futures";
        std::vector<TFutuEntrustRow> Orders = Place<TFutuEntrustRow>(FPair.ArbNo, "201", Placing({}));
        // The last order is told by its address in the vector and reported as closing; the others
        // open.
        for (TFutuEntrustRow& Order : Orders)
            Report(Order, &Order == &Orders.back() ? TOpenClose::Close : TOpenClose::Open);
        CancelEarlierDays<TFutuEntrustTable>(FFile);
        // Without a purpose the marking goes by record and direction alone.
        MarkFutuReissued(FFile, FPair.ArbNo, TOpenClose::Open, std::nullopt);
        // 5 ordered less 1 filled.
        Orders[0].CancelAmount = 4;
        Orders[0].IsReissued = true;
        ExpectOrders<TFutuEntrustTable>(std::move(Orders));
    }

    // Hedges of a combination, whose remainders are placed again for that combination alone.
    void HedgeOrders() {
        FStep = "a hedging order";
        const TOrderPurpose Purpose{THedgeType::Hedge, "7"};
        std::vector<TFutuEntrustRow> Orders = Place<TFutuEntrustRow>(FHedge.ArbNo, "301", Placing(Purpose));
        for (TFutuEntrustRow& Order : Orders)
            Report(Order, TOpenClose::Open);
        CancelEarlierDays<TFutuEntrustTable>(FFile);
        MarkFutuReissued(FFile, FHedge.ArbNo, TOpenClose::Open, Purpose);
        Orders[0].CancelAmount = 4;
        Orders[0].IsReissued = true;
        // Loaded without ExpectOrders, because Place adds a twin's order for FPair alone and this
        // list belongs wholly to FHedge.
        Expect(FFile.Load<TFutuEntrustTable>("ArbNo", FHedge.ArbNo), Orders);
    }

    // Written and deleted, never read.
    void EnteredBond() {
        FStep = "a bond";
        TBondInfoRow Entered{
            std::string(Bonds[2]), 100, 3.27_cur, 0.03_cur, "20160822", "20160822", "20460822", 2};
        StoreBond(FFile, Entered);
        // The second store meets a row with the same code, so a statement that could not replace
        // it would throw here. A throw is the one way this step can fail.
        Entered.CouponFrequency = 1;
        StoreBond(FFile, Entered);
        DeleteBond(FFile, Entered.StockCode);
    }

    // Two of one kind that share a member.
    void Combinations() {
        FStep = "a combination";
        const std::string Shared = std::string(Bonds[0]) + ",0.6";
        // The leading 0 is a placeholder; AddCombin answers the number that the comparison then
        // expects. The members are texts such as \"019547,0.6\".
        TBondCombinRow First{0, "05国债", 1, {Shared, std::string(Bonds[1]) + ",0.4"}};
        TBondCombinRow Second{0, "06国债", 1, {Shared}};
        First.CombinId = AddCombin(FFile, First);
        Second.CombinId = AddCombin(FFile, Second);
        Expect(Stored(First.CombinId), std::optional(First));
        Expect(Stored(Second.CombinId), std::optional(Second));
        // The same two members the other way round: the comparison fails if the file sorts them or
        // keeps the old order.
        std::reverse(First.Members.begin(), First.Members.end());
        ReplaceMembers(FFile, First.CombinId, First.Members);
        Expect(Stored(First.CombinId), std::optional(First));
        // The second combination must keep the shared member, so a deletion that went by member
        // and not by CombinId would show.
        DeleteCombin(FFile, First.CombinId);
        Expect(Stored(First.CombinId), std::optional<TBondCombinRow>());
        Expect(Stored(Second.CombinId), std::optional(Second));
    }

    // One bond fixed for two contracts, the first then changed and let go.
    void CTDs() {
        FStep = "a CTD setting";
        WriteCTD(FFile, Contracts[0], Bonds[0]);
        WriteCTD(FFile, Contracts[1], Bonds[0]);
        // Writes over the first setting. The second contract names the same bond as the first did
        // and must still answer it, both now and after the deletion.
        WriteCTD(FFile, Contracts[0], Bonds[2]);
        Expect(ReadCTD(FFile, Contracts[0]), std::string(Bonds[2]));
        Expect(ReadCTD(FFile, Contracts[1]), std::string(Bonds[0]));
        DeleteCTD(FFile, Contracts[0]);
        Expect(ReadCTD(FFile, Contracts[0]), std::string());
        Expect(ReadCTD(FFile, Contracts[1]), std::string(Bonds[0]));
    }

    void Deletion() {
        FStep = "a record";
        // Takes the record and its orders. FHedge stays in the same account pair, and the twin
        // keeps the one bond order that Place gave it.
        DeleteRecord(FFile, FPair.ArbNo);
        Expect(Ours(FFile.Load<TArbTable>("BasisNo", FBasisNo)), std::vector{FHedge});
        Expect(FFile.Load<TStockEntrustTable>("ArbNo", FPair.ArbNo).empty(), true);
        Expect(FFile.Load<TFutuEntrustTable>("ArbNo", FPair.ArbNo).empty(), true);
        Expect(FFile.Load<TStockEntrustTable>("ArbNo", FTwin.ArbNo).size(), std::size_t{1});
    }

    // The pair's orders and its twin's, each in the order placed.
    template <class TTable>
    void ExpectOrders(std::vector<typename TTable::TRow> Orders) {
        // Stable, so that both groups keep the order in which they were placed; the five orders
        // split into four and one.
        const auto Twins = std::stable_partition(Orders.begin(), Orders.end(),
                                                 [&](const auto& Order) { return Order.ArbNo == FPair.ArbNo; });
        // Copied out before the erase, which destroys this tail.
        const std::vector<typename TTable::TRow> OfTwin(Twins, Orders.end());
        Orders.erase(Twins, Orders.end());
        Expect(FFile.Load<TTable>("ArbNo", FPair.ArbNo), Orders);
        Expect(FFile.Load<TTable>("ArbNo", FTwin.ArbNo), OfTwin);
    }

    std::function<TFutuEntrustRow(int, std::string, std::string)> Placing(const TOrderPurpose& Purpose) {
        // Purpose is captured by copy, since the argument may be a temporary, as in Placing({}).
        // The order is stored here with its address and purpose alone; Report fills in the rest.
        return [this, Purpose](int ArbNo, std::string Date, std::string No) {
            TFutuEntrustRow Order;
            Order.ArbNo = ArbNo;
            Order.EntrustDate = std::move(Date);
            Order.EntrustNo = std::move(No);
            Order.ContractCode = FPair.FutuCode;
            Order.HedgeType = Purpose.HedgeType;
            Order.CombinId = Purpose.CombinId;
            FFile.Insert<TFutuEntrustTable>(Order);
            return Order;
        };
    }

    void Report(TFutuEntrustRow& Order, TOpenClose Direction) {
        Order.FundAccount = "0800000002";
        Order.FutuExchType = TFutuExchange::Financial;
        Order.FuturesDirection = Direction;
        Order.FutuEntrustPrice = 97.25_cur;
        // Opening sells and closing buys.
        Order.EntrustBs = Direction == TOpenClose::Open ? TBuySell::Sell : TBuySell::Buy;
        Order.EntrustStatus = TEntrustState::PartFilled;
        Order.EntrustTime = "93001";
        Order.ReportTime = "93002";
        Order.BusinessAmount = 1;
        Order.EntrustAmount = 5;
        Order.BusinessBalance = 972'500_cur;
        Order.EntrustSeatNo = "000101";
        FFile.Update<TFutuEntrustTable>(Order);
    }

    // The account pair may have records of its own in the file, which would upset an exact
    // comparison. The list is taken by value, so filtering it leaves the caller's alone.
    std::vector<TBondArbRow> Ours(std::vector<TBondArbRow> Records) const {
        std::erase_if(Records, [&](const TBondArbRow& Record) {
            return Record.ArbNo != FPair.ArbNo && Record.ArbNo != FHedge.ArbNo && Record.ArbNo != FTwin.ArbNo;
        });
        return Records;
    }

    std::optional<TBondCombinRow> Stored(int CombinId) {
        // The loaded vector lives as long as the loop, so its element can be moved out. A
        // combination that is not listed gives nullopt.
        for (TBondCombinRow& Combin : LoadCombins(FFile))
            if (Combin.CombinId == CombinId)
                return std::move(Combin);
        return std::nullopt;
    }

    static std::string Today() { return DateText(Clock::Today()); }
    static std::string Yesterday() { return DateText(Clock::Today().AddDays(-1)); }

    TConnection& FFile;
    std::string FStep;
    int FBasisNo = 0;
    TBondArbRow FPair;
    TBondArbRow FHedge;
    TBondArbRow FTwin;
};

} // namespace

void ProveStore(TConnection& File) {
    // Made outside the try block, so that the handlers can still ask for the step.
    TProof Proof(File);
    try {
        // SQLite::Exception has to be caught first, as it is a std::exception too and would
        // otherwise lose its error code.
        Proof.Run();
    } catch (const SQLite::Exception& Error) {
        // Passed on unchanged, since it tells of writing and not of what the file keeps.
        if (CannotBeWritten(Error))
            throw;
        throw SQLite::Exception(Format("file does not keep %s: %s", Proof.Step(), Error.what()),
                                Error.getErrorCode());
    } catch (const std::exception& Error) {
        throw Exception(Format("file does not keep %s: %s", Proof.Step(), Error.what()));
    }
}

} // namespace Vantrel::Bond
