/*
 * Turns the program's arguments into a TCommandLine, or throws EUsageError. The Options table
 * drives both directions: ParseCommandLine looks a name up there, settles whether a value belongs
 * to it and passes that to the entry's Read, while UsageText prints the same entries. The check
 * that --demo and --home exclude each other, and the default home, wait until all arguments are
 * read, so the order of the options does not matter there.
 */
#include "uSimCommandLine.h"

#include "uFiles.h"

namespace Vantrel::Sim {
namespace {

// Contract codes carry two digits of the year, and the bonds need ten years on either side.
constexpr int FirstYear = 2000;
constexpr int LastYear = 2098;

std::string DefaultHome() {
    return IncludeTrailingPathDelimiter(UserDataPath()) + "Vantrel";
}

void ReadHome(TCommandLine& Line, const std::string& Value) {
    Line.Host.Home = Value;
}

// The date must be known to exist before it is decoded. 20981231 is the last day accepted;
// 20990101 is refused.
void ReadDate(TCommandLine& Line, const std::string& Value) {
    const auto Date = TryYMDToDate(Value);
    if (!Date || Date->Decode().Year < FirstYear || Date->Decode().Year > LastYear)
        throw EUsageError(
            Format("--date takes a day from %d to %d as YYYYMMDD, not \"%s\"", FirstYear, LastYear, Value));
    Line.Host.Date = *Date;
}

void ReadSeed(TCommandLine& Line, const std::string& Value) {
    const auto Seed = TryStrToInt64(Value);
    // Parsing in 64 bits keeps -1 visible as out of range; converting it straight to unsigned
    // would wrap it to a huge seed.
    if (!Seed || !std::in_range<unsigned>(*Seed))
        throw EUsageError(Format("--seed takes a whole number from 0 to %d, not \"%s\"", ~0U, Value));
    Line.Host.Seed = static_cast<unsigned>(*Seed);
}

struct TOption {
    std::string_view Name;
    std::string_view Value; // what the usage calls it; empty for a switch
    std::string_view Help;
    void (*Read)(TCommandLine& Line, const std::string& Value);
};

constexpr TOption Options[] = {
    {"--demo", "", "trade with both engines off screen on a temporary home, and check their books",
     [](TCommandLine& Line, const std::string&) { Line.Demo = true; }},
    {"--home", "DIR", "the host's folder, for parameters, data and logs", ReadHome},
    {"--date", "YYYYMMDD", "the trading day (default: today)", ReadDate},
    {"--seed", "N", "chooses the market's prices (default: 1)", ReadSeed},
    {"--debug-log", "", "offer the debug log, and write it to the Logs folder",
     [](TCommandLine& Line, const std::string&) { Line.Host.DebugLog = true; }},
    {"--help", "", "show this text", [](TCommandLine& Line, const std::string&) { Line.Help = true; }},
};

const TOption& OptionNamed(const std::string& Name) {
    for (const TOption& Option : Options)
        if (Option.Name == Name)
            return Option;
    throw EUsageError(Format("unknown option \"%s\"; --help lists the options", Name));
}

} // namespace

TCommandLine ParseCommandLine(const TStrings& Arguments) {
    TCommandLine Line;
    for (auto Next = Arguments.begin(); Next != Arguments.end();) {
        const std::string& Argument = *Next++;
        const std::size_t Equals = Argument.find('=');
        // Without "=" the position is npos, and substr then yields the whole argument. Only the
        // first "=" splits, so --home=a=b has the value a=b.
        const TOption& Option = OptionNamed(Argument.substr(0, Equals));
        const bool IsJoined = Equals != std::string::npos;
        std::string Value = IsJoined ? Argument.substr(Equals + 1) : "";
        if (Option.Value.empty() && IsJoined)
            throw EUsageError(Format("%s takes no value", Option.Name));
        // An argument that begins with "--" is taken for the next option, so "--home --demo" lacks
        // a value, while "--seed -1" does reach ReadSeed and is refused there. Only the joined
        // form can pass a value that begins with "--".
        if (!Option.Value.empty() && !IsJoined && Next != Arguments.end() && !Next->starts_with("--"))
            Value = *Next++;
        // Catches an empty joined value such as "--home=" as well as a missing one.
        if (!Option.Value.empty() && Value.empty())
            throw EUsageError(Format("%s needs a value: %s", Option.Name, Option.Value));
        Option.Read(Line, Value);
    }
    if (Line.Demo && !Line.Host.Home.empty())
        throw EUsageError("--demo makes a temporary home of its own and takes no --home");
    if (Line.Host.Home.empty())
        Line.Host.Home = DefaultHome();
    return Line;
}

std::string UsageText() {
    std::string Text = "Usage: simhost [options]\n"
                       "Runs Vantrel in a stand-in trading client with a simulated market and exchange.\n\n";
    for (const TOption& Option : Options)
        Text += Format("  %-18s%s\n", Format("%s %s", Option.Name, Option.Value), Option.Help);
    return Text +
           Format("\nWithout --home the folder is %s\nWithout a display the demo is run.\n", DefaultHome());
}

} // namespace Vantrel::Sim
