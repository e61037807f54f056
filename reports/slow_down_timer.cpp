#include "reports/slow_down_timer.h"

#include "console/console.h"
#include "platform/platform.h"
#include "reports/rpm_planning.h"
#include "sailing/calendar.h"
#include "sailing/text_forms.h"
#include "setup/setup_record.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

constexpr char escape_key = 27;
constexpr int alarm_cycles = 100;
constexpr int alarm_hertz = 987;
constexpr int silent_hertz = 32767; // above hearing: the pause between the tones

// The clock as minutes since 1970, seconds as a fraction: unlike the minute of the
// day it keeps growing across midnight, so an order due after 0000 falls due.
double clock_minutes() {
    platform::DateTime t = platform::backend->now();
    return static_cast<double>(days_since_1970(t.year, t.month, t.day)) * 1440 + t.hour * 60 +
           t.minute + t.second / 60.0;
}

void sound_tone(int hertz, int ticks) {
    refresh_screen();
    platform::backend->tone(hertz, ticks);
}

// The RPM order of schedule step t: the step's RPM, the manoeuvring RPM from the
// schedule's terminator on.
std::string order_at(int t) {
    return t < setup.slowdown_last ? setup.slowdown_rpm[t] : planning_state().man_rpm_text;
}

// Minutes of schedule step t (0 for the terminator and beyond).
double step_minutes(int t) {
    return t < setup.slowdown_last ? number_value(setup.slowdown_minutes[t]) : 0;
}

// The manoeuvring RPM (20 to 60) into man_rpm_text; false on an empty answer.
bool ask_manoeuvring_rpm() {
    for (;;) {
        clear_screen();
        planning_state().man_rpm_text = input_line("Manuevering RPM's after slow-down: ");
        if (planning_state().man_rpm_text.empty()) return false;
        double rpm = number_value(planning_state().man_rpm_text);
        if (rpm >= 20 && rpm <= 60) return true;
        beep();
    }
}

// The timer's state, a local value of run_timer: it lives only while the timer
// screen is shown.
struct TimerRun {
    int timer_step = 0;           // schedule step whose order is shown next
    double next_order_minute = 0; // clock_minutes at which that order falls due
    double timer_now = 0;         // clock_minutes read last
    std::string shown_minutes;    // the minutes text last drawn in the countdown
};

void show_order(const TimerRun &run) {
    print_at(25, 30, "<ESC> to exit timer");
    print_at(12, 26, std::string(55, ' '));
    print_at(12, 34, ">>> " + order_at(run.timer_step) + " RPM");
}

// Redraws row 14 when the whole minutes left change: all their digits, and 0 once
// the clock has jumped past the order (it then falls due at once).
void show_countdown(TimerRun &run) {
    std::string text =
        bare_number_text(std::max(0.0, std::floor(run.next_order_minute - run.timer_now)));
    if (text == run.shown_minutes) return;
    run.shown_minutes = text;
    const std::string lead = "Decrease to " + order_at(run.timer_step) + " RPM in ";
    print_at(14, 23, lead + std::string(12, ' '));
    print_at(14, 23 + static_cast<int>(lead.size()), run.shown_minutes + " minutes");
}

bool escape_polled() {
    return poll_key_text() == std::string(1, escape_key);
}

// Counts down to the next order; false when Escape ended the timer.
bool count_down(TimerRun &run) {
    do {
        show_countdown(run);
        if (escape_polled()) return false;
        run.timer_now = clock_minutes();
    } while (run.timer_now < run.next_order_minute);
    return true;
}

void order_due(TimerRun &run) {
    print_at(14, 23, std::string(57, ' '));
    print_at(12, 34, std::string(46, ' '));
    run.shown_minutes.clear(); // the next countdown is drawn on the blanked row
    locate(12, 26);
    set_foreground(colours::blinking_yellow);
    print_text("<<< DECREASE TO " + order_at(run.timer_step) + " RPM >>>");
    set_foreground(14);
    sound_alarm();
    run.next_order_minute += step_minutes(run.timer_step);
}

// The orders, countdowns and alarms after the title, until Escape.
void run_timer() {
    TimerRun run;
    run.timer_now = clock_minutes();
    run.next_order_minute = run.timer_now + step_minutes(0);
    beep(); // the engine is taken to be at the first step's RPM from now on
    for (;;) {
        show_order(run);
        ++run.timer_step;
        if (run.timer_step > setup.slowdown_last) break;
        if (!count_down(run)) return;
        order_due(run);
    }
    while (!escape_polled()) {
    }
}

} // namespace

void slow_down_timer() {
    if (!ask_manoeuvring_rpm()) return;
    clear_screen();
    set_colours(colours::title);
    print_at(8, 26, " ENGINE SLOW-DOWN TIMER ");
    set_colours(colours::normal);
    run_timer();
}

void sound_alarm() {
    clear_row_24();
    print_at(24, 23, "SPACE BAR to silence alarm");
    for (int cycle = 0; cycle < alarm_cycles; ++cycle) {
        sound_tone(alarm_hertz, 3);
        if (waiting_key_text() == " ") break;
        sound_tone(silent_hertz, 2);
        if (!waiting_key_text().empty()) break;
    }
    clear_row_24();
}
