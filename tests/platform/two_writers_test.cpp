// Two programs saving the same voyage, or committing the same set-up, at once,
// with every write slowed down: each outcome is one whole file, and what each
// program said is true (saved: the file held its text; in use: it was not written).
#include "tests/support/program_test.h"

#include "console/console.h"
#include "platform/os/os.h"
#include "screens/load_save.h"
#include "screens/setup_screen.h"
#include "setup/setup_record.h"
#include "tests/support/voyage_builder.h"
#include "voyagefile/voyage_file.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <random>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

// What a writer said.
enum Said { saved = 0, in_use = 1, other = 2 };

// Each write of a file takes a few milliseconds more, differently in each run.
std::minstd_rand slow_down_random;
bool slow_writes(platform::os::FileStep step, const std::string &) {
    if (step == platform::os::FileStep::write)
        std::this_thread::sleep_for(std::chrono::microseconds(slow_down_random() % 6000));
    return false;
}

class TwoWriters : public test::ProgramTest {
  protected:
    void SetUp() override {
        ProgramTest::SetUp();
        use_sample_setup();
        std::filesystem::create_directory("C");
    }
    // Runs write in two processes started together; what each said.
    std::pair<int, int> both_at_once(const std::function<Said(int writer)> &write) {
        int gate[2];
        EXPECT_EQ(::pipe(gate), 0);
        pid_t pids[2];
        for (int writer = 0; writer < 2; ++writer) {
            pids[writer] = ::fork();
            if (pids[writer] != 0) continue;
            ::close(gate[1]);
            char none;
            (void)!::read(gate[0], &none, 1); // until the parent opens the gate
            slow_down_random.seed(static_cast<unsigned>(::getpid()));
            platform::os::file_faults().file_step_fails = slow_writes;
            ::_exit(write(writer));
        }
        ::close(gate[0]);
        ::close(gate[1]);
        int said[2];
        for (int writer = 0; writer < 2; ++writer) {
            int status = 0;
            ::waitpid(pids[writer], &status, 0);
            said[writer] = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        return {said[0], said[1]};
    }
    // Checks one run: the file holds the text of a writer that said "saved", and of
    // none that said "in use"; nothing else is left in the folder.
    void expect_truth(std::pair<int, int> said, const std::string &file,
                      const std::string (&texts)[2], const std::string &folder_name) {
        const int says[2] = {said.first, said.second};
        const std::string held = read(file);
        bool one_of_them = false;
        for (int writer = 0; writer < 2; ++writer) {
            EXPECT_TRUE(says[writer] == saved || says[writer] == in_use) << says[writer];
            if (held == texts[writer]) {
                one_of_them = true;
                EXPECT_EQ(says[writer], saved);
            }
        }
        EXPECT_TRUE(one_of_them) << held;
        EXPECT_TRUE(says[0] == saved || says[1] == saved);
        if (says[0] != says[1]) {
            EXPECT_EQ(held, texts[says[0] == saved ? 0 : 1]);
        }
        for (const auto &entry : std::filesystem::directory_iterator(folder_name))
            EXPECT_FALSE(entry.path().string().find(".tmp") != std::string::npos ||
                         entry.path().string().ends_with(".lock"))
                << entry.path();
    }
};

constexpr int runs = 25;

std::string enters(int n) {
    std::string keys;
    for (int i = 0; i < n; ++i) keys += "{CR}";
    return keys;
}

TEST_F(TwoWriters, SavingOneVoyageTwiceAtOnce) {
    std::string texts[2];
    VoyageData voyages[2];
    for (int writer = 0; writer < 2; ++writer) {
        test::VoyageBuilder route;
        route.names(writer ? "BREST" : "CADIZ", "").departs("", "12").speed(12);
        for (int i = 0; i <= 40; ++i)
            route.at(40 + i / 60.0f, -5 - writer, "POINT " + std::to_string(i));
        voyages[writer] = route.data();
        texts[writer] = format_voyage(voyages[writer]);
    }
    int told_in_use = 0;
    for (int run_no = 0; run_no < runs; ++run_no) {
        std::filesystem::remove("C/SHARED.DAT");
        auto said = both_at_once([&](int writer) {
            put_voyage_in_memory(voyages[writer]);
            keys.type("SHARED{CR}Y{CR}");
            run([] { save_voyage(); });
            if (trimmed_row(24).find(file_in_use_text) != std::string::npos)
                return format_voyage(voyage_in_memory()) == texts[writer] ? in_use : other;
            // Saved: back from the dialogue with row 24 as the name question left it.
            return trimmed_row(24).find(error_text) == std::string::npos ? saved : other;
        });
        expect_truth(said, "C/SHARED.DAT", texts, "C");
        told_in_use += said.first == in_use || said.second == in_use;
    }
    RecordProperty("runs_with_one_told_in_use", told_in_use);
}

TEST_F(TwoWriters, CommittingOneSetUpTwiceAtOnce) {
    const SetupRecord sample = setup;
    auto company = [](int writer) { return writer ? "CO B" : "CO A"; };
    auto commit = [&](int writer) {
        // The company changed, every other answer kept, committed; N after a refusal.
        keys = {};
        keys.type(std::string("Y") + company(writer) + "{CR}" + enters(12) + "Y" + enters(9) +
                  "YN");
        run([] { edit_setup(); });
    };
    // Each writer's file, as one commit alone writes it.
    std::string texts[2];
    for (int writer = 0; writer < 2; ++writer) {
        commit(writer);
        texts[writer] = read(setup_file_name);
        setup = sample;
    }
    for (int run_no = 0; run_no < runs; ++run_no) {
        write(setup_file_name, format_setup(sample));
        auto said = both_at_once([&](int writer) {
            commit(writer);
            if (setup.company_name == company(writer)) return saved;
            return setup == sample && trimmed_row(25).find(file_in_use_text) != std::string::npos
                       ? in_use
                       : other;
        });
        expect_truth(said, setup_file_name, texts, ".");
    }
}

} // namespace
