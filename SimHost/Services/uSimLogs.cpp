/*
 * Collects log lines in books that listeners can follow. A named log holds no lines: it passes
 * each one, with its own name as the source, to the book it shares with the others. The book
 * stamps the line, calls the listeners and then stores it, all under one recursive lock.
 */
#include "uSimLogs.h"

#include "uClock.h"
#include "uSimLists.h"

namespace Vantrel::Sim {
namespace {

class TNamedLog : public TInterfacedObject, public virtual ILog {
public:
    TNamedLog(Ref<TLogBook> Book, std::string_view Name) : FBook(std::move(Book)), FName(Name) {}

    void WriteText(std::string_view Text, TLogLevel Level, bool Show) override {
        FBook->Add(FName, Text, Level, Show);
    }
    void Write(std::string_view Pattern, TFormatArgs Args, TLogLevel Level) override {
        FBook->Add(FName, FormatList(Pattern, Args), Level);
    }

private:
    const Ref<TLogBook> FBook;
    const std::string FName;
};

} // namespace

void TLogBook::Add(std::string_view Source, std::string_view Text, TLogLevel Level, bool Show) {
    TLogLine Line{Clock::Now(), std::string(Source), std::string(Text), Level, Show};
    const std::scoped_lock Guard(FGuard);
    // Listeners run under the guard, so Unlisten on another thread waits until they are done. The
    // line is not yet among Lines, and it is moved away only after the last listener has read it.
    for (const auto& [Number, Listener] : FListeners)
        Listener(Line);
    KeepLatest(FLines, std::move(Line), KeptLines);
}

std::vector<TLogLine> TLogBook::Lines(std::string_view Fragment) const {
    std::vector<TLogLine> Found;
    const std::scoped_lock Guard(FGuard);
    // An empty fragment is found in any text, so the default argument answers the whole book.
    for (const TLogLine& Line : FLines)
        if (Line.Text.find(Fragment) != std::string::npos)
            Found.push_back(Line);
    return Found;
}

void TLogBook::Clear() {
    const std::scoped_lock Guard(FGuard);
    FLines.clear();
}

int TLogBook::Listen(TListener Listener) {
    const std::scoped_lock Guard(FGuard);
    // Numbers start at 1 and are not used twice, so an old number cannot remove a newer listener.
    FListeners[++FLastListener] = std::move(Listener);
    return FLastListener;
}

void TLogBook::Unlisten(int Number) {
    const std::scoped_lock Guard(FGuard);
    FListeners.erase(Number);
}

Ref<ILog> TBusinessLog::GetLog(int, std::string_view Name) {
    return Make<TNamedLog>(this, Name);
}

} // namespace Vantrel::Sim
