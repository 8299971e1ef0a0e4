#include "uStoreProof.h"

#include "uBondStatements.h"
#include "uClock.h"
#include "uErrors.h"
#include "uFormat.h"
#include "uMath.h"

#include <algorithm>
#include <optional>
#include <sqlite3.h>
#include <utility>

namespace Vantrel::Bond {
namespace {

// Codes, accounts and the host's numbers begin with a nought, which a column declared as numbers would drop.
constexpr std::string_view FutuAccount = "0800000001";
constexpr std::string_view StockAccounts[] = {"0500000001", "0500000002"};
constexpr std::string_view Contracts[] = {"TF0912", "TF0903"};
constexpr std::string_view Bonds[] = {"019547", "010107", "019999"};

int After(int Number) {
    return Narrow<int>(Number + std::int64_t{1});
}

std::string DateText(TDateTime Day) {
    return IntToStr(Day.ToYMD());
}

class TProof {
public:
    explicit TProof(TConnection& File) : FFile(File) {}

    void Run() {
        AccountPairs();
        Records();
        BondOrders();
        FutuOrders();
        HedgeOrders();
        EnteredBond();
        Combination();
        CTDs();
        Deletion();
    }

    const std::string& Step() const { return FStep; }

private:
    template <class T>
    void Expect(const T& Read, const T& Written) {
        if (!(Read == Written))
            throw Exception("it gives back what was not written");
    }

    // As a pair is numbered the first time its accounts log in; both share the futures account.
    void AccountPairs() {
        FStep = "an account pair";
        int Next = After(GreatestNo(FFile, TNumberKind::BasisNo));
        std::vector<int> Numbers;
        for (const std::string_view Stock : StockAccounts) {
            if (const auto Known = FindAccountPair(FFile, FutuAccount, Stock)) {
                Numbers.push_back(*Known);
                continue;
            }
            AddAccountPair(FFile, Next, FutuAccount, Stock);
            Numbers.push_back(std::exchange(Next, After(Next)));
        }
        for (std::size_t Index = 0; Index < Numbers.size(); ++Index)
            Expect(FindAccountPair(FFile, FutuAccount, StockAccounts[Index]), std::optional(Numbers[Index]));
        FBasisNo = Numbers.front();
    }

    // A basis pair and the contract's hedging record, stored bare and then with their figures.
    void Records() {
        FStep = "a record";
        FPair.ArbNo = After(GreatestNo(FFile, TNumberKind::ArbNo));
        FPair.BasisNo = FBasisNo;
        FPair.FutuCode = Contracts[0];
        FPair.StockCode = Bonds[0];
        FHedge.ArbNo = After(FPair.ArbNo);
        FHedge.BasisNo = FBasisNo;
        FHedge.FutuCode = Contracts[0];
        FFile.Insert<TArbTable>(FPair);
        FFile.Insert<TArbTable>(FHedge);
        Expect(GreatestNo(FFile, TNumberKind::ArbNo), FHedge.ArbNo);

        FPair.StockName = "16国债'19";
        FPair.FutuArbHold = 5;
        FPair.StockArbHold = 5000;
        FPair.StockCost = 500'700.5_cur;
        FPair.FutuCost = 9'876'543'210'987.65_cur;
        FPair.FutuOpenCostPrice = 97.26_cur;
        FPair.StockBuyCostPrice = 100.14_cur;
        FPair.FutuFloatProfit = -0.01_cur;
        FPair.StockBuyTotal = 5'000'000'000;
        FFile.Update<TArbTable>(FPair);
        Expect(Ours(FFile.Load<TArbTable>("BasisNo", FBasisNo)), std::vector{FPair, FHedge});
    }

    // An order of yesterday that lapses and is placed again, and one of today; each is stored when placed and
    // rewritten when the host reports on it.
    void BondOrders() {
        FStep = "an order of bonds";
        std::vector<TBondEntrustRow> Orders;
        for (const bool Earlier : {true, false}) {
            TBondEntrustRow& Order = Orders.emplace_back();
            Order.ArbNo = FPair.ArbNo;
            Order.EntrustDate = Earlier ? Yesterday() : Today();
            Order.EntrustNo = Earlier ? "0101" : "0102";
            Order.ReportNo = Earlier ? "0000101" : "0000102";
            Order.StockCode = FPair.StockCode;
            Order.StockName = FPair.StockName;
            Order.ExchangeType = '1';
            Order.EntrustBs = Earlier ? '1' : '2';
            Order.EntrustPrice = 100.12_cur;
            Order.EntrustAmount = 500;
            Order.EntrustStatus = '2';
            Order.StockAccount = "0100000001";
            FFile.Insert<TStockEntrustTable>(Order);
        }
        for (TBondEntrustRow& Order : Orders) {
            Order.BusinessPrice = 100.1_cur;
            Order.BusinessAmount = 100;
            Order.BusinessBalance = 10'010_cur;
            Order.EntrustStatus = '7';
            FFile.Update<TStockEntrustTable>(Order);
        }
        CancelEarlierDays<TStockEntrustTable>(FFile);
        MarkStockReissued(FFile, FPair.ArbNo, false);
        Orders[0].CancelAmount = 400;
        Orders[0].IsReissued = true;
        Expect(FFile.Load<TStockEntrustTable>("ArbNo", FPair.ArbNo), Orders);
    }

