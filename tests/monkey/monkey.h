// The monkey: random keys typed into the whole program on the test backend, with
// a fake clock, each key followed by checks of the store and the screen, and now
// and then a run of leaving keys that must bring a menu back.
#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace monkey {

struct Figures {
    long keys = 0;         // keys typed (an extended key counts once)
    long episodes = 0;     // starts of the program from a fresh sample folder
    long program_ends = 0; // runs that ended through the program (quit, set-up failure)
    long drains = 0;       // runs of leaving keys
    int longest_drain = 0; // most leaving keys one run needed to reach a menu
    long drain_keys = 0;   // leaving keys in all
    std::map<std::string, std::map<char, long>> letters; // screen -> letter -> presses
    std::string failure;                                 // "" when every check held
    std::string failure_keys; // the failing episode's keys, as a key script
};

// Types `keys` keys from seed into the program started in a copy of sample_folder
// (made in a temporary folder that is removed afterwards). Stops at the first failure.
Figures run(std::uint64_t seed, long keys, const std::string &sample_folder);

// Replays one episode of a failure's log (its first two lines: the clock, the
// keys with the failure switches) with every check, then leaving keys until a
// menu is back.
Figures replay(const std::string &log, const std::string &sample_folder);

// The checks of the voyage store, the set-up record and the screens' shared state
// (indices, finite numbers, text widths); "" when they hold, else what failed.
std::string store_failure();

// The figures as a few lines of text.
std::string summary(const Figures &figures);

} // namespace monkey
