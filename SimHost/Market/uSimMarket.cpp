/*
 * Keeps one order book for each listed code and moves the books around model prices. Construction
 * lists the books from the bond and stock markets of the date, then steps once. A step lets a few
 * shared deviations wander, turns them into target prices that the books follow, and publishes the
 * records to the quote hub and, by way of the feed thread, to the listener. Start queues a chain
 * of timed steps on that thread, and a changed run number ends the chain. Callers and the feed
 * thread meet at one mutex, which guards all that changes.
 */
#include "uSimMarket.h"

#include "uErrors.h"
#include "uMath.h"
#include "uSimBondFunctions.h"
#include "uSimBook.h"
#include "uSimCalendar.h"
#include "uSimServices.h"
#include "uSimThreads.h"

#include <map>

namespace Vantrel::Sim {
namespace {

// How far each may wander within a day.
constexpr double CurveReach = 0.0008; // of yield
constexpr double RepoReach = 0.003;   // of rate
constexpr double MarketReach = 0.02;  // shares of the price
constexpr double StockReach = 0.04;
constexpr double BasisReach = 0.004;

// Days is the term whose rate the bond market is asked for. That rate in percent serves as the
// price of the repo's book.
struct TRepo {
    std::string_view Code;
    std::string_view Name;
    int Days;
};
constexpr TRepo Repos[] = {{OvernightRepoCode, "GC001", 1}, {WeekRepoCode, "GC007", 7}};

// The nearest contract trades the most, by a margin that chance cannot upset.
int ActivityOfContract(std::size_t Index) {
    // Index counts within one list of contracts, so each list has to start with its nearest month.
    return Index == 0 ? 8 : 1;
}

} // namespace

// Callbacks on the feed thread hold a bare pointer to this state and name it as their owner, so
// the owner's queue entries must be gone before it is destroyed.
class TMarket::TState {
public:
    // Runs without Guard, since no other thread can know the state yet. Bonds and Stocks are
    // complete before the listing methods read them.
    TState(TSimServices& Services, TDateTime Date, unsigned Seed)
        : Services(Services), Bonds(std::make_shared<TBondMarket>(Date, Seed)), Stocks(Date, Seed),
          FChance(Seed, "day", Date.ToYMD()) {
        ListBonds();
        ListStocks();
    }

    // The caller of each of these holds Guard.
    TBook& List(const TSecurity& Security, double PrevClose, int Activity = 1) {
        // A code that is listed again gets a fresh book in place of the old one. The returned
        // reference outlives later insertions, because a map does not move its nodes.
        Services.Securities().Add(Security);
        return Books.insert_or_assign(Security.Code, TBook(Security, PrevClose, Activity)).first->second;
    }

    TBook& Book(std::string_view Code) {
        const auto Found = Books.find(Code);
        if (Found == Books.end())
            throw EListError("The market does not list " + std::string(Code));
        return Found->second;
    }

    void Publish(std::vector<TQuoteRec> Recs) {
        for (const TQuoteRec& Rec : Recs)
            Services.Quotes().Publish(Rec);
        // The listener gets copies of itself and of the records, so it runs later without Guard,
        // and calls already queued still go to the old listener after SetListener.
        if (Listener)
            Feed().Post(
                [Listener = Listener, Recs = std::move(Recs)] {
                    for (const TQuoteRec& Rec : Recs)
                        Listener(Rec);
                },
                this);
    }

    void Step() {
        const TDateTime Now = Clock::Now();
        MoveBonds(Now);
        MoveStocks(Now);
        std::vector<TQuoteRec> Recs;
        Recs.reserve(Books.size());
        // Books that SetQuote made for unlisted codes are included, though neither Move method
        // touches them.
        for (const auto& [Code, Book] : Books)
            Recs.push_back(Book.Rec());
        Publish(std::move(Recs));
    }

    void ScheduleStep() {
        const auto OnDue = [this, Run = Run] {
            const std::scoped_lock Lock(Guard);
            // Start and Stop both raise the member, so a callback with an older copy ends here and
            // does not queue a successor.
            if (Run != this->Run)
                return;
            // Queued before the work, so the time that Step takes is not added to the interval,
            // and an exception in Step does not break the chain.
            ScheduleStep();
            Step();
        };
        Feed().PostAt(Clock::Ticks() + StepMs, OnDue, this);
    }

    // Takes Guard itself.
    template <class TChange>
    void Change(std::string_view Code, TChange Alter) {
        // Alter runs under Guard, which is not recursive, so it may work on the book but must not
        // call the market.
        const std::scoped_lock Lock(Guard);
        TBook& Changed = Book(Code);
        Alter(Changed);
        Publish({Changed.Rec()});
    }

    TCallThread& Feed() { return Services.Quotes().FeedThread(); }

    TSimServices& Services;
    const std::shared_ptr<const TBondMarket> Bonds;
    // Neither this nor Bonds changes after construction, which is why the accessors that read only
    // them take no lock.
    const TStockMarket Stocks;

