// Position entry: the accepted short forms, the refusals, the default hemispheres
// and the two-row dialogue as the officer types it.
#include "tests/support/program_test.h"
#include "tests/support/voyage_builder.h"

#include "console/console.h"
#include "data/voyage_store.h"
#include "sailing/dr_position.h"
#include "screens/position_entry.h"

#include <string>

namespace {

using Kind = CoordinateKind;

// One row of the table for read_coordinate(). A row with an empty text expects a refusal, and its
// compact and deg are then not looked at.
struct Form {
    const char *typed;
    Kind kind;
    const char *present; // the present position's text (default letter)
    const char *text;    // "" = refused
    const char *compact;
    // The magnitude in degrees, without a sign: "12-30.0 S" gives 12.5, and the hemisphere is told
    // by the letter alone.
    float deg;
};

const Form forms[] = {
    {"30-12.3 N", Kind::latitude, "", "30-12.3 N", "3012N", 30.205f},
    {"30-12.3N", Kind::latitude, "", "30-12.3 N", "3012N", 30.205f},
    {"30.12.3N", Kind::latitude, "", "30-12.3 N", "3012N", 30.205f},
    {"30-12 N", Kind::latitude, "", "30-12.0 N", "3012N", 30.2f},
    {"30 N", Kind::latitude, "", "30-00.0 N", "3000N", 30},
    {"30N", Kind::latitude, "", "30-00.0 N", "3000N", 30},
    {"30-N", Kind::latitude, "", "30-00.0 N", "3000N", 30},
    {"5-03.5 S", Kind::latitude, "", " 5-03.5 S", "0504S", 5.0583334f},
    {"05-03.5 s", Kind::latitude, "", "05-03.5 S", "0504S", 5.0583334f},
    {"30-12.3", Kind::latitude, "10-00.0 N", "30-12.3 N", "3012N", 30.205f},
    {"12-30.0", Kind::latitude, "12-00.0 S", "12-30.0 S", "1230S", 12.5f},
    {"90-00.0 N", Kind::latitude, "", "90-00.0 N", "9000N", 90},
    {"30-59.9 N", Kind::latitude, "", "30-59.9 N", "3100N", 30.998333f},
    {"30-05.3 N", Kind::latitude, "", "30-05.3 N", "3005N", 30.088333f},
    {"145-30.0 W", Kind::longitude, "", "145-30.0 W", "14530W", 145.5f},
    {"7-05.5e", Kind::longitude, "", "  7-05.5 E", "00706E", 7.0916667f},
    {"180-00.0 W", Kind::longitude, "", "180-00.0 W", "18000W", 180},
    {"65", Kind::longitude, " 60-00.0 W", " 65-00.0 W", "06500W", 65},
    {"  30-12.3 N  ", Kind::latitude, "", "30-12.3 N", "3012N", 30.205f},
    {"30-12.3  ", Kind::latitude, "10-00.0 N", "30-12.3 N", "3012N", 30.205f},
    // A leading zero beyond the degree width is dropped.
    {"005-12N", Kind::latitude, "", "05-12.0 N", "0512N", 5.2f},
    // Refused.
    {"90-00.1 N", Kind::latitude, "", "", "", 0},
    {"91 N", Kind::latitude, "", "", "", 0},
    {"180-00.1 E", Kind::longitude, "", "", "", 0},
    {"30-5.3 N", Kind::latitude, "", "", "", 0},
    {"30-60.0 N", Kind::latitude, "", "", "", 0},
    {"-30-12.3 N", Kind::latitude, "", "", "", 0},
    {"N", Kind::latitude, "", "", "", 0},
    {"   ", Kind::latitude, "10-00.0 N", "", "", 0},
    {"30-12.3", Kind::latitude, "", "", "", 0},
    {"30-12.3", Kind::latitude, "???", "", "", 0},
    {"30-12.3 E", Kind::latitude, "", "", "", 0},
    {"3X-12.3 N", Kind::latitude, "", "", "", 0},
    {"30 12.3 N", Kind::latitude, "", "", "", 0},
    {"145-1A.0 W", Kind::longitude, "", "", "", 0},
    {"30-1.23 N", Kind::latitude, "", "", "", 0},
    {"30-.5 N", Kind::latitude, "", "", "", 0},
    {"130-12.3 N", Kind::latitude, "", "", "", 0}, // 9 characters before the letter
    {"1450-00.0 W", Kind::longitude, "", "", "", 0},
};

// The typed and expected texts of a failing row are its message, so a new row needs no name of its
// own.
TEST(ReadCoordinate, AcceptedAndRefusedForms) {
    for (const Form &f : forms) {
        auto c = read_coordinate(f.typed, f.kind, f.present);
        if (std::string(f.text).empty()) {
            EXPECT_FALSE(c) << f.typed << " gave " << (c ? c->text : "");
            continue;
        }
        // An assertion rather than an expectation, because the lines below read through c, which
        // holds nothing after a refusal.
        ASSERT_TRUE(c) << f.typed;
        EXPECT_EQ(c->text, f.text) << f.typed;
        EXPECT_EQ(c->compact, f.compact) << f.typed;
        // The expected hemisphere is the last character of the expected text, which spares the
        // table a column. Taking back() is valid here because rows with an empty text have already
        // left the loop.
        EXPECT_EQ(hemisphere_letter(c->hemi), std::string(1, std::string(f.text).back()))
            << f.typed;
        // Minutes divided by 60 are seldom exact in a float (5-03.5 is 5.0583334), so the
        // comparison allows for rounding.
        EXPECT_FLOAT_EQ(c->deg, f.deg) << f.typed;
    }
}

// Runs enter_position() on typed keys and keeps two results apart: whether the dialogue returned,
// and what it accepted.
class PositionEntry : public test::ProgramTest {
  protected:
    void SetUp() override { ProgramTest::SetUp(); }
    // Types the script with the dialogue starting on row 10; the outcome.
    bool enter(const std::string &script, bool edit = false, int edited = 0) {
        // The whole script is queued before the dialogue runs. If it is used up while a question
        // is still open, run() comes back with false and taken stays empty.
        keys.type(script);
        locate(10, 1);
        std::optional<EnteredPosition> taken;
        finished = run([&] { taken = enter_position(edit, edited); });
        // Only an accepted position is copied, so after an abandoned dialogue the member still
        // holds what the test put there.
        if (taken) position = *taken;
        return taken.has_value();
    }
    // False when the script ended with the dialogue still waiting. enter() returns false both then
    // and after an abandonment, so tests that expect no position look here to tell the two apart.
    bool finished = false;
    EnteredPosition position; // the position accepted last
};

TEST_F(PositionEntry, TwoPromptRowsAndTheTypedPosition) {
    EXPECT_TRUE(enter("30-12.3 N{CR}145-30.0 W{CR}"));
    EXPECT_TRUE(finished);
    // The rows show the stored texts, nothing of the templates' letters.
    EXPECT_EQ(trimmed_row(10), std::string(18, ' ') + "LATITUDE:  ? 30-12.3 N");
    // The longitude label starts one column further left than the latitude's, because its answer
    // is one character longer: the fields begin in columns 31 and 32 and both end in column 40.
    EXPECT_EQ(trimmed_row(11), std::string(17, ' ') + "LONGITUDE: ? 145-30.0 W");
    EXPECT_EQ(position.lat.text, "30-12.3 N");
    EXPECT_EQ(position.lat.hemi, Hemisphere::north);
    EXPECT_FLOAT_EQ(position.lat.deg, 30.205f);
    EXPECT_EQ(position.lat.compact, "3012N");
    EXPECT_EQ(position.lon.text, "145-30.0 W");
    EXPECT_EQ(position.lon.hemi, Hemisphere::west);
    EXPECT_FLOAT_EQ(position.lon.deg, 145.5f);
    EXPECT_EQ(position.lon.compact, "14530W");
    EXPECT_TRUE(position.typed);
    // An accepted position leaves key_text empty; an abandoned one leaves "A" there.
    EXPECT_EQ(console_state().key_text, "");
    // The dialogue leaves the cursor at the start of the row below its two rows, where the next
    // question can follow.
    EXPECT_EQ(cursor_row(), 12);
    EXPECT_EQ(cursor_col(), 1);
}

// A short coordinate is shown as stored: its degrees right-aligned to the width of
// the template ("DD" from column 32, "DDD" from column 31), so every text ends with
// its letter in column 40, where the template's "N/S" and "E/W" begin.
TEST_F(PositionEntry, ShortCoordinatesStandUnderTheirTemplate) {
    struct Case {
        const char *lat, *lon, *lat_row, *lon_row;
    } cases[] = {
        {"5-03.5 S", "10W", "LATITUDE:  ?  5-03.5 S", "LONGITUDE: ?  10-00.0 W"},
        {"45N", "7-05.5e", "LATITUDE:  ? 45-00.0 N", "LONGITUDE: ?   7-05.5 E"},
    };
    for (const Case &c : cases) {
        // Both cases use rows 10 and 11, so the first one's answers must be gone before the second
        // is checked.
        clear_screen();
        EXPECT_TRUE(enter(std::string(c.lat) + "{CR}" + c.lon + "{CR}")) << c.lon;
        EXPECT_EQ(trimmed_row(10), std::string(18, ' ') + c.lat_row) << c.lat;
        EXPECT_EQ(trimmed_row(11), std::string(17, ' ') + c.lon_row) << c.lon;
        // The row is cut after its last character, so a length of 40 shows that the letter stands
        // in column 40 and that nothing of the template is left behind it.
        EXPECT_EQ(trimmed_row(10).size(), 40u) << c.lat;
        EXPECT_EQ(trimmed_row(11).size(), 40u) << c.lon;
    }
}

// Both answers are typed without a letter and take it from the present position: 12-30.0 becomes
// south and 70 becomes east.
TEST_F(PositionEntry, PresentPositionGivesTheDefaultLetters) {
    present_position().lat_text = "12-00.0 S";
    present_position().lon_text = " 65-10.0 E";
    EXPECT_TRUE(enter("12-30.0{CR}70{CR}"));
    // Reads past the letter on purpose: the blanks show that the rest of the "N/S" template was
    // wiped.
    EXPECT_EQ(text_at(10, 40, 4), "S   ");
    EXPECT_EQ(text_at(11, 40, 3), "E  ");
    EXPECT_EQ(position.lat.text, "12-30.0 S");
    EXPECT_EQ(position.lon.text, " 70-00.0 E");
}

TEST_F(PositionEntry, RefusedLongitudeIsReadAgainInPlace) {
    // The A among the minutes makes the longitude unreadable. The script has no further keys, so
    // the screen is seen as it stands while the question waits again.
    enter("30-12.3 N{CR}145-1A.0 W{CR}");
    EXPECT_FALSE(finished); // waiting for the longitude again
    EXPECT_EQ(keys.beeps, 1);
    EXPECT_EQ(cursor_row(), 11);
    EXPECT_EQ(cursor_col(), 31);
    // The refused answer is wiped; the latitude stays accepted.
    expect_screen(R"(









                  LATITUDE:  ? 30-12.3 N
                 LONGITUDE: ?












                           Error........DDD-MM.T E/W

)");
}

TEST_F(PositionEntry, RefusedLatitudeThenAccepted) {
    // 90-00.1 is a tenth of a minute beyond the pole. The refusal repeats the latitude question
    // alone, so the next answer, 45N, is still a latitude.
    EXPECT_TRUE(enter("90-00.1 N{CR}45N{CR}10W{CR}"));
    EXPECT_TRUE(finished);
    EXPECT_EQ(keys.beeps, 1);
    EXPECT_EQ(position.lat.text, "45-00.0 N");
    EXPECT_EQ(position.lon.text, " 10-00.0 W");
    EXPECT_EQ(trimmed_row(10), std::string(18, ' ') + "LATITUDE:  ? 45-00.0 N");
    // The hint is cleared again once the position is accepted.
    EXPECT_EQ(trimmed_row(24), "");
}

TEST_F(PositionEntry, EmptyLatitudeAbandons) {
    // A marker that would be overwritten if the abandoned dialogue handed back a position.
    position.lat.text = "untouched";
    EXPECT_FALSE(enter("{CR}"));
    EXPECT_TRUE(finished);
    EXPECT_EQ(console_state().key_text, "A");
    EXPECT_EQ(position.lat.text, "untouched");
    EXPECT_FALSE(position.typed);
}

TEST_F(PositionEntry, EmptyLongitudeStartsAgainOnTheSameRows) {
    // The empty longitude drops the accepted 30N and goes back to the latitude question, so 31N is
    // the latitude that counts.
    EXPECT_TRUE(enter("30N{CR}{CR}31N{CR}40W{CR}"));
    EXPECT_TRUE(finished);
    EXPECT_EQ(position.lat.text, "31-00.0 N");
    EXPECT_EQ(position.lon.text, " 40-00.0 W");
    // Row 12 again, as after a single pass: the second round used rows 10 and 11 and did not move
    // down.
    EXPECT_EQ(cursor_row(), 12);
    EXPECT_EQ(trimmed_row(12), "");
}

// The script stops right after the empty longitude, to catch the moment between the two rounds:
// even the longitude prompt is gone, and the latitude waits in column 32.
TEST_F(PositionEntry, EmptyLongitudeBlanksItsRowFirst) {
    enter("30N{CR}{CR}");
    EXPECT_FALSE(finished);
    EXPECT_EQ(trimmed_row(11), "");
    EXPECT_EQ(cursor_row(), 10);
    EXPECT_EQ(cursor_col(), 32);
}

TEST_F(PositionEntry, EditKeepsTheStoredPosition) {
    // Waypoints 0 to 3. The edited one differs from the other three, so a position taken from the
    // wrong index would show. Negative longitudes are west: -1.25 is 1-15.0 W.
    test::VoyageBuilder().at(50, -1).at(50, -1).at(50, -1).at(50.5, -1.25).put();
    ASSERT_EQ(wp[3].lat_text + wp[3].lon_text, "50-30.0 N  1-15.0 W");
    // In edit mode Enter keeps the stored coordinate; without it, an empty latitude abandons the
    // dialogue.
    EXPECT_TRUE(enter("{CR}{CR}", true, 3));
    EXPECT_TRUE(finished);
    EXPECT_EQ(text_at(10, 32, 17), "50-30.0 N        ");
    EXPECT_EQ(text_at(11, 31, 18), "  1-15.0 W        ");
    EXPECT_EQ(position.lat.compact, "5030N");
    EXPECT_EQ(position.lon.text, "  1-15.0 W");
    EXPECT_FLOAT_EQ(position.lon.deg, 1.25f);
    EXPECT_FALSE(position.typed); // nothing typed, nothing to recompute
    EXPECT_EQ(cursor_row(), 12);
}

TEST_F(PositionEntry, EditWithANewLongitudeOnly) {
    wp[1].lat_text = "50-30.0 N";
    // The hemisphere is stored beside the text, so a waypoint set up by hand needs both.
    wp[1].lat_hemi = Hemisphere::north;
    EXPECT_TRUE(enter("{CR}2E{CR}", true, 1));
    EXPECT_EQ(position.lat.text, "50-30.0 N");
    EXPECT_EQ(position.lon.text, "  2-00.0 E");
    // One typed coordinate is enough to set typed, even though the latitude was kept.
    EXPECT_TRUE(position.typed);
}

} // namespace
