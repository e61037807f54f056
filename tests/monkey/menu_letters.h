// The screens that the monkey recognises and the command letters it favours on
// each. Every letter of both menus is listed, also those whose screens are still
// to come: the monkey then reaches each new screen as soon as its letter works.
#pragma once

#include <array>
#include <string_view>

namespace monkey {

struct ScreenLetters {
    std::string_view name;
    int row, col;             // where the screen's mark stands (1-based)
    std::string_view mark;    // text that only this screen shows there
    std::string_view letters; // its command letters
    bool menu;                // a menu: the place every screen returns to
    std::string_view leave;   // the key that leaves it, when Escape and Enter do not
};

inline constexpr std::array<ScreenLetters, 4> screens = {{
    {"main menu", 17, 20, "    Q - Quit - DOS PROMPT", "PSHLNGQXW", true, ""},
    {"waypoint file menu", 6, 42, "Q - Quit to MAIN MENU", "ABCDGHJKLMNOPQRSTUVWYZ", true, ""},
    {"list editor", 24, 2, "Edit Delete", "CEDIWM", false, "M"},
    {"help documents", 12, 36, "V - View", "VP", false, ""},
}};

// Typed-line prompts, found left of the cursor, and answers worth giving them
// (separated by "|").
struct PromptAnswers {
    std::string_view prompt;
    std::string_view answers;
};

inline constexpr std::array<PromptAnswers, 14> prompts = {{
    {"FILE TO LOAD: ", "ATLANTIC|CHANNEL|SHORT|OLDVOY|channel|DELETE|NOSUCH"},
    {"FILE TO DELETE: ", "SHORT|OLDVOY|NOSUCH|*"},
    {"FILE TO SAVE: ", "ATLANTIC|NEWONE|ROUTE1|TOOLONGNAME|A.B"},
    {"LATITUDE:", "30-15.5 N|45-00 S|89-59.9 N|0-00 N|90-00 N|49-52 N|50-08.0 N"},
    {"LONGITUDE:", "120-30 E|5-3.5 W|179-59.9 E|0-00 W|180-00 E|6-27 W"},
    {"ESTIMATED SPEED", "12.5|0|18|-1|99"},
    {"MONTH (1-12): ", "1|2|12|13|0"},
    {"TRACK TO NEXT WPT.(RL/GC/CO): ", "RL|GC|CO|rl|XX"},
    {"DISTANCE TO NEXT WAYPOINT: ", "12.5|0|-3|9999"},
    {"Waypoint #: ", "0|1|2|3|60|61|-1|1.5"},
    {"ARRIVAL TIME @ Waypoint #", "1|2|3|60"},
    {"DELETE WP #: ", "0|1|2|60"},
    {"ZONE DESCRIPTION", "-5|+12|0|13|+3"},
    {"WAYPOINT LABEL: ", "PILOT|/|NOON POSITION"},
}};

// Questions that Escape and Enter cannot leave, found on the cursor's row (or
// anywhere on the screen, for a menu whose cursor waits below it), and the answer
// (as a key script) that leaves them.
struct LeavingAnswer {
    std::string_view question;
    std::string_view answer;
    bool anywhere = false;
};

inline constexpr std::array<LeavingAnswer, 12> leaving_answers = {{
    {"QUIT TO DOS (Y/N) ?", "{CR}"}, // a typed line: any answer but Y stays
    {"Set date-time or Exit ?", "E"},
    {"Continue, Enter-Exit, Re-enter?", "E"},
    {"Enter ,Re-enter ?", "E"},   // the position report's last question
    {"Continue, Re-enter?", "R"}, // the first waypoint: its form ends at an empty latitude
    {"(Y/N)", "N"},
    {"Retry or Abort?", "A"},
    {"TRACK TO NEXT WPT.(RL/GC/CO): ", "G{CR}"},
    {"DISTANCE TO NEXT WAYPOINT: ", "1{CR}"},
    {"Enter DLO interval", "1{CR}"}, // 1 to 10 only; with too little DLo 1 goes back
    {"Courses between points (GC/RL) ?", "G"},
    {"P - Any two positions", "E", true}, // the great-circle points' choice
}};

// Answers worth typing whole at any typed line: names of the sample voyages,
// positions, DDHHMM times, months, zones, speeds, distances, drives, dates and
// the special answers. None holds the letters N A N or I N F in a row.
inline constexpr std::array<std::string_view, 40> answers = {
    "ATLANTIC", "CHANNEL", "SHORT",    "OLDVOY",     "ROUTE1",   "NEWONE",   "atlantic", "30-15.5",
    "45-00",    "120-30",  "5-3.5",    "89-59.9",    "0-00",     "179-59.9", "N",        "S",
    "E",        "W",       "221200",   "312400",     "010000",   "290000",   "12",       "1",
    "-5",       "+12",     "12.5",     "0",          "999999",   "RL",       "GC",       "CO",
    "C",        "F",       "C:\\MAIL", "12-31-2026", "23:59:59", "/",        "Y",        "-1"};

} // namespace monkey
