/*
 * Shows message boxes through a function that the host exports, and waits without stalling the
 * main thread's messages. ShowMessageBox turns a kind into a caption and flags, then SysMessageBox
 * looks up the host's function and calls it; Inform and Confirm build on the two. Waiting takes
 * its time from Clock, which may be a manual one.
 */
#include "uSystemFunc.h"

#include "uHostEntries.h"
#include "uMessages.h"

#include <algorithm>
#include <array>

namespace Vantrel {
namespace {

struct TBoxStyle {
    TLangText Caption;
    unsigned Flags;
};

namespace Flag = MessageBoxFlag;

// By TMessageKind.
constexpr std::array<TBoxStyle, 5> BoxStyles{{
    {TLangText::InformationCaption, Flag::IconInformation | Flag::Ok},
    {TLangText::WarningCaption, Flag::IconWarning | Flag::Ok},
    {TLangText::QuestionCaption, Flag::IconQuestion | Flag::YesNo},
    {TLangText::QuestionCaption, Flag::IconWarning | Flag::YesNo | Flag::DefaultSecond},
    {TLangText::QuestionCaption, Flag::IconQuestion | Flag::YesNoCancel | Flag::DefaultThird},
}};

// Thirteen blanks: the text by which a caller asks for no box at all.
constexpr std::string_view SilentText = "             ";

} // namespace

TModalResult ShowMessageBox(TMessageKind Kind, const std::string& Text, int Value, const std::string& Extra1,
                            const std::string& Extra2) {
    const auto Index = static_cast<std::size_t>(Kind);
    // The range test has to come before the table is read: a kind cast from a number above 4 has
    // no style and shows nothing.
    if (Text == SilentText || Index >= BoxStyles.size())
        return TModalResult::NotShown;
    const auto Language = TResEntry::GetLangEngin();
    const std::string Caption = Language ? Language->GetText(BoxStyles[Index].Caption) : "";
    return SysMessageBox(Text, Caption, BoxStyles[Index].Flags, Value, Extra1, Extra2);
}

TModalResult SysMessageBox(const std::string& Text, const std::string& Caption, unsigned Flags, int Value,
                           const std::string& Extra1, const std::string& Extra2) {
    auto* Show = GetSysAPIsEntry().GetProc(HostExport::MessageBox);
    if (!Show)
        return TModalResult::NotShown;
    // Extra2 goes to the host's function ahead of Extra1, the reverse of this function's own
    // parameters.
    return TModalResult{Show(Text.c_str(), Caption.c_str(), Extra2.c_str(), Extra1.c_str(), Flags, Value)};
}

void Inform(const std::string& Text) {
    ShowMessageBox(TMessageKind::Information, Text);
}

bool Confirm(const std::string& Question) {
    return ShowMessageBox(TMessageKind::YesNo, Question) == TModalResult::Yes;
}

std::uint32_t GetTickCountEx() {
    return static_cast<std::uint32_t>(Clock::Ticks());
}

void ProcessMessagesIfMainThread() {
    if (IsMainThread())
        ProcessMessages();
}

void WaitMs(int MSecs) {
    constexpr TTicks ManualStepMs = 10;
    // Nothing sets this event, so waiting on it is a pause of about a millisecond.
    const TEvent Never;
    const TTicks End = Clock::Ticks() + MSecs;
    ProcessMessagesIfMainThread();
    // Left is computed anew on each pass because processing messages takes time too. On a manual
    // clock, 25 ms pass as steps of 10, 10 and 5. A wait of 0 or less only processes messages
    // once.
    for (TTicks Left = End - Clock::Ticks(); Left > 0; Left = End - Clock::Ticks()) {
        if (TManualClock::IsActive() && IsMainThread())
            TManualClock::Advance(std::min(Left, ManualStepMs));
        else
            Never.WaitFor(1);
        ProcessMessagesIfMainThread();
    }
}

} // namespace Vantrel
