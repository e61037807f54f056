// The position report: the daily (noon) position typed by the officer, checked
// against the latest report's time, proposed from the DR position, placed into the
// waypoint list as a "NOON POSITION" waypoint on the leg where it lies, with the
// data that only the report slip prints. The two latest reports are kept as the
// voyage's report waypoints (pr_index and prev_pr_index).
#pragma once

#include <string>

// Answers of the report kept until the program ends (not in the voyage file).
struct ReportAnswers {
    std::string pr_name_text; // "NAME or TIME of Position Report"
    std::string pr_remarks;   // "REMARKS: " of the miscellaneous information
    // After a stored report: the first leg the leg computation must start from.
    int report_recompute_from = 0;
};
ReportAnswers &report_answers();

// How a report time stands to the latest report (hour counts of the voyage
// month; a time at or before the departure's day and hour is next month's).
enum class ReportTimeOrder {
    accepted,
    same_as_latest,  // "Edit EXISTING waypoint from WAYPOINT LIST."
    before_latest,   // "Enter a Date/time later than ... !"
    over_a_day_later // more than 26 hours after the latest: "Need yesterday's position!"
};
ReportTimeOrder report_time_order(const std::string &time);

// The "P" command. key_text is left as its outcome: "X" refused (no departure
// time, or a full list with no older report to remove), "A" abandoned, anything
// else stored (then report_recompute_from holds the first leg to recompute).
void position_report();
