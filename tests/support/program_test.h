// Fixture of the tests that run program code: a fresh folder as the current
// directory, the test backend installed, every module's state as at start.
#pragma once

#include "tests/support/test_backend.h"

#include <gtest/gtest.h>

#include <source_location>
#include <string>

namespace test {

// The engine of the sample ship, or another engine for the suites whose screens
// differ on a diesel ship (the slow-down timer).
enum class ShipEngine { diesel, not_diesel };

class ProgramTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Runs body until it returns or the key script runs out. True when it returned.
    template <typename Body> bool run(Body body) {
        try {
            body();
            return true;
        } catch (const platform::RunEnded &) {
            return false;
        }
    }

    // The set-up file of sample/ written to the test folder and read into the
    // set-up record: the ship every suite can sail with. With not_diesel the file
    // and the record say the ship has no diesel engine; all else is the sample's.
    void use_sample_setup(ShipEngine engine = ShipEngine::diesel);
    // The whole sample folder (set-up, voyage files, mail folder) copied into the
    // test folder, as a ship's working folder.
    void copy_sample_folder();

    // Files of the test folder.
    void write(const std::string &path, const std::string &content);
    std::string read(const std::string &path);
    bool exists(const std::string &path);

    // The screen: a row's 80 characters, a piece of it, or a row with trailing blanks cut.
    std::string row(int r);
    std::string text_at(int r, int c, int length);
    std::string trimmed_row(int r);
    const platform::Cell &cell(int r, int c);
    // The whole screen: its 25 rows with trailing blanks cut, each ended by a line
    // break. expect_screen compares it with a raw string (a first line break is
    // dropped, so the rows can start on the line after the opening R"(); there the
    // console's code page 437 glyphs may be written as their Unicode forms
    // (° ─ │ ┌ ┐ └ ┘ ↓ →). A failure names the line of the call.
    std::string screen_text();
    void expect_screen(std::string expected,
                       std::source_location where = std::source_location::current());

    TestBackend keys; // the backend; keys.type("...") scripts the officer's typing
    std::string folder;

  private:
    std::string old_folder_;
};

} // namespace test
