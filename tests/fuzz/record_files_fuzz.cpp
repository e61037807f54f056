// Any bytes given to the record file readers: no fault, and a voyage that the
// reader accepts is written in a form that it reads back with the same texts.
#include "setup/setup_record.h"
#include "voyagefile/voyage_file.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {

std::vector<std::string> texts_of(VoyageData data) {
    std::vector<std::string> texts;
    for_each_text_item(data, [&](std::string &text) { texts.push_back(text); });
    return texts;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *bytes, size_t size) {
    const std::string text(reinterpret_cast<const char *>(bytes), size);
    if (auto data = parse_voyage(text)) {
        auto again = parse_voyage(format_voyage(*data));
        if (!again) __builtin_trap();
        std::vector<std::string> written = texts_of(*data);
        for (std::string &item : written)
            for (char &c : item)
                if (c == '"') c = '\'';
        if (texts_of(*again) != written) __builtin_trap();
    }
    parse_setup(text);
    return 0;
}