    // Covers the books, the listener, the run number, and the chance and moves below.
    std::mutex Guard;
    std::map<std::string, TBook, std::less<>> Books;
    TListener Listener;
    int Run = 0; // counts starts and stops, so that a step of an earlier run knows that it is late

private:
    void ListBonds() {
        // Previous closes come from the same model at the last weekday before the date, so the day
        // opens with the model's own change between the two days.
        const TDateTime Close = PreviousWeekday(Bonds->Date());
        for (const TBond& Bond : Bonds->Bonds())
            List(Bond.Security, Bonds->Value(Bond, Close).Clean());
        for (std::size_t Index = 0; const TBondContract& Contract : Bonds->Contracts())
            List(Contract.Security, Bonds->FuturesPrice(Contract, Close), ActivityOfContract(Index++));
        for (const TRepo& Repo : Repos)
            List(TSecurity::Of(TSecurityType::Repo, TExchangeId::Shanghai, Repo.Code, Repo.Name),
                 WholePercent * Bonds->RepoRate(Close, Repo.Days));
    }

    void ListStocks() {
        for (const TStock& Stock : Stocks.Stocks()) {
            List(Stock.Security, Stock.PrevClose);
            // Opening moves use a quarter of the reach, 0.04 / 4 = 1% either way, which leaves
            // room to wander.
            FStockMoves.push_back(FChance.Between(-StockReach, StockReach) / 4);
        }
        // Needs the books of all member stocks, so it must follow the loop above.
        const double Value = IndexBasketValue();
        List(TStockMarket::Index(), TStockMarket::IndexPoints(Value));
        for (std::size_t Index = 0; const TIndexContract& Contract : Stocks.Contracts())
            List(Contract.Security, Stocks.FuturesPrice(Contract, Value), ActivityOfContract(Index++));
        for (const TETF& ETF : Stocks.ETFs())
            List(TStockMarket::SecurityOf(ETF), TStockMarket::ETFPrice(ETF, Value));
    }

    void MoveBonds(TDateTime Now) {
        const TDateTime Day = Bonds->Date();
        // One move of the curve goes into every bond and bond future, so they shift together
        // instead of drifting apart.
        FCurveMove = FChance.Wander(FCurveMove, CurveReach);
        FRepoMove = FChance.Wander(FRepoMove, RepoReach);
        for (const TBond& Bond : Bonds->Bonds())
            Book(Bond.Security.Code).Follow(Bonds->Value(Bond, Day, FCurveMove).Clean(), FChance, Now);
        for (const TBondContract& Contract : Bonds->Contracts())
            Book(Contract.Security.Code).Follow(Bonds->FuturesPrice(Contract, Day, FCurveMove), FChance, Now);
        for (const TRepo& Repo : Repos)
            Book(Repo.Code).Follow(WholePercent * (Bonds->RepoRate(Day, Repo.Days) + FRepoMove), FChance, Now);
    }

    void MoveStocks(TDateTime Now) {
        FMarketMove = FChance.Wander(FMarketMove, MarketReach);
        FBasisMove = FChance.Wander(FBasisMove, BasisReach);
        for (std::size_t Index = 0; const TStock& Stock : Stocks.Stocks()) {
            double& Move = FStockMoves[Index++];
            // Drawn for held stocks too, which keeps Index in step with the list. With a previous
            // close of 10, a market move of 0.01 and an own move of -0.03, the target is 10 * 0.98
            // = 9.80.
            Move = FChance.Wander(Move, StockReach);
            if (Stock.State == TQuoteState::Normal)
                Book(Stock.Security.Code).Follow(Stock.PrevClose * (1 + FMarketMove + Move), FChance, Now);
            else
                Book(Stock.Security.Code).Hold(Stock.State, FChance, Now);
        }
        // Taken from the stock books after they have moved, not from their targets, so the index,
        // its futures and the ETFs reflect the books as they now stand.
        const double Value = IndexBasketValue();
        Book(IndexCode).Follow(TStockMarket::IndexPoints(Value), FChance, Now);
        // The basis is a common premium or discount on the fair price: 3000 points with a basis of
        // 0.004 gives 3012.
        for (const TIndexContract& Contract : Stocks.Contracts())
            Book(Contract.Security.Code)
                .Follow(Stocks.FuturesPrice(Contract, Value) * (1 + FBasisMove), FChance, Now);
        for (const TETF& ETF : Stocks.ETFs())
            Book(ETF.Code).Follow(TStockMarket::ETFPrice(ETF, Value), FChance, Now);
    }

    // Throws if a member has no book.
    double IndexBasketValue() {
        double Value = 0;
        for (const TETFMember& Member : Stocks.IndexBasket())
            Value += Member.Amount * Book(Member.Code).Price();
        return Value;
    }

