// A child process that trades a random day until SIGKILL ends it. It is this very program, started anew.
#pragma once

#include <string>
#include <string_view>

namespace Vantrel::System {

// Once the child has traded for a seeded while, the kill comes:
enum class TKillMoment {
    AfterACall,    // as soon as a placing call has returned, with the latest pushes still on their way
    WithinAThread, // at some line of the debug log, on whichever thread writes it
    WithinACommit, // between two writes of the database
    WithinASave,   // with the parameter file written in part
    FromOutside,   // from the parent, wherever the threads are
};

constexpr TKillMoment KillMomentOf(unsigned Seed) {
    return static_cast<TKillMoment>(Seed % (static_cast<unsigned>(TKillMoment::FromOutside) + 1));
}

// Runs the child on the home, on the day after the rig's start date. Answers the number of that day's last
// order whose placing call had returned. Throws when the child ended in any other way than by the kill.
int TradeUntilKilled(const std::string& Home, unsigned Seed);

// The child's command line is this word, the home and the seed.
inline constexpr std::string_view DoomedTraderSwitch = "--trade-until-killed";
int DoomedTraderMain(const std::string& Home, unsigned Seed);

} // namespace Vantrel::System
