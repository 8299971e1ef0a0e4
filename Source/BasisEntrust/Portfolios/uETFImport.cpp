#include "uETFImport.h"

#include "uBasketEdits.h"
#include "uBasketFile.h"
#include "uFormat.h"
#include "uHostEntries.h"
#include "uMath.h"
#include "uRegQuota.h"
#include "uSystemFunc.h"

#include <algorithm>

namespace Vantrel::Basis {
namespace {

// The host's manager describes the funds of the account that it is bound to.
class TBoundManager {
public:
    explicit TBoundManager(IAccount& Account) { Bind(&Account); }
    ~TBoundManager() { Bind(nullptr); }
    TBoundManager(const TBoundManager&) = delete;
    TBoundManager& operator=(const TBoundManager&) = delete;

    bool IsReady() const { return FManager && FManager->IsReady(); }
    const TETFInfoRec* Find(std::string_view Code) const {
        return FManager ? FManager->GetETFInfo(Code) : nullptr;
    }

private:
    void Bind(IAccount* Account) const {
        if (FManager)
            FManager->BindAccount(Account);
    }

    const Ref<IETFManagerIntf> FManager = TCoreObjectEntry::GetETFManager();
};

// Throws EMathError for a sum beyond its type.
class TFundSum {
public:
    void Add(const TETFInfoRec& Fund, int Units) {
        AddCash(Fund.UnitCash, Units);
        for (const TETFStockRec& Stock : Fund.Stocks()) {
            if (Stock.CashFlag == TCashFlag::InCash)
                AddCash(Stock.CashAmount, Units);
            else
                AddShares(Stock, Units);
        }
    }

    void StoreIn(IBasket& Basket) const {
        Basket.GetRegQuota()->UnRegAll(true);
        const TBasketChange Change(Basket);
        Basket.Clear();
        for (const TBasketLine& Member : FMembers)
            Basket.AddItem(Member.Code, Member.CodeName, Member.Amount, 0);
        Basket.SetBasketBalance(FCash);
        Basket.SetMarketBalance(FCash);
    }

private:
    void AddCash(long double PerUnit, int Units) {
        FCash = Currency::FromFloat(FCash.ToFloat() + PerUnit * Units);
    }

    void AddShares(const TETFStockRec& Stock, int Units) {
        const auto [Place, IsNew] = FPlaces.try_emplace(std::string(FieldText(Stock.Code)), FMembers.size());
        if (IsNew)
            FMembers.push_back({Place->first, GbkToUtf8(FieldText(Stock.Name)), 0, 0});
        int& Amount = FMembers[Place->second].Amount;
        Amount = Narrow<int>(Amount + std::int64_t{Stock.Amount} * Units);
    }

    std::vector<TBasketLine> FMembers;
    TTextMap<std::size_t> FPlaces;
    Currency FCash;
};

struct TFundSumOf {
    TFundSum Sum;
    TStrings Unknown; // the funds that the host has no record of
};

TFundSumOf SumOf(IAccount& Account, const std::vector<TETFUnits>& Funds) {
    const TBoundManager Manager(Account);
    TFundSumOf Result;
    for (const auto& [OrderCode, Units] : Funds) {
        if (const TETFInfoRec* Fund = Manager.Find(OrderCode))
            Result.Sum.Add(*Fund, Units);
        else if (std::ranges::find(Result.Unknown, OrderCode) == Result.Unknown.end())
            Result.Unknown.push_back(OrderCode);
    }
    return Result;
}

} // namespace

std::vector<TETFCode> AvailableETFs(IAccount& Account) {
    const TBoundManager Manager(Account);
    const auto Params = Account.GetParamObj();
    return Manager.IsReady() && Params ? Params->GetETFCodes() : std::vector<TETFCode>();
}

bool ImportETFs(IAccount& Account, const std::vector<TETFUnits>& Funds, IBasket& Basket) {
    if (Funds.empty()) {
        Inform("ETF导入失败：没有所选ETF的成份股信息！");
        return false;
    }
    std::optional<TFundSumOf> Sum;
    try {
        Sum = SumOf(Account, Funds);
    } catch (const EMathError&) {
        Inform("ETF导入失败：份数太大，数量超出范围！");
        return false;
    }
    // A basket of some of the funds would be taken for one of all of them.
    if (!Sum->Unknown.empty()) {
        Inform(Format("ETF导入失败：没有ETF %s 的成份股信息！", Join(Sum->Unknown, "、")));
        return false;
    }
    Sum->Sum.StoreIn(Basket);
    return true;
}

} // namespace Vantrel::Basis
