// The voyage file format: writer, reader, damaged files, and the store round trip.
#include "tests/support/program_test.h"

#include "console/console.h"
#include "sailing/sailing.h"
#include "sailing/text_forms.h"
#include "screens/load_save.h"
#include "screens/voyage_compute.h"
#include "screens/voyage_reset.h"
#include "screens/waypoint_entry.h"
#include "setup/setup_record.h"
#include "update/updater.h"
#include "voyagefile/voyage_file.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <tuple>

namespace {

// Ties the fields into a tuple of references, so that two waypoints compare field by field. A
// field added to Waypoint must be added here too, or the round-trip tests will not notice its
// loss. The references to a temporary hold only to the end of the full expression, so use the
// result inside one EXPECT_EQ and do not keep it.
auto fields(const Waypoint &w) {
    return std::tie(w.label, w.lat_text, w.lat_hemi, w.lat_deg, w.lat_compact, w.lon_text,
                    w.lon_hemi, w.lon_deg, w.lon_compact, w.track_type, w.speed, w.fixed_time,
                    w.eta, w.course, w.course_text, w.speed_text, w.speed_tenths, w.leg_dist,
                    w.leg_dist_text, w.total_dist, w.total_dist_text);
}

// Works for the header as the overload above does for a waypoint, with the same need to add new
// fields.
auto fields(const VoyageHeader &h) {
    return std::tie(h.wp_count, h.dep_name, h.arr_name, h.initial_course_text, h.dep_month,
                    h.pr_index, h.prev_pr_index, h.pr_avg_speed, h.voyage_no, h.arr_zone, h.pr_date,
                    h.watch_officer, h.pr_distance, h.pr_speed_required, h.pr_total_avg_speed,
                    h.pr_steaming_time, h.pr_total_steaming_time, h.arr_local_text,
                    h.pr_course_text, h.req_speed_tenths, h.pr_speed_tenths);
}

// Binary mode keeps each CR LF as two bytes, which the byte comparison of the samples relies on. A
// file that cannot be opened gives an empty text.
std::string file_text(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A voyage of 0 waypoints as its file holds it, item by item.
const std::string one_point_file =
    "0,\"LE HAVRE\",\"\",\"\",\"12\",0,0,0,\"V.12\",\"\",\"\",\"\",0,0,0,12.5,.5,\"\",\"\",\"\","
    "\"\"\r\n"
    "\"49-29.0 N\",\"  0-06.5 E\",\"N\",\"E\",\"4929N\",\"00007E\",\"RL\",\"\",0\r\n"
    "\"221200\",\"221200\",\"\",14.5,0,0,\"\",\"\",\"145\",\"PILOT STATION\",49.48333,"
    ".1083333\r\n"
    "\"\",\"BA 2675\",\"\"\r\n";

// Holds the same voyage as one_point_file, in values; change the two together. What is not set
// here keeps its default and appears in the file as an empty text or a 0.
VoyageData one_point_voyage() {
    VoyageData data;
    data.header.dep_name = "LE HAVRE";
    data.header.dep_month = "12";
    data.header.voyage_no = "V.12";
    data.header.pr_steaming_time = 12.5f;
    data.header.pr_total_steaming_time = 0.5f;
    Waypoint w;
    w.lat_text = "49-29.0 N";
    w.lon_text = "  0-06.5 E";
    w.lat_hemi = Hemisphere::north;
    w.lon_hemi = Hemisphere::east;
    w.lat_compact = "4929N";
    w.lon_compact = "00007E";
    w.track_type = TrackType::rhumb_line;
    w.eta = w.fixed_time = "221200";
    w.speed = 14.5f;
    w.speed_tenths = "145";
    w.label = "PILOT STATION";
    // The degrees follow from the position texts: 49 + 29/60 and 6.5/60, in the seven digits the
    // file gives them.
    w.lat_deg = 49.48333f;
    w.lon_deg = 0.1083333f;
    data.points = {w};
    data.notes = {"", "BA 2675", ""};
    return data;
}

// A voyage takes one record for the header, two for each point and one for the chart notes, so a
// lone departure point gives four. Writer and reader are each checked against the same fixed text,
// so an error made alike in both cannot hide.
TEST(VoyageFile, VoyageWithOnlyADeparturePointHasFourRecords) {
    EXPECT_EQ(format_voyage(one_point_voyage()), one_point_file);
    auto read = parse_voyage(one_point_file);
    ASSERT_TRUE(read);
    ASSERT_EQ(read->points.size(), 1u);
    EXPECT_EQ(fields(read->header), fields(one_point_voyage().header));
    EXPECT_EQ(fields(read->points[0]), fields(one_point_voyage().points[0]));
    EXPECT_EQ(read->notes, one_point_voyage().notes);
}

// A track type the program never writes (a hand-edited file's, lower case or
// a blank included) is read as none: the leg is sailed as before (rhumb-line
// distance, great-circle course), and the list, the messages and the file show
// the empty text of none.
TEST(VoyageFile, AnOddTrackTypeIsReadAsNone) {
    for (const char *odd : {"XX", "rl", "RL ", "C", ""}) {
        std::string text = one_point_file;
        // Replaces the four characters of the quoted RL, whose only place in the file is the track
        // type of the point.
        text.replace(text.find("\"RL\""), 4, "\"" + std::string(odd) + "\"");
        auto read = parse_voyage(text);
        ASSERT_TRUE(read) << odd;
        EXPECT_EQ(read->points[0].track_type, TrackType::none) << odd;
        // Whatever odd text was read, the file written from it has the empty text there, and all
        // else is unchanged.
        std::string written = one_point_file;
        written.replace(written.find("\"RL\""), 4, "\"\"");
        EXPECT_EQ(format_voyage(*read), written) << odd;
    }
    // The four types survive the way to text and back, none included, through its empty text.
    for (TrackType type :
         {TrackType::none, TrackType::rhumb_line, TrackType::great_circle, TrackType::coastal})
        EXPECT_EQ(track_of(track_text(type)), type);
}

// A hemisphere letter the program never writes is read as other and written as
// the empty letter; one of the four letters stays as it was, in either item.
TEST(VoyageFile, AnOddHemisphereLetterIsReadAsOther) {
    const std::string letters = "\"N\",\"E\",";
    // Each case replaces the latitude and longitude letters together. Lower case or a leading
    // blank is enough to make a letter other, while E in the latitude's place is kept: the reader
    // does not match a letter to its item.
    struct Case {
        const char *read, *written;
        Hemisphere lat, lon;
    } cases[] = {{"\"X\",\"e\",", "\"\",\"\",", Hemisphere::other, Hemisphere::other},
                 {"\"E\",\"N\",", "\"E\",\"N\",", Hemisphere::east, Hemisphere::north},
                 {"\" N\",\"\",", "\"\",\"\",", Hemisphere::other, Hemisphere::other}};
    for (const Case &c : cases) {
        std::string text = one_point_file;
        text.replace(text.find(letters), letters.size(), c.read);
        auto read = parse_voyage(text);
        ASSERT_TRUE(read) << c.read;
        EXPECT_EQ(read->points[0].lat_hemi, c.lat) << c.read;
        EXPECT_EQ(read->points[0].lon_hemi, c.lon) << c.read;
        std::string written = one_point_file;
        written.replace(written.find(letters), letters.size(), c.written);
        EXPECT_EQ(format_voyage(*read), written) << c.read;
    }
}

TEST(VoyageFile, ItemsAreReadRegardlessOfLineBreaksQuotesAndBlanks) {
    // The reader counts items, not lines. A line break after a comma adds no empty item, so BREST
    // is still the arrival name, and CR LF, LF and blank lines may be mixed. Quotes are optional
    // unless the text has a comma in it. Blanks before an item are skipped, but those inside
    // quotes belong to the text, as in the two distance texts of BREST.
    const std::string text = "1,\"FALMOUTH, UK\",\n"
                             "\"BREST\",\"\",\"11\",0,0,0,\"\",\"\",\"\",\"\",0,0,0,0,0,\"\",\"\","
                             "\"\",\"\"\r\n"
                             "\"50-08.0 N\",\"  5-03.0 W\",\r\n\r\n"
                             "\"N\",\"W\",\"5008N\",\"00503W\",\"RL\",\"197.6\",197.6\n"
                             "\"\",\"\",\"12.0\",12,0,0,\"\",\"\",\"120\",\"FALMOUTH, PILOT\","
                             "50.13333,5.05\r\n"
                             "  \"48-22.0 N\",  \"  4-30.0 W\",N,W,\"4822N\",\"00430W\",\"\",\"\","
                             "0,\"\",\"\",\"\",0,\r\n"
                             "110.5,\n"
                             "   110.5,\"   110.5\",\r\n"
                             "\"  110.5\",\"000\",BREST ROADS,48.36667,4.5\r\n"
                             "\"NOTE ONE, WITH COMMA\",NOTE TWO,\"\"\r\n"
                             "items after the chart notes are not read\r\n";
    auto read = parse_voyage(text);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->header.wp_count, 1);
    EXPECT_EQ(read->header.dep_name, "FALMOUTH, UK");
    EXPECT_EQ(read->header.arr_name, "BREST");
    EXPECT_EQ(read->header.dep_month, "11");
    ASSERT_EQ(read->points.size(), 2u);
    const Waypoint &falmouth = read->points[0], &brest = read->points[1];
    EXPECT_EQ(falmouth.course_text, "197.6");
    EXPECT_FLOAT_EQ(falmouth.course, 197.6f);
    EXPECT_EQ(falmouth.label, "FALMOUTH, PILOT");
    EXPECT_FLOAT_EQ(falmouth.speed, 12);
    // The degrees carry no sign; west is known only from the hemisphere letter.
    EXPECT_FLOAT_EQ(falmouth.lon_deg, 5.05f);
    EXPECT_EQ(brest.lat_text, "48-22.0 N");
    EXPECT_EQ(brest.lon_text, "  4-30.0 W");
    EXPECT_EQ(brest.lat_hemi, Hemisphere::north);
    EXPECT_FLOAT_EQ(brest.leg_dist, 110.5f);
    EXPECT_FLOAT_EQ(brest.total_dist, 110.5f);
    EXPECT_EQ(brest.leg_dist_text, "   110.5");
    EXPECT_EQ(brest.total_dist_text, "  110.5");
    EXPECT_EQ(brest.label, "BREST ROADS");
    EXPECT_EQ(read->notes[0], "NOTE ONE, WITH COMMA");
    EXPECT_EQ(read->notes[1], "NOTE TWO");
    // The text after the third note is ignored, so the last note stays empty.
    EXPECT_EQ(read->notes[2], "");
}

TEST(VoyageFile, TextsAreWrittenWithoutDoubleQuotesAndNumbersBare) {
    VoyageData data = one_point_voyage();
    // A double quote inside a text would end the item early when read, so the writer puts a single
    // quote in its place.
    data.points[0].label = "\"X\" BUOY";
    data.notes[0] = "SAY \"HI\"";
    data.points[0].speed = 0.5f;
    data.points[0].leg_dist = 3;
    std::string text = format_voyage(data);
    EXPECT_NE(text.find("\"'X' BUOY\""), std::string::npos);
    EXPECT_NE(text.find("\"SAY 'HI'\""), std::string::npos);
    // In order these are the empty speed text, speed 0.5, leg distance 3 and total distance 0. A
    // fraction has no leading zero and a whole number no decimal point.
    EXPECT_NE(text.find(",\"\",.5,3,0,"), std::string::npos);
}

TEST(VoyageFile, ComputedSinglesKeepTheirFileTextWhenReadAndWrittenAgain) {
    VoyageData data = one_point_voyage();
    const float values[] = {1234.5678f, 1.0f / 3, 359.99997f, 7.0916f, 0.1f, 5519.9f, 1e-5f};
    for (float value : values) {
        data.points[0].total_dist = value;
        data.header.pr_avg_speed = value;
        std::string once = format_voyage(data);
        auto read = parse_voyage(once);
        ASSERT_TRUE(read) << value;
        // The file's text rounds a single, so the number read back may differ in its last bits.
        // What must hold is that writing it again gives the same text, or a voyage would drift
        // with each load and save.
        EXPECT_EQ(format_voyage(*read), once) << value;
        // The allowed difference grows with the value: about 0.0012 for 1234.5678, but only 1e-11
        // for 1e-5.
        EXPECT_NEAR(read->points[0].total_dist, value, std::abs(value) * 1e-6f) << value;
    }
}

TEST(VoyageFile, DamagedFilesAreRefused) {
    // one_point_file with its first item replaced.
    auto with_count = [](const std::string &count) {
        // Keeps everything from the first comma on, so the file stays whole apart from its count.
        // With a count of 1 the items for a second waypoint are then missing.
        return count + one_point_file.substr(one_point_file.find(','));
    };
    std::string huge_number = one_point_file;
    // A 1 with 60 zeros lies far beyond the largest single, about 3.4E+38.
    huge_number.replace(huge_number.find("12.5"), 4, "1" + std::string(60, '0'));
    std::string bad_report = one_point_file;
    // The first run of three zeros follows the departure month: report index, previous report
    // index and average speed. The voyage has only point 0, so an index of 1 already lies beyond
    // its arrival, and 61 beyond any voyage.
    bad_report.replace(bad_report.find(",0,0,0,"), 7, ",0,61,0,");
    std::string report_after_arrival = one_point_file;
    report_after_arrival.replace(report_after_arrival.find(",0,0,0,"), 7, ",1,0,0,");
    std::string previous_after_arrival = one_point_file;
    previous_after_arrival.replace(previous_after_arrival.find(",0,0,0,"), 7, ",0,1,0,");
    // Puts other degrees in the point's last two items. The longitude of 3E+38 still fits a
    // single, so it is the range check and not the overflow check that must refuse it.
    auto with_degrees = [](const std::string &lat, const std::string &lon) {
        std::string text = one_point_file;
        text.replace(text.find("49.48333"), 8, lat);
        text.replace(text.find(".1083333"), 8, lon);
        return text;
    };
    // Each text has one fault, named by its first member, which a failure prints. The garbage is
    // given its length of 7 because it contains a zero byte, at which a plain literal would end.
    // Text after the chart notes is otherwise ignored, so the last case can be refused only for
    // its size.
    const std::pair<std::string, std::string> cases[] = {
        {"empty file", ""},
        {"longitude 3E+38", with_degrees("49.48333", "3" + std::string(38, '0'))},
        {"longitude -180.1", with_degrees("49.48333", "-180.1")},
        {"latitude 90.01", with_degrees("90.01", ".1083333")},
        {"header only", one_point_file.substr(0, one_point_file.find('\n') + 1)},
        {"a chart note short", one_point_file.substr(0, one_point_file.rfind(",\"\""))},
        {"count 61", with_count("61")},
        {"count -1", with_count("-1")},
        {"count not whole", with_count("0.5")},
        {"report index 61", bad_report},
        {"report beyond the arrival point", report_after_arrival},
        {"previous report beyond the arrival point", previous_after_arrival},
        {"number beyond single", huge_number},
        {"unterminated quote", one_point_file.substr(0, one_point_file.rfind('"'))},
        {"binary garbage", std::string("\x01\xff\xfe\0\x7f,\x80", 7)},
        {"second waypoint missing", with_count("1")},
        {"10 MB of commas", std::string(10 << 20, ',')},
        {"10 MB after a good voyage", one_point_file + std::string(10 << 20, 'x')},
    };
    for (const auto &[what, text] : cases) EXPECT_FALSE(parse_voyage(text)) << what;
    // The limits themselves are allowed: 90 and -180 pass, where 90.01 and -180.1 above are
    // refused.
    EXPECT_TRUE(parse_voyage(with_degrees("90", "-180"))) << "the poles and the date line";
}

// Only a file as the writers leave it counts as a voyage file that a message
// must not replace (the samples, of both formats, are checked below); a long AMVER
// message also reads as a voyage of one point.
TEST(VoyageFile, VoyageFilesAreToldFromMessages) {
    std::string sail_plan = "AMVER/SP//\r\nA/EXAMPLE SHIP/ZZZZ9//\r\n";
    // Without commas or quotes each line is one item. A voyage of one point takes 21 + 9 + 12 + 3
    // = 45 items, and the message has 2 + 50 = 52 lines, enough to be read as one.
    for (int k = 0; k < 50; ++k) sail_plan += "L/RL/145/4100N/06800W/061830Z//\r\n";
    ASSERT_TRUE(parse_voyage(sail_plan));
    std::string bare = one_point_file;
    // No text in this voyage has a comma, so the items stay apart without their quotes and the
    // file can still be read.
    bare.erase(std::remove(bare.begin(), bare.end(), '"'), bare.end());
    // The count is a number, and the writers leave numbers bare, so quotes around it show that no
    // writer made the file.
    std::string quoted_count = "\"0\"" + one_point_file.substr(1);
    const std::pair<std::string, bool> cases[] = {
        {one_point_file, true},
        {one_point_file + "anything after the chart notes", true},
        {sail_plan, false},
        {"123456,\r\n654321+\r\n" + sail_plan, false},
        {bare, false}, // read as a voyage, but written by no writer
        {quoted_count, false},
        {one_point_file.substr(0, one_point_file.rfind(",\"\"")), false},
        {"", false},
    };
    for (const auto &[text, voyage_file] : cases)
        EXPECT_EQ(is_voyage_file_text(text), voyage_file) << text.substr(0, 40);
}

TEST(VoyageFile, UpperCasedNamesLoseATrailingDat) {
    // Only one ending goes: AB.DAT.DAT becomes AB.DAT, and .dat alone leaves an empty name.
    // Letters outside ASCII keep their case, and a long name is not cut to eight characters here.
    const std::pair<std::string, std::string> cases[] = {
        {"abc.dat", "ABC"},           {"route1", "ROUTE1"}, {"AB.DAT.DAT", "AB.DAT"},
        {"abcdefghij", "ABCDEFGHIJ"}, {".dat", ""},         {"ä-x.Dat", "ä-X"},
    };
    for (const auto &[typed, name] : cases) EXPECT_EQ(file_name_answer(typed), name) << typed;
}

// A listing longer than the screen leaves the screen as if every row had been
// printed and scrolled: its last 23 rows, row 24 blank, the cursor there. Each
// length is printed from row 1 and from row 9 over a screen already written on.
TEST(VoyageFile, LongListingsEndAsIfEveryRowHadScrolledBy) {
    // Five names make a row, so 115 names fill 23 rows and 116 begin a 24th, while 120 fill 24 and
    // 121 begin a 25th. These are the lengths around which a listing from row 1 starts to scroll.
    for (int count : {0, 7, 115, 116, 120, 121, 500, 1003}) {
        std::vector<std::string> names;
        for (int i = 0; i < count; ++i) names.push_back("F" + std::to_string(i) + ".DAT");
        for (int start : {1, 9}) {
            clear_screen();
            print_at(20, 3, "OLD TEXT");
            locate(start, 1);
            for (size_t i = 0; i < names.size(); i += 5) {
                std::string row;
                // Each name is padded to 16 columns. The subtraction is unsigned, so a name longer
                // than 16 characters would ask for an enormous string.
                for (size_t k = i; k < std::min(i + 5, names.size()); ++k)
                    row += names[k] + std::string(16 - names[k].size(), ' ');
                print_line(row.substr(0, row.find_last_not_of(' ') + 1));
            }
            // The screen and cursor that printing row by row leaves are the reference. They must
            // be taken before the screen is cleared and print_file_names starts from the same
            // state.
            const platform::Cells every_row = screen_cells();
            const int row = cursor_row(), col = cursor_col();
            clear_screen();
            print_at(20, 3, "OLD TEXT");
            locate(start, 1);
            print_file_names(names);
            EXPECT_TRUE(screen_cells() == every_row) << count << " names from row " << start;
            EXPECT_EQ(cursor_row(), row);
            EXPECT_EQ(cursor_col(), col);
        }
    }
}

// The names voyalog saves under and voyroute imports as: what a listing, a load and
// a delete can name again, inside the waypoint folder.
TEST(VoyageFile, VoyageNames) {
    // A name has at most eight characters and may hold a blank or a full stop inside. AB.DAT
    // counts as a name, because typing AB.DAT.DAT gives it to a load.
    for (const char *name : {"ROUTE1", "ABCDEFGH", "NEW FILW", "AB.DAT", "A-B_(1)!", "'Q'", "A"})
        EXPECT_TRUE(is_voyage_name(name)) << name;
    // Refused are nine characters, wildcards, blanks at either end, commas and double quotes, a
    // leading or doubled full stop, path and drive signs, bytes outside ASCII and control bytes.
    for (const char *name : {"",
                             "ABCDEFGHI",
                             "*",
                             "A?B",
                             " AB",
                             "AB ",
                             "   ",
                             "A,B",
                             "\"Q\"",
                             "..",
                             ".",
                             ".HIDDEN",
                             "A..B",
                             "A/B",
                             "A\\B",
                             "C:X",
                             "\xc3\x84\xc3\x96",
                             "\x8e\x99",
                             "A\x1b[2J",
                             "A\x7f",
                             "A\tB"})
        EXPECT_FALSE(is_voyage_name(name)) << name;
}

// Every input kept from fuzzing, and the seeds, read without fault by both readers.
TEST(VoyageFile, FuzzInputsAreReadWithoutFault) {
    int inputs = 0;
    for (const char *dir : {"/tests/fuzz/corpus", "/tests/fuzz/regressions"}) {
        std::filesystem::path folder = std::string(VOYALOG_SOURCE_DIR) + dir;
        // Either folder may be absent; the count at the end fails the test if neither gave an
        // input, which would otherwise pass without reading anything.
        if (!std::filesystem::exists(folder)) continue;
        for (const auto &file : std::filesystem::directory_iterator(folder)) {
            std::string text = file_text(file.path());
            if (auto data = parse_voyage(text)) {
                // Whatever the reader accepts, the writer must turn into a file that the reader
                // accepts again.
                EXPECT_TRUE(parse_voyage(format_voyage(*data))) << file.path();
            }
            // The result is ignored on purpose: these texts need not be set-up files, and only
            // reading them to the end matters.
            parse_setup(text);
            ++inputs;
        }
    }
    EXPECT_GT(inputs, 0);
}

// The sample voyages are in the exact format: read and written again they give the
// same bytes, and none is of the old format except OLDVOY.
TEST(VoyageFile, SampleVoyagesAreInTheFileFormat) {
    std::filesystem::path folder = std::string(VOYALOG_SOURCE_DIR) + "/sample/C";
    int samples = 0;
    for (const auto &file : std::filesystem::directory_iterator(folder)) {
        if (file.path().extension() != ".DAT") continue;
        std::string text = file_text(file.path());
        auto data = parse_voyage(text);
        ASSERT_TRUE(data) << file.path();
        bool old = file.path().filename() == "OLDVOY.DAT";
        // OLDVOY must be recognised as old and still count as a voyage file, but its bytes are not
        // compared below.
        EXPECT_EQ(is_old_format(*data), old) << file.path();
        EXPECT_TRUE(is_voyage_file_text(text)) << file.path();
        if (!old) {
            EXPECT_EQ(format_voyage(*data), text) << file.path();
        }
        ++samples;
    }
    // Guards against a wrong or emptied folder, with which the loop would check next to nothing.
    EXPECT_GE(samples, 4);
}

class SampleVoyages : public test::ProgramTest {};

// The derived fields the sample voyages carry are those the leg computation gives,
// so a recomputation after the first edit changes nothing but what was edited.
TEST_F(SampleVoyages, HoldWhatTheLegComputationGives) {
    std::filesystem::path folder = std::string(VOYALOG_SOURCE_DIR) + "/sample/C";
    for (const auto &file : std::filesystem::directory_iterator(folder)) {
        if (file.path().extension() != ".DAT") continue;
        auto data = parse_voyage(file_text(file.path()));
        ASSERT_TRUE(data) << file.path();
        // The full stops of OLDVOY become empty texts first. Both sides of the comparison below
        // come from this converted voyage, so only a field that the computation changes can make
        // them differ.
        convert_old_texts(*data);
        put_voyage_in_memory(*data);
        EXPECT_TRUE(run([] { compute_voyage(); }));
        // Comparing the file texts covers every item at once, to the digits the file keeps.
        EXPECT_EQ(format_voyage(voyage_in_memory()), format_voyage(*data)) << file.path();
    }
}

class VoyageStore : public test::ProgramTest {
  protected:
    void SetUp() override {
        ProgramTest::SetUp();
        use_sample_setup();
        std::filesystem::create_directory("C");
    }
};

// The single nearest to x rounded to hundredths, as typed values are held.
float hundredths(double x) {
    // Rounds in double and narrows to single last, so that a product such as 7 * 1.05, which may
    // miss its hundredth by a trace, still gives the single nearest to it.
    return static_cast<float>(std::round(x * 100) / 100);
}

// Waypoint i of a 61-waypoint crossing, with every field set.
Waypoint crossing_point(int i) {
    Waypoint w;
    // Runs from 49.5 N 5 W at i = 0 to 31.5 N 68 W at i = 60, all within the ranges the reader
    // accepts.
    float lat = hundredths(49.5 - i * 0.3), lon = hundredths(5.0 + i * 1.05);
    w.label = i == 0 ? "BISHOP ROCK, UK" : "WP " + std::to_string(i);
    w.lat_deg = lat;
    w.lat_hemi = Hemisphere::north;
    w.lat_text = format_position(lat, 2) + " N";
    w.lat_compact = format_compact(lat, 2, "N");
    w.lon_deg = lon;
    w.lon_hemi = Hemisphere::west;
    w.lon_text = format_position(lon, 3) + " W";
    w.lon_compact = format_compact(lon, 3, "W");
    // The types take turns: great circle at 0, rhumb line at 1, coastal at 2, great circle again
    // at 3.
    w.track_type = i % 3 == 0   ? TrackType::great_circle
                   : i % 3 == 1 ? TrackType::rhumb_line
                                : TrackType::coastal;
    w.speed = 14.5f;
    w.fixed_time = i == 0 ? "221200" : i == 30 ? "250600" : "";
    // Starts at 22 days and 12 hours, or 540 hours, in step with the fixed time 221200, and adds
    // 4.5 hours a waypoint. The last point comes to 810, past the 744 hours of 31 days.
    w.eta = hours_to_ddhhmm(22 * 24 + 12 + i * 4.5f, 744);
    w.course = 260 + i * 0.5f;
    w.course_text = tenths_text(w.course, 3, '0');
    w.speed_text = i == 60 ? "" : tenths_text(w.speed, 2, ' ');
    w.speed_tenths = "145";
    w.leg_dist = i == 0 ? 0 : 61.5f + i;
    w.leg_dist_text = i == 0 ? "" : tenths_text(w.leg_dist, 6, ' ');
    // The sum of the legs so far: at i = 2 they are 62.5 and 63.5, and 61.5 * 2 + 2 * 3 / 2 gives
    // the same 126.
    w.total_dist = i == 0 ? 0 : 61.5f * i + i * (i + 1) / 2.0f;
    w.total_dist_text = i == 0 ? "" : tenths_text(w.total_dist, 5, ' ');
    return w;
}

// Goes with the points above: 60 is the largest count the reader takes, and both report indexes
// lie within it.
VoyageHeader crossing_header() {
    VoyageHeader h;
    h.wp_count = 60;
    h.dep_name = "BISHOP ROCK";
    h.arr_name = "AMBROSE, NEW YORK";
    h.initial_course_text = "260";
    h.dep_month = "12";
    h.pr_index = 12;
    h.prev_pr_index = 6;
    h.pr_avg_speed = 14.2f;
    h.voyage_no = "1226W";
    h.arr_zone = "+5";
    h.pr_date = "12-24-26";
    h.watch_officer = "J. SMITH";
    h.pr_distance = 341.5f;
    h.pr_speed_required = 14.61f;
    h.pr_total_avg_speed = 14.35f;
    h.pr_steaming_time = 24;
    h.pr_total_steaming_time = 52.5f;
    h.arr_local_text = "27 0130 LT";
    h.pr_course_text = "262";
    h.req_speed_tenths = "146";
    h.pr_speed_tenths = "142";
    return h;
}

TEST_F(VoyageStore, FullVoyageWrittenAndLoadedGivesTheSameStore) {
    voyage = crossing_header();
    for (int i = 0; i <= 60; ++i) wp[i] = crossing_point(i);
    chart_notes = {"BA 2649, 2565", "BA 2492 \"NEW YORK\"", ""};
    ASSERT_EQ(write_voyage_text("CROSSING", format_voyage(voyage_in_memory())),
              platform::WriteResult::written);
    std::string text = read("C/CROSSING.DAT");
    // Two records for each of the 61 points, one for the header and one for the notes make 124
    // lines.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 2 * 60 + 4);

    // The store is emptied and given a wrong count, so the values checked below can only have come
    // from the file.
    voyage = {};
    voyage.wp_count = 3;
    wp = {};
    // The voyage ends at slot 60. A load must leave the slot after it alone, which this label
    // shows.
    wp[61].label = "SLOT 61";
    chart_notes = {};
    // The outer check is that the load finished without waiting for a key, the inner one that it
    // succeeded.
    ASSERT_TRUE(run([] { EXPECT_TRUE(load_voyage_file("CROSSING")); }));
    EXPECT_EQ(fields(voyage), fields(crossing_header()));
    for (int i = 0; i <= 60; ++i) EXPECT_EQ(fields(wp[i]), fields(crossing_point(i))) << i;
    EXPECT_EQ(wp[61].label, "SLOT 61");
    // The double quotes of the note were turned into single ones when it was written, so this text
    // does not come back as it was.
    EXPECT_EQ(chart_notes[1], "BA 2492 'NEW YORK'");
    EXPECT_EQ(working_file, "CROSSING");
    EXPECT_EQ(load_state().file_loaded, 1);
}

TEST_F(VoyageStore, ResetClearsTheCountsAndScratchButKeepsTheVoyageTexts) {
    voyage = crossing_header();
    wp[3].label = "KEPT";
    chart_notes[0] = "KEPT";
    working_file = "CROSSING";
    // Any value but zero will do; the reset has to bring all three back to 0.
    plan_state().slowdown_first = plan_state().first_rpm_leg = auto_track_state().auto_track = 4;
    console_state().key_text = "Y";
    menu_state().menu_mode = "E";
    entry().wp_index = 7;
    entry().current_entry.entry_time = "231200";
    entry().current_entry.entry_dist_text = "12.5";
    entry().current_entry.lat_compact = "4929N";
    entry().current_entry.lon_compact = "00007E";
    entry().current_entry.entry_label = "KEPT";
    reset_voyage_state();
    EXPECT_EQ(voyage.wp_count, 0);
    EXPECT_EQ(voyage.pr_index, 0);
    EXPECT_EQ(voyage.prev_pr_index, 0);
    // The required speed's text is cleared, while the other speed text, checked below, is kept.
    // The reset therefore cannot simply assign an empty header.
    EXPECT_EQ(voyage.req_speed_tenths, "");
    EXPECT_EQ(plan_state().slowdown_first + plan_state().first_rpm_leg +
                  auto_track_state().auto_track,
              0);
    // Joined texts are empty only if each one is, so a single comparison covers them.
    EXPECT_EQ(console_state().key_text + menu_state().menu_mode, "");
    EXPECT_EQ(entry().wp_index, 0);
    EXPECT_EQ(entry().current_entry.entry_time + entry().current_entry.entry_dist_text +
                  entry().current_entry.lat_compact + entry().current_entry.lon_compact,
              "");
    // The label is the one field set in this entry that survives, so clearing the whole entry at
    // once would break this rule.
    EXPECT_EQ(entry().current_entry.entry_label, "KEPT");
    EXPECT_EQ(voyage.dep_name, "BISHOP ROCK");
    EXPECT_EQ(voyage.pr_speed_tenths, "142");
    EXPECT_EQ(wp[3].label, "KEPT");
    EXPECT_EQ(chart_notes[0], "KEPT");
    EXPECT_EQ(working_file, "CROSSING");
}

} // namespace

