#include "uSubstitution.h"

#include "uBasisCommon.h"
#include "uBasketEdits.h"
#include "uBasketFormulas.h"
#include "uBasketWeights.h"
#include "uCombDownload.h"
#include "uHostEntries.h"
#include "uLogs.h"
#include "uMath.h"
#include "uSystemFunc.h"

#include <set>

namespace Vantrel::Basis {
namespace {

constexpr std::string_view LogSource = "TfrmCombDownLoadMng";

using TCodeSet = std::set<std::string, std::less<>>;

struct TCandidate {
    std::string Code;
    std::string Name;
    Currency Price;
    TQuoteState State;
    TQuoteRec Quote;
};

// Those of the row's proposals that a trader could enter as a member, other than the member itself.
TStrings CandidatesOf(IDownRow& Row) {
    TStrings Codes = Split(Row.GetCandidates(), ',');
    std::erase_if(Codes, [Member = Row.GetMemberCode()](const std::string& Code) {
        return Code == Member || Code.find_first_not_of("0123456789") != Code.npos ||
               FindSecurityName(Code, STOCK_MARKET).value_or("").empty();
    });
    return Codes;
}

// The basket is bought: a suspended stock cannot be, nor one that stands at its upper limit.
bool CanBeBought(TQuoteState State) {
    return State != TQuoteState::Suspended && State != TQuoteState::LimitUp;
}

std::optional<TCandidate> FirstTradable(const TStrings& Codes) {
    const auto Host = TBizContnrEntry::Instance().BizContnrIntf();
    for (const std::string& Code : Codes) {
        const auto Quote = TBasisCommon::GetLatestQuote(Code);
        if (!Quote)
            continue;
        const TQuoteState State = TBasisCommon::GetQuoteState(&*Quote);
        const Currency Price = TBasisCommon::GetQuotePrice(&*Quote, TPriceKind::Last);
        if (CanBeBought(State) && Price > 0)
            return TCandidate{Code, Host ? Host->GetCodeName(Code) : "", Price, State, *Quote};
    }
    return std::nullopt;
}

Currency ChangeOfDay(const TCandidate& Candidate) {
    const Currency PrevClose = TBasisCommon::GetQuotePrice(&Candidate.Quote, TPriceKind::PrevClose);
    return PrevClose > 0 ? PercentChange(PrevClose, Candidate.Price) : 0;
}

// The member keeps its place in the basket, and takes in a member that has the candidate's code already. An
// amount beyond its type throws EMathError before anything has changed.
void Replace(IBasket& Basket, IBasketItem& Member, const TCandidate& Candidate, Currency IndexLevel) {
    const TBasketChange Change(Basket);
    const std::string OldCode = Member.GetCode();
    const Currency OldValue = Member.GetPrice() * Member.GetAmount();
    Currency WeightRate = Member.GetWeightRate();
    int Amount = AmountOfWeightRate(WeightRate, Candidate.Price, IndexLevel);
    DebugLogFmt(LogSource, "DoReplaceCode: Code=%s Level=%s Price=%s WeightRate=%s Amount=%d", Candidate.Code,
                IndexLevel, Candidate.Price, WeightRate, Amount);

    if (const auto Twin = Basket.GetItemByCode(Candidate.Code)) {
        Amount = Narrow<int>(std::int64_t{Amount} + Twin->GetAmount());
        WeightRate += Twin->GetWeightRate();
        Basket.RemoveItem(Twin.Get());
    }
    Member.SetCode(Candidate.Code);
    Member.SetCodeName(Candidate.Name);
    Member.SetExchangeType(TBasisCommon::GetExchangeType(Candidate.Code));
    Member.SetFloatFormat({});
    Member.SetQuoteRec(Candidate.Quote);
    Member.SetStatus(Candidate.State);
    Member.SetPrice(Candidate.Price);
    Member.SetCodeRange(ChangeOfDay(Candidate));
    Member.SetAmount(Amount);
    Member.SetWeightRate(WeightRate);
    Basket.SetMarketBalance(Basket.GetMarketBalance() + Candidate.Price * Amount - OldValue);
    Basket.RenameItem(OldCode, &Member);
}

// True when the member took a substitute.
bool ReplaceIfPossible(IBasket& Basket, std::string_view Code, const TStrings& Candidates) {
    const auto Member = Basket.GetItemByCode(Code);
    const Currency IndexLevel = LatestIndexLevel();
    if (!Member || Member->GetWeightRate() <= 0 || IndexLevel <= 0)
        return false;
    try {
        if (const auto Candidate = FirstTradable(Candidates)) {
            Replace(Basket, *Member, *Candidate, IndexLevel);
            return true;
        }
    } catch (const EMathError& Error) {
        DebugLogFmt(LogSource, "DoReplaceCode: Code=%s %s", Code, Error.what());
    }
    return false;
}

// In the basket's order: the members that were to be replaced and took no substitute, and those still
// suspended.
TStrings WithoutSubstitute(IBasket& Basket, const TStrings& Asked, const TCodeSet& Replaced) {
    const TCodeSet Wanted(Asked.begin(), Asked.end());
    TStrings Left;
    for (const auto& Member : Basket.GetMembers())
        if (const std::string Code = Member->GetCode(); Member->GetStatus() == TQuoteState::Suspended ||
                                                        (Wanted.contains(Code) && !Replaced.contains(Code)))
            Left.push_back(Code);
    return Left;
}

} // namespace

TStrings SuspendedCodes(IBasket& Basket) {
    TStrings Codes;
    for (const auto& Member : Basket.GetMembers())
        if (Member->GetStatus() == TQuoteState::Suspended)
            Codes.push_back(Member->GetCode());
    return Codes;
}

TSubstitution::TSubstitution(Ref<IAccount> Account) : FAccount(std::move(Account)) {}

bool TSubstitution::DoReplaceCode(const TStrings& Codes, IBasket& Basket) {
    const TDownRows Rows = QuerySubstitute(*FAccount, Codes);
    if (Rows.empty())
        return false;

    Basket.GetRegQuota()->UnRegAll(true);
    TStrings Unanswered = Codes;
    TCodeSet Replaced;
    for (const auto& Row : Rows) {
        // The server has no say over other members, and each further row would hold the window up.
        if (std::erase(Unanswered, Row->GetMemberCode()) == 0)
            continue;
        const TStrings Candidates = CandidatesOf(*Row);
        FCandidateQuotes->RegList(Candidates, STOCK_MARKET, true);
        WaitMs(QuoteWaitMs);
        if (ReplaceIfPossible(Basket, Row->GetMemberCode(), Candidates))
            Replaced.insert(Row->GetMemberCode());
    }

    if (const TStrings Left = WithoutSubstitute(Basket, Codes, Replaced); !Left.empty())
        Inform(Format("组合%s替代结束，还有未被替代的代码%s，请重新执行替代操作！", Basket.GetName(),
                      Join(Left, " ") + " "));
    return true;
}

} // namespace Vantrel::Basis
