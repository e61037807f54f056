// The voyages of sample/C that voyroute exports: every .DAT file of this release
// (the earlier release's files are converted by voyalog first), by name.
#pragma once

#include "voyagefile/voyage_file.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace test {

inline std::vector<std::string> sample_voyages() {
    std::vector<std::string> names;
    for (const auto &entry : std::filesystem::directory_iterator(VOYALOG_SOURCE_DIR "/sample/C")) {
        if (entry.path().extension() != ".DAT") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        auto data = parse_voyage(text.str());
        if (data && !is_old_format(*data)) names.push_back(entry.path().stem().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace test