    TChance FChance;
    double FCurveMove = 0;
    double FRepoMove = 0;
    double FMarketMove = 0;
    double FBasisMove = 0;
    // One entry for each stock, in the order of Stocks.Stocks().
    std::vector<double> FStockMoves;
};

TMarket::TMarket(TSimServices& Services, TDateTime Date, unsigned Seed)
    : FState(std::make_unique<TState>(Services, Date, Seed)) {
    ProvideBondFunctions(Services.Requests(), FState->Bonds);
    // Gives the books their first prices of the day before anyone can ask. No listener is set yet,
    // so only the quote hub hears of it.
    Step();
}

// The order matters: first no step may queue another, then the entries owned by the state are
// dropped, then the feed is waited for, all while the state still exists.
TMarket::~TMarket() {
    Stop();
    FState->Feed().Discard(FState.get());
    AwaitQueued(FState->Feed());
}

TDateTime TMarket::Date() const {
    return FState->Bonds->Date();
}

// Asks the security list and not the books, so a code known only through SetQuote is not found.
std::optional<TSecurity> TMarket::FindSecurity(std::string_view Code) const {
    return FState->Services.Securities().Find(Code);
}

TStrings TMarket::Codes(TSecurityType Type) const {
    TStrings Found;
    for (const TSecurity& Security : FState->Services.Securities().OfType(Type))
        Found.push_back(Security.Code);
    return Found;
}

TStrings TMarket::StocksIn(TQuoteState State) const {
    TStrings Found;
    for (const TStock& Stock : FState->Stocks.Stocks())
        if (Stock.State == State)
            Found.push_back(Stock.Security.Code);
    return Found;
}

const std::vector<TETF>& TMarket::ETFs() const {
    return FState->Stocks.ETFs();
}

const std::vector<TETFMember>& TMarket::IndexBasket() const {
    return FState->Stocks.IndexBasket();
}

const TBondMarket& TMarket::Bonds() const {
    return *FState->Bonds;
}

Currency TMarket::AccruedInterest(std::string_view Code) const {
    const TBond* Bond = Bonds().FindBond(Code);
    return Bond ? Currency::FromFloat(Sim::AccruedInterest(Bond->Terms, Date())) : 0;
}

// An unlisted code gives an empty result here, whereas the methods that change a book throw.
std::optional<TQuoteRec> TMarket::GetQuote(std::string_view Code) const {
    const std::scoped_lock Lock(FState->Guard);
    const auto Found = FState->Books.find(Code);
    return Found == FState->Books.end() ? std::nullopt : std::optional(Found->second.Rec());
}

void TMarket::SetListener(TListener Listener) {
    const std::scoped_lock Lock(FState->Guard);
    // After the swap the old listener lives in the parameter, which is destroyed only after Lock
    // is released, so its destructor does not run under Guard.
    FState->Listener.swap(Listener);
}

void TMarket::Step() {
    const std::scoped_lock Lock(FState->Guard);
    FState->Step();
}

void TMarket::Start() {
    const std::scoped_lock Lock(FState->Guard);
    // Ends any chain that is already running, so a second Start does not double the pace. The
    // first step comes one interval later.
    ++FState->Run;
    FState->ScheduleStep();
}

void TMarket::Stop() {
    const std::scoped_lock Lock(FState->Guard);
    // Having Guard means that no step is halfway. Listener calls that are already queued still
    // run.
    ++FState->Run;
}

void TMarket::SetQuote(const TQuoteRec& Rec) {
    // A code that is not listed gets a book all the same, but stays unknown to the security list.
    const auto Unlisted = TSecurity::Of(TSecurityType::Stock, TExchangeId::Shanghai, Rec.Key.CodeText(), {});
    const std::scoped_lock Lock(FState->Guard);
    // An existing book is kept and only takes the record; the blank one, with a previous close of
    // 0, is used for a new code.
    FState->Books.try_emplace(Unlisted.Code, Unlisted, 0.0).first->second.Set(Rec);
    FState->Publish({Rec});
}

void TMarket::SetPrice(std::string_view Code, Currency Last) {
    FState->Change(Code, [&](TBook& Book) { Book.SetPrice(Last, Clock::Now()); });
}

void TMarket::Suspend(std::string_view Code) {
    FState->Change(Code, [](TBook& Book) { Book.Suspend(Clock::Now()); });
}

// Publishes nothing itself; the next step shows the effect.
void TMarket::Release(std::string_view Code) {
    const std::scoped_lock Lock(FState->Guard);
    FState->Book(Code).Release();
}

void TMarket::AddSecurity(const TSecurity& Security, Currency Price) {
    const std::scoped_lock Lock(FState->Guard);
    // The price is also the previous close, so the SetPrice below starts with no change on the
    // day.
    TBook& Book = FState->List(Security, Price.ToDouble());
    Book.SetPrice(Price, Clock::Now());
    FState->Publish({Book.Rec()});
}

} // namespace Vantrel::Sim
