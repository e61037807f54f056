// The AMVER departure message (sail plan), position report and deviation report of
// the waypoint file menu, composed from the voyage store and the set-up record as
// the leg and ETA computation left them, and the condensing of short legs into
// coastal legs that keeps the route of the departure message short.
#pragma once

#include <string>
#include <vector>

// What the officer typed for the AMVER messages; not saved.
struct AmverAnswers {
    // The remarks typed for the message, in capitals; "" = none.
    std::string amver_remarks;
    // The arrival time typed for the arrival report (DDHHMM).
    std::string arrival_time_text;
};
AmverAnswers &amver_answers();

// The message lines. The sail plan ("AMVER/SP//") has the departure, the first
// course, the planned speed, both end points and the route; the position report
// ("AMVER/PR//") the reported time, position, course and speed; the deviation
// report ("AMVER/DR//") the reported position with the speed required and the
// route still to go. Each ends with the set-up's M line and, with remarks, "X/".
std::vector<std::string> departure_message_lines();
std::vector<std::string> position_report_lines();
std::vector<std::string> deviation_message_lines();

// The message of the menu key: "M" the sail plan (no position report) or the
// position report, "V" the deviation report. Refuses a voyage without a departure
// time or an arrival ETA ("Insufficient data for AMVER message"), asks the initial
// course when the sail plan has none, then the remarks and the output.
void amver_message(const std::string &key);

// Merges each run of legs at one speed whose two legs meeting at a waypoint add up
// to at most 80 miles (whole miles of the sum) into one coastal leg of their summed
// distance; the waypoints between them are removed. Departure and arrival stay;
// courses, totals and ETAs are not recomputed. How far the condensed route strays
// from the one before is kept for the list and the sail plan (condensed_plan.h).
void condense_for_amver();
// The same merging from leg first_leg on with a limit in miles of its own (the
// pre-arrival speed adjustment merges the legs after its point); gives for each
// waypoint left the index it had before.
std::vector<int> merge_short_legs(int first_leg, float limit);
