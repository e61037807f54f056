// Any bytes taken as a voyage file: what export writes keeps the RTZ 1.1 rules and
// import takes it back (parse, export, schema check, import).
#include "tests/fuzz/route_round_trip.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *bytes, size_t size) {
    if (!route_round_trip_fault(std::string(reinterpret_cast<const char *>(bytes), size)).empty())
        __builtin_trap();
    return 0;
}
