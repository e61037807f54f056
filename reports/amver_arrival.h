// The AMVER arrival (final) report of the waypoint file menu, and the question for
// the AMVER initial course that the departure message and the waypoint form ask
// when the first leg has no computed course.
#pragma once

#include <string>
#include <vector>

// The arrival time typed for the message (DDHHMM); not stored in the voyage.
extern std::string arrival_time_text;

// "AMVER/FR//", the set-up's A line and the "K/" line of the arrival point with
// arrival_time_text.
std::vector<std::string> arrival_message_lines();

// "ARRIVAL TIME (GMT): " with the arrival ETA offered, the time checked as DDHHMM,
// then the output choice and the message; an empty answer sends nothing.
void amver_arrival_message();

// "AMVER INITIAL COURSE: " at the cursor until three digits 000-359 are typed
// (refusals beep and show "Error...Enter as 000-359") or the answer is empty.
// Leaves initial_course_text the course typed, or "" for an empty answer.
void ask_initial_course();
