// The AMVER arrival (final) report of the waypoint file menu.
#pragma once

#include <string>
#include <vector>

// "AMVER/FR//", the set-up's A line and the "K/" line of the arrival point with
// arrival_time_text.
std::vector<std::string> arrival_message_lines();

// "ARRIVAL TIME (GMT): " with the arrival ETA offered, the time checked as DDHHMM,
// then the output choice and the message; an empty answer sends nothing.
void amver_arrival_message();
