// Calendar time as the program reads the clock.
#pragma once

namespace platform {

// Calendar time, UTC.
struct DateTime {
    int year = 2000, month = 1, day = 1, hour = 0, minute = 0, second = 0;
    bool operator==(const DateTime &) const = default;
};

} // namespace platform
