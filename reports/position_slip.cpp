/*
 * Prints the position report as slips in two side-by-side columns. The field texts are gathered
 * once from the voyage, the report waypoint and the typed answers, then laid out by column into
 * one string that goes to the printer as a single job. Nothing is computed anew except the
 * distance to go, so the voyage's report figures must be up to date before printing.
 */
#include "reports/position_slip.h"

#include "console/console.h"
#include "data/voyage_store.h"
#include "platform/platform.h"
#include "reports/position_report.h"
#include "sailing/text_forms.h"
#include "setup/setup_record.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr int right_slip_col = 45;

// Printed lines built by columns: text placed at a column already passed goes to
// that column of the next line; an empty text leaves the line as it is.
class Lines {
  public:
    // Columns count from 1, so text at column 45 shares the line only while at most 44 characters
    // stand before it.
    void at(int col, const std::string &text) {
        if (text.empty()) return;
        if (static_cast<int>(current_.size()) >= col) end();
        current_.append(col - 1 - current_.size(), ' ');
        current_ += text;
    }
    void end() {
        out_ += current_ + "\r\n";
        current_.clear();
    }
    // Hands over ended lines only; text still in the current line is left out, so end() must come
    // first.
    std::string take() { return std::move(out_); }

  private:
    std::string current_;
    std::string out_;
};

// Centred title columns, halves to the even column; a title too long for its slip
// starts at the slip's first column.
void title_line(Lines &lines, const std::string &title) {
    const int n = static_cast<int>(title.size());
    // A title of 10 characters gives 10.5, rounded to column 10, and on the right 15 + 40 = 55.
    // From 30 characters on, left rounds to 0 or less.
    int left = static_cast<int>(std::lrint((31 - n) / 2.0));
    int right = static_cast<int>(std::lrint((40 - n) / 2.0)) + 40;
    if (left < 1) {
        left = 1;
        right = right_slip_col;
    }
    lines.at(left, title);
    lines.at(right, title);
    lines.end();
}

// An empty text still ends the line, so a report without remarks keeps a blank row there.
void pair_line(Lines &lines, const std::string &text) {
    lines.at(1, text);
    lines.at(right_slip_col, text);
    lines.end();
}

// A figure directly after its label: the number text, a blank, the unit.
std::string figure(const std::string &label, float value, const std::string &unit) {
    return label + number_text(value) + " " + unit;
}

std::vector<std::string> slip_fields() {
    const Waypoint &report = wp[voyage.pr_index];
    // Both totals run from the departure, so their difference is the distance to go.
    const Waypoint &arrival = wp[voyage.wp_count];
    return {
        "LATITUDE............  " + report.lat_text,
        "LONGITUDE........... " + report.lon_text,
        "COURSE.............. " + voyage.pr_course_text,
        figure("DISTANCE............", voyage.pr_distance, "MILES"),
        figure("AVERAGE SPEED.......", round_hundredths(voyage.pr_avg_speed), "KNOTS"),
        "STEAMING TIME......." + steaming_time_text(voyage.pr_steaming_time),
        figure("TOTAL DISTANCE......", round_tenths(report.total_dist), "MILES"),
        figure("TOTAL AVERAGE SPEED.", voyage.pr_total_avg_speed, "KNOTS"),
        "TOTAL STEAMING TIME." + steaming_time_text(voyage.pr_total_steaming_time),
        figure("DISTANCE TO GO......", round_tenths(arrival.total_dist - report.total_dist),
               "MILES"),
        figure("SPEED REQUIRED......", round_hundredths(voyage.pr_speed_required), "KNOTS"),
        "E.T.A............... " + voyage.arr_local_text,
        report_answers().pr_remarks.empty() ? "" : "REMARKS: " + report_answers().pr_remarks,
        "WATCH OFFICER....... " + voyage.watch_officer,
    };
}

void slip_block(Lines &lines, const std::vector<std::string> &fields) {
    title_line(lines, setup.company_name);
    title_line(lines, report_answers().pr_name_text);
    lines.end();
    lines.at(1, "DATE: " + voyage.pr_date);
    // A date of more than 11 characters reaches column 18 and pushes the voyage number to the next
    // line.
    lines.at(18, "VOYAGE: " + voyage.voyage_no);
    lines.at(right_slip_col, "DATE: " + voyage.pr_date);
    lines.at(63, "VOYAGE: " + voyage.voyage_no);
    lines.end();
    pair_line(lines, "SHIP: " + setup.ship_name);
    for (const std::string &field : fields) pair_line(lines, field);
    lines.end();
}

} // namespace

std::string steaming_time_text(float hours) {
    float whole = std::floor(hours);
    float minutes = std::floor((hours - whole) * 60 + 0.5f);
    // Rounding can fill the hour: 5.995 hours gives 59.7 minutes, rounded to 60, and becomes 6
    // hours 0 minutes.
    if (minutes == 60) {
        minutes = 0;
        whole += 1;
    }
    return number_text(whole) + " H " + number_text(minutes) + " M";
}

std::string position_slip_text() {
    Lines lines;
    const std::vector<std::string> fields = slip_fields();
    // Three blocks of two slips make six copies on the page, which the form feed then ends.
    for (int block = 0; block < 3; ++block) slip_block(lines, fields);
    lines.at(1, "\f");
    lines.end();
    return lines.take();
}

void print_position_slip() {
    if (wp[0].fixed_time.empty()) {
        beep();
        return;
    }
    // The name typed here is kept for later prints; an empty answer still prints, with a blank
    // title line.
    if (report_answers().pr_name_text.empty()) {
        beep();
        locate(23, 10);
        report_answers().pr_name_text = input_line("NAME or TIME of Position Report ", true);
        clear_rows_23_24();
    }
    print_job_shown(position_slip_text());
}
