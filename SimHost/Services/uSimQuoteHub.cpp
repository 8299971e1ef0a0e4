/*
 * Takes registrations for quotes and brings records to their handlers. In the first hub a
 * registration waits as pending until Commit adds it to its code's channel, which also holds the
 * latest record. Publish stores a record and posts it to the feed thread, while Push calls the
 * handlers on its own thread. Both work on a copy of the handler list, so handlers run without the
 * guard. The arbitrage hub stores no records, picks handlers by scanning its registrations, and
 * borrows the first hub's feed thread.
 */
#include "uSimQuoteHub.h"

#include "uCodeTables.h"

namespace Vantrel::Sim {

// Packs the bytes into one number, the first one highest: "12" becomes 0x3132. The cast to
// unsigned char keeps a byte above 0x7F from spreading its sign over the letters before it.
TQuoteHub::TCodeKey TQuoteHub::KeyOf(std::string_view Code) {
    TCodeKey Key = 0;
    // A text too long for a record keeps a seventh byte, and so is no code's key.
    for (const char Letter : Code.substr(0, sizeof(TCodeRecord::Code) + 1))
        Key = Key << 8 | static_cast<unsigned char>(Letter);
    return Key;
}

int TQuoteHub::Register(const TCodeRecord& Key, int, TQuoteHandler Handler) {
    const std::scoped_lock Guard(FGuard);
    if (!Handler)
        return NoQuoteHandle;
    AddPending(++FLastHandle, Key, std::move(Handler));
    return FLastHandle;
}

int TQuoteHub::Unregister(int Handle) {
    const std::scoped_lock Guard(FGuard);
    return Withdraw(Handle) ? 1 : 0;
}

// The handle stays the same, but the registration is pending again: it gets no newly stored
// records until the next Commit, which also sends the new code's latest one.
bool TQuoteHub::ChangeKey(int Handle, const TCodeRecord& Key) {
    const std::scoped_lock Guard(FGuard);
    const auto Handler = Withdraw(Handle);
    if (Handler)
        AddPending(Handle, Key, *Handler);
    return Handler.has_value();
}

void TQuoteHub::AddPending(int Handle, const TCodeRecord& Key, TQuoteHandler Handler) {
    // The owner only tells registrations apart, since one handler may be registered twice for a code.
    const auto* Owner = reinterpret_cast<const void*>(static_cast<std::uintptr_t>(Handle));
    FPending[Handle] = {KeyOf(Key.CodeText()), std::make_shared<THandlers::TEntry>(Owner, std::move(Handler))};
}

// Called under the guard. A handle is either pending or committed, so finding it in the first
// table settles it. Empty means the handle is unknown.
std::optional<TQuoteHandler> TQuoteHub::Withdraw(int Handle) {
    if (const auto Pending = FPending.extract(Handle))
        return Pending.mapped().Entry->Handler;
    const auto Committed = FCommitted.extract(Handle);
    if (!Committed)
        return std::nullopt;
    const auto& [Code, Entry] = Committed.mapped();
    // The channel stays even when its last handler goes, so GetQuoteRec can still answer its
    // latest record.
    THandlers& Handlers = FChannels[Code].Handlers;
    Handlers.Delete(Handlers.IndexOf(Entry->Owner, Entry->Handler));
    return Entry->Handler;
}

void TQuoteHub::Commit(int) {
    const std::scoped_lock Guard(FGuard);
    // Pending registrations are ordered by handle, so their first records are posted in that
    // order.
    for (const auto& [Handle, Registration] : FPending) {
        TChannel& Channel = FChannels[Registration.Code];
        Channel.Handlers.Add(Registration.Entry);
        FCommitted[Handle] = Registration;
        if (Channel.Latest && !IsStopped(*Channel.Latest)) {
            // A list of the newcomer alone keeps the code's older handlers from getting the same
            // record again. It is posted under the guard, so a record published later comes after
            // it.
            THandlers Newcomer;
            Newcomer.Add(Registration.Entry);
            Deliver(Newcomer, *Channel.Latest);
        }
    }
    FPending.clear();
}

std::optional<TQuoteRec> TQuoteHub::GetQuoteRec(std::string_view Code, int) {
    const std::scoped_lock Guard(FGuard);
    const auto Found = FChannels.find(KeyOf(Code));
    // Stopping a market does not clear what was stored before, so that record is still answered.
    return Found == FChannels.end() ? std::nullopt : Found->second.Latest;
}

void TQuoteHub::ShowCode(std::string_view Code) {
    const std::scoped_lock Guard(FGuard);
    FShownCode = Code;
}

void TQuoteHub::Publish(const TQuoteRec& Rec) {
    const std::scoped_lock Guard(FGuard);
    Deliver(Store(Rec), Rec);
}

void TQuoteHub::Push(const TQuoteRec& Rec) {
    std::unique_lock Guard(FGuard);
    // The list is copied under the guard and called after it is released, so a handler may
    // register or unregister. A pushed record can overtake published ones that still wait on the
    // feed thread.
    const THandlers Handlers = Store(Rec);
    Guard.unlock();
    Handlers.Call(Rec);
}

TQuoteHub::THandlers TQuoteHub::Store(const TQuoteRec& Rec) {
    // A stopped record leaves the former latest one in place, and the empty list reaches nobody.
    if (IsStopped(Rec))
        return {};
    TChannel& Channel = FChannels[KeyOf(Rec.Key.CodeText())];
    Channel.Latest = Rec;
    return Channel.Handlers;
}

// Called under the guard, so that records are delivered in the order in which they were stored.
void TQuoteHub::Deliver(THandlers Handlers, const TQuoteRec& Rec) {
    // The posted call owns its copies of the list and the record. Without handlers nothing is
    // posted.
    if (Handlers.Count() > 0)
        FFeed.Post([Handlers = std::move(Handlers), Rec] { Handlers.Call(Rec); });
}

bool TQuoteHub::IsStopped(const TQuoteRec& Rec) const {
    const TMarketClass Market = MarketClassOfKind(Rec.Key.Kind);
    // A kind without a known market cannot be stopped, and Unknown is not used as an index.
    return Market != TMarketClass::Unknown && FStopped[static_cast<std::size_t>(Market)];
}

void TQuoteHub::SetFeedStopped(TMarketClass Market, bool Stopped) {
    const std::scoped_lock Guard(FGuard);
    // A market outside the array raises std::out_of_range here.
    FStopped.at(static_cast<std::size_t>(Market)) = Stopped;
}

int TQuoteHub::RegistrationCount() const {
    const std::scoped_lock Guard(FGuard);
    // No handle is in both tables, so none is counted twice.
    return static_cast<int>(FPending.size() + FCommitted.size());
}

bool TQuoteHub::IsCommitted(std::string_view Code) const {
    const std::scoped_lock Guard(FGuard);
    const auto Found = FChannels.find(KeyOf(Code));
    return Found != FChannels.end() && Found->second.Handlers.Count() > 0;
}

std::string TQuoteHub::LastShownCode() const {
    const std::scoped_lock Guard(FGuard);
    return FShownCode;
}

int TArbQuoteHub::Register(const TArbCodeRecord& Key, int, TArbQuoteHandler Handler) {
    if (!Handler)
        return NoQuoteHandle;
    const std::scoped_lock Guard(FGuard);
    // The owner is null because this hub finds registrations by handle and never searches a list
    // by owner.
    FRegistrations[++FLastHandle] = {std::string(FieldText(Key.Code)),
                                     std::make_shared<THandlers::TEntry>(nullptr, std::move(Handler))};
    return FLastHandle;
}

int TArbQuoteHub::Unregister(int Handle) {
    const std::scoped_lock Guard(FGuard);
    const auto Ended = FRegistrations.extract(Handle);
    if (Ended)
        Ended.mapped().Entry->Removed = true;
    return Ended ? 1 : 0;
}

void TArbQuoteHub::Commit(int) {
    const std::scoped_lock Guard(FGuard);
    // Unlike in the quote hub, committing sends nothing, as there is no latest record to send.
    // Committing again changes nothing.
    for (auto& [Handle, Registration] : FRegistrations)
        Registration.Committed = true;
}

void TArbQuoteHub::Publish(std::string_view Code, const TArbQuoteRec& Rec) {
    // The handlers are chosen when the record is published, not when the feed thread runs: a
    // registration committed in between does not get it.
    FQuotes->FeedThread().Post([Handlers = HandlersOf(Code), Rec] { Handlers.Call(Rec); });
}

void TArbQuoteHub::Push(std::string_view Code, const TArbQuoteRec& Rec) {
    // The guard is already released when the handlers run, so they may use this hub.
    HandlersOf(Code).Call(Rec);
}

int TArbQuoteHub::RegistrationCount() const {
    const std::scoped_lock Guard(FGuard);
    return static_cast<int>(FRegistrations.size());
}

TArbQuoteHub::THandlers TArbQuoteHub::HandlersOf(std::string_view Code) const {
    THandlers Handlers;
    const std::scoped_lock Guard(FGuard);
    // Matches the whole code text and skips registrations that are not committed. The handlers
    // come in the order of their handles.
    for (const auto& [Handle, Registration] : FRegistrations)
        if (Registration.Committed && Registration.Code == Code)
            Handlers.Add(Registration.Entry);
    return Handlers;
}

} // namespace Vantrel::Sim
