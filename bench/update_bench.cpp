// update converting 100 and 1000 old-format voyage files in one run, each name typed
// as the officer types it; the folder listing is shown again after every file.
// Beside it the floor: the same files read, written anew, made durable one by one
// and renamed (fsync_floor.cpp).
#include "bench/bench_backend.h"
#include "bench/fsync_floor.h"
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

void write_old_files(int file_count) {
    for (int i = 0; i < file_count; ++i)
        std::ofstream("C/" + file_name(i) + ".DAT", std::ios::binary) << old_voyage;
}

// A new folder for the files, made current: in VOYALOG_BENCH_DIR (a tmpfs leaves the
// disk out), else /tmp.
fs::path enter_bench_folder() {
    const char *base = std::getenv("VOYALOG_BENCH_DIR");
    std::string name = std::string(base ? base : "/tmp") + "/voyalog-update-bench-XXXXXX";
    const fs::path folder = ::mkdtemp(name.data());
    fs::current_path(folder);
    fs::create_directory("C");
    return folder;
}

void convert_files(benchmark::State &state) {
    const int file_count = static_cast<int>(state.range(0));
    const fs::path old_folder = fs::current_path();
    const fs::path folder = enter_bench_folder();
    std::ofstream("VOYALOG.PRM", std::ios::binary) << setup_file;
    std::string keys;
    for (int i = 0; i < file_count; ++i) keys += file_name(i) + "\r";
    keys += "\r";
    for (auto _ : state) {
        state.PauseTiming();
        write_old_files(file_count);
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
BENCHMARK(convert_files)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(3);

// The floor, as fsync_floor.cpp rewrites the files: each made durable, or all at once.
template <bool (*rewrite)(const std::vector<std::string> &)>
void rewrite_floor(benchmark::State &state) {
    const int file_count = static_cast<int>(state.range(0));
    const fs::path old_folder = fs::current_path();
    const fs::path folder = enter_bench_folder();
    std::vector<std::string> paths;
    for (int i = 0; i < file_count; ++i) paths.push_back("C/" + file_name(i) + ".DAT");
    for (auto _ : state) {
        state.PauseTiming();
        write_old_files(file_count);
        state.ResumeTiming();
        if (!rewrite(paths)) state.SkipWithError("the floor's rewrite failed");
    }
    fs::current_path(old_folder);
    fs::remove_all(folder);
}
BENCHMARK(rewrite_floor<bench::rewrite_each_durably>)
    ->Name("fsync_per_file_floor")
    ->Arg(100)
    ->Arg(1000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK(rewrite_floor<bench::rewrite_batched>)
    ->Name("one_syncfs_floor")
    ->Arg(100)
    ->Arg(1000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

} // namespace
