// Any text given to the readers of typed answers: the position entry's coordinate
// reader and the DDHHMM check and hour count. No fault, and what they accept has
// the stored forms' widths and ranges.
#include "console/console.h"
#include "sailing/text_forms.h"
#include "screens/clock_screen.h"
#include "screens/position_entry.h"
#include "tests/support/test_backend.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *bytes, size_t size) {
    if (size == 0) return 0;
    static test::TestBackend backend;
    platform::backend = &backend;
    const bool latitude = bytes[0] & 1;
    const std::string present = (bytes[0] & 2) ? (latitude ? "30-00.0 S" : " 75-00.0 E") : "";
    const std::string text(reinterpret_cast<const char *>(bytes) + 1, size - 1);

    auto kind = latitude ? CoordinateKind::latitude : CoordinateKind::longitude;
    if (auto c = read_coordinate(text, kind, present)) {
        const size_t width = latitude ? 9 : 10;
        const float largest = latitude ? 90 : 180;
        if (c->text.size() != width || c->compact.size() != width - 4 ||
            c->hemi == Hemisphere::other || !(c->deg >= 0 && c->deg <= largest))
            __builtin_trap();
    }

    validate_ddhhmm(text);
    if (clock_state().date_time_error != "E") {
        float hours = ddhhmm_to_hours(text);
        if (text.size() != 6 || !std::isfinite(hours) || hours < 24 || hours > 31 * 24 + 24)
            __builtin_trap();
        std::string again = hours_to_ddhhmm(hours, 31 * 24);
        if (again.size() != 6) __builtin_trap();
    }
    number_value(text);
    return 0;
}
