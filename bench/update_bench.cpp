// update converting 1000 old-format voyage files in one run, each name typed as the
// officer types it; the folder listing is shown again after every file.
#include "bench/bench_backend.h"
#include "update/updater.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

constexpr int file_count = 1000;

// An old-format voyage of two waypoints (every empty text written as ".").
const char *old_voyage =
    "1,\"HALIFAX\",\"BOSTON\",\"235\",\".\",0,0,0,\".\",\".\",\".\",\".\",0,0,0,0,0,\".\","
    "\"235\",\".\",\".\"\r\n"
    "\"44-24.0 N\",\" 63-30.0 W\",\"N\",\"W\",\"4424N\",\"06330W\",\"RL\",\"234.9\",234.9485\r\n"
    "\".\",\".\",\"15.0\",15,0,0,\".\",\".\",\"150\",\"HALIFAX PILOT\",44.4,63.5\r\n"
    "\"42-20.0 N\",\" 70-55.0 W\",\"N\",\"W\",\"4220N\",\"07055W\",\"RL\",\".\",0\r\n"
    "\".\",\".\",\".\",0,317.3,317.3,\"   317.3\",\"  "
    "317.3\",\".\",\"BOSTON\",42.33333,70.91666\r\n"
    "\".\",\".\",\".\"\r\n";

const char *setup_file = "\"Co\",\"MV SHIP\",\"ABCD1\",\"NMN\",\"C\",\"C:\\MAIL\",0,\"\",\"\","
                         "\"A/MV SHIP/ABCD1//\",\"M/NMN//\",0,0\r\n\"\"\r\n\"\",\"\"\r\n";

std::string file_name(int i) {
    std::string digits = std::to_string(i);
    return "V" + std::string(7 - digits.size(), '0') + digits;
}

void write_old_files() {
    for (int i = 0; i < file_count; ++i)
        std::ofstream("C/" + file_name(i) + ".DAT", std::ios::binary) << old_voyage;
}

void convert_1000_files(benchmark::State &state) {
    const fs::path old_folder = fs::current_path();
    // The folder of the files: VOYALOG_BENCH_DIR (a tmpfs leaves the disk out), else /tmp.
    const char *base = std::getenv("VOYALOG_BENCH_DIR");
    std::string name = std::string(base ? base : "/tmp") + "/voyalog-update-bench-XXXXXX";
    const fs::path folder = ::mkdtemp(name.data());
    fs::current_path(folder);
    fs::create_directory("C");
    std::ofstream("VOYALOG.PRM", std::ios::binary) << setup_file;
    std::string keys;
    for (int i = 0; i < file_count; ++i) keys += file_name(i) + "\r";
    keys += "\r";
    for (auto _ : state) {
        state.PauseTiming();
        write_old_files();
        bench::FolderBackend backend;
        backend.keys = keys;
        platform::backend = &backend;
        state.ResumeTiming();
        benchmark::DoNotOptimize(update_run());
    }
    // Every file converted: none keeps an old empty text.
    for (int i = 0; i < file_count; ++i) {
        std::ifstream in("C/" + file_name(i) + ".DAT", std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (text.empty() || text.find("\".\"") != std::string::npos) {
            state.SkipWithError(("not converted: " + file_name(i)).c_str());
            break;
        }
    }
    platform::backend = nullptr;
    fs::current_path(old_folder);
    fs::remove_all(folder);
}
BENCHMARK(convert_1000_files)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
