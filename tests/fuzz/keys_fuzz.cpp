// Any bytes typed as keys into the whole program, started in a copy of the sample
// folder: the store checks hold after every key, and every file left behind reads
// back with the program's own readers (no temporary file is left). A byte 0 is an
// extended key whose scan code is the next byte; a byte 255 moves the clock by the
// next byte times ten minutes.
#include "console/console.h"
#include "menus/startup.h"
#include "platform/module_state.h"
#include "setup/setup_record.h"
#include "tests/monkey/monkey.h"
#include "tests/support/test_backend.h"
#include "voyagefile/voyage_file.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace {

struct CheckingBackend : test::TestBackend {
    int poll_key() override {
        std::string failure = monkey::store_failure();
        if (!failure.empty()) {
            std::fprintf(stderr, "store check failed: %s\n", failure.c_str());
            __builtin_trap();
        }
        return TestBackend::poll_key();
    }
};

std::string file_text(const std::filesystem::path &path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

[[noreturn]] void unreadable(const std::filesystem::path &path, const char *what) {
    std::fprintf(stderr, "%s: %s\n", path.c_str(), what);
    __builtin_trap();
}

// Every file the run left: the set-up file and every voyage file of drives A-F
// read back; the message files of the e-mail folder join here with their reader.
void check_files_left() {
    if (!parse_setup(file_text(setup_file_name))) unreadable(setup_file_name, "set-up unreadable");
    for (const auto &entry : std::filesystem::recursive_directory_iterator(".")) {
        const std::filesystem::path &path = entry.path();
        const std::string name = path.filename().string();
        if (name.find(".tmp.") != std::string::npos || name.ends_with(".lock"))
            unreadable(path, "temporary or lock file left");
        bool in_drive = path.parent_path().filename().string().size() == 1;
        if (entry.is_regular_file() && in_drive && path.extension() == ".DAT" &&
            !parse_voyage(file_text(path)))
            unreadable(path, "voyage file unreadable");
    }
}

std::string work_folder;

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    char name[] = "/tmp/voyalog-fuzz-keys-XXXXXX";
    work_folder = mkdtemp(name);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *bytes, size_t size) {
    std::filesystem::remove_all(work_folder);
    std::filesystem::copy(VOYALOG_SOURCE_DIR "/sample", work_folder,
                          std::filesystem::copy_options::recursive);
    const std::filesystem::path fuzzer_folder = std::filesystem::current_path();
    std::filesystem::current_path(work_folder);
    CheckingBackend keys;
    platform::backend = &keys;
    keys.set_now({2026, 12, 22, 12, 0, 0});
    platform::reset_module_state();
    for (size_t i = 0; i < size; ++i) {
        if (bytes[i] == 255 && i + 1 < size) {
            keys.press(-1, bytes[++i] * 600000LL);
        } else if (bytes[i] == 0 && i + 1 < size) {
            keys.press(0);
            keys.press(bytes[++i]);
        } else {
            keys.press(bytes[i]);
        }
    }
    try {
        voyalog_run();
    } catch (const platform::RunEnded &) {
    }
    platform::backend = nullptr;
    check_files_left();
    std::filesystem::current_path(fuzzer_folder); // libFuzzer reads its corpus by relative paths
    return 0;
}