// Control bytes in a hand-made or damaged file's names and labels are replaced as
// it is read, so none reaches a screen, the printer or a message; a file full of
// them is damaged. Code page 437 characters from 0xA0 up stay.
TEST(VoyageFile, ControlBytesOfTextsAreReplacedWhenRead) {
    std::string text = one_point_file;
    const std::string dep = "\"" + one_point_voyage().header.dep_name + "\"";
    // Four bytes here must go: 1B, 0C, 9B and 07. The F8 is above A0 and stays.
    text.replace(text.find(dep), dep.size(), "\"A\x1b[5m\x0c\x9b\x07\xf8Z\"");
    auto read = parse_voyage(text);
    ASSERT_TRUE(read);
    // Each replaced byte becomes one question mark, so the text keeps its length, and the
    // printable rest of an escape sequence remains.
    EXPECT_EQ(read->header.dep_name, "A?[5m???\xf8Z");
    // Sixty more control bytes in the same name turn a file that was just accepted into a damaged
    // one.
    EXPECT_FALSE(parse_voyage(text.replace(text.find("A\x1b"), 0, std::string(60, '\x1b'))));
    // The set-up reader follows the same rule, shown here on the company name, its first item.
    auto setup = parse_setup(std::string("\"CO\x1b[2J\",") + "\"S\",\"C\",\"\",\"C\",\"C:\",0,"
                                                             "\"\",\"\",\"\",\"\",0,0\r\n\"\"\r\n"
                                                             "\"\",\"\"\r\n");
    ASSERT_TRUE(setup);
    EXPECT_EQ(setup->company_name, "CO?[2J");
}