    void FutuOrders() {
        FStep = "an order of futures";
        std::vector<TFutuEntrustRow> Orders;
        for (const bool Earlier : {true, false})
            Orders.push_back(PlaceFutures(FPair.ArbNo, Earlier ? "201" : "202", Earlier, {}));
        for (TFutuEntrustRow& Order : Orders)
            Report(Order, Order.EntrustDate == Yesterday() ? TOpenClose::Open : TOpenClose::Close);
        CancelEarlierDays<TFutuEntrustTable>(FFile);
        MarkFutuReissued(FFile, FPair.ArbNo, TOpenClose::Open, std::nullopt);
        Orders[0].CancelAmount = 4;
        Orders[0].IsReissued = true;
        Expect(FFile.Load<TFutuEntrustTable>("ArbNo", FPair.ArbNo), Orders);
    }

    // Hedges of a combination, whose remainders are placed again for that combination alone.
    void HedgeOrders() {
        FStep = "a hedging order";
        const TOrderPurpose Purpose{THedgeType::Hedge, "7"};
        std::vector<TFutuEntrustRow> Orders;
        for (const bool Earlier : {true, false}) {
            Orders.push_back(PlaceFutures(FHedge.ArbNo, Earlier ? "301" : "302", Earlier, Purpose));
            Report(Orders.back(), TOpenClose::Open);
        }
        CancelEarlierDays<TFutuEntrustTable>(FFile);
        MarkFutuReissued(FFile, FHedge.ArbNo, TOpenClose::Open, Purpose);
        Orders[0].CancelAmount = 4;
        Orders[0].IsReissued = true;
        Expect(FFile.Load<TFutuEntrustTable>("ArbNo", FHedge.ArbNo), Orders);
    }

    // Written and deleted, never read.
    void EnteredBond() {
        FStep = "a bond";
        TBondInfoRow Entered{
            std::string(Bonds[2]), 100, 3.27_cur, 0.03_cur, "20160822", "20160822", "20460822", 2};
        StoreBond(FFile, Entered);
        Entered.CouponFrequency = 1;
        StoreBond(FFile, Entered);
        DeleteBond(FFile, Entered.StockCode);
    }

    void Combination() {
        FStep = "a combination";
        TBondCombinRow Combin{0, "05国债", 1, {std::string(Bonds[0]) + ",0.6", std::string(Bonds[1]) + ",0.4"}};
        Combin.CombinId = AddCombin(FFile, Combin);
        Expect(Stored(Combin.CombinId), std::optional(Combin));
        std::reverse(Combin.Members.begin(), Combin.Members.end());
        ReplaceMembers(FFile, Combin.CombinId, Combin.Members);
        Expect(Stored(Combin.CombinId), std::optional(Combin));
        DeleteCombin(FFile, Combin.CombinId);
        Expect(Stored(Combin.CombinId), std::optional<TBondCombinRow>());
    }

    // Two contracts' bonds fixed, the first changed and then let go.
    void CTDs() {
        FStep = "a CTD setting";
        WriteCTD(FFile, Contracts[0], Bonds[0]);
        WriteCTD(FFile, Contracts[1], Bonds[1]);
        WriteCTD(FFile, Contracts[0], Bonds[2]);
        Expect(ReadCTD(FFile, Contracts[0]), std::string(Bonds[2]));
        Expect(ReadCTD(FFile, Contracts[1]), std::string(Bonds[1]));
        DeleteCTD(FFile, Contracts[0]);
        Expect(ReadCTD(FFile, Contracts[0]), std::string());
    }

    void Deletion() {
        FStep = "a record";
        DeleteRecord(FFile, FPair.ArbNo);
        Expect(Ours(FFile.Load<TArbTable>("BasisNo", FBasisNo)), std::vector{FHedge});
        Expect(FFile.Load<TStockEntrustTable>("ArbNo", FPair.ArbNo).empty(), true);
        Expect(FFile.Load<TFutuEntrustTable>("ArbNo", FPair.ArbNo).empty(), true);
    }

    TFutuEntrustRow PlaceFutures(int ArbNo, std::string_view EntrustNo, bool Earlier,
                                 const TOrderPurpose& Purpose) {
        TFutuEntrustRow Order;
        Order.ArbNo = ArbNo;
        Order.EntrustDate = Earlier ? Yesterday() : Today();
        Order.EntrustNo = EntrustNo;
        Order.ContractCode = FPair.FutuCode;
        Order.HedgeType = Purpose.HedgeType;
        Order.CombinId = Purpose.CombinId;
        FFile.Insert<TFutuEntrustTable>(Order);
        return Order;
    }

    void Report(TFutuEntrustRow& Order, TOpenClose Direction) {
        Order.FundAccount = "0800000002";
        Order.FutuExchType = TFutuExchange::Financial;
        Order.FuturesDirection = Direction;
        Order.FutuEntrustPrice = 97.25_cur;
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

    std::vector<TBondArbRow> Ours(std::vector<TBondArbRow> Records) const {
        std::erase_if(Records, [&](const TBondArbRow& Record) {
            return Record.ArbNo != FPair.ArbNo && Record.ArbNo != FHedge.ArbNo;
        });
        return Records;
    }

    std::optional<TBondCombinRow> Stored(int CombinId) {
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
};

} // namespace

void ProveStore(TConnection& File) {
    TProof Proof(File);
    try {
        Proof.Run();
    } catch (const SQLite::Exception& Error) {
        const int Code = Error.getErrorCode() & 0xff;
        if (Code == SQLITE_READONLY || Code == SQLITE_CANTOPEN || Code == SQLITE_PERM)
            throw SQLite::Exception(Format("file cannot be written: %s", Error.what()), Error.getErrorCode());
        throw SQLite::Exception(Format("file does not keep %s: %s", Proof.Step(), Error.what()),
                                Error.getErrorCode());
    } catch (const std::exception& Error) {
        throw Exception(Format("file does not keep %s: %s", Proof.Step(), Error.what()));
    }
}

} // namespace Vantrel::Bond
