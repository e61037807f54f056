// The engine slow-down timer: it walks the set-up record's slow-down schedule from
// the moment it is started, shows the RPM to keep and counts down the minutes to
// the next order; an order falling due blinks and sounds the alarm.
#pragma once

// The timer screen; returns to the waypoint file menu (which redraws itself) on
// Escape or on an empty manoeuvring RPM.
void slow_down_timer();

// The engine-order alarm: 100 cycles of a 987 Hz tone (3 ticks) and a silent pause
// (2 ticks), about 27 seconds; the space bar during the tone or any key during the
// pause silences it. Other keys during the tone are discarded.
void sound_alarm();
