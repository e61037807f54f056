// Files of the real backend: a replaced file keeps its permissions, and one the
// user may not write is not replaced; a link at the temporary name is not followed.
#include "platform/os/os.h"
#include "platform/paths.h"
#include "tests/support/test_backend.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
constexpr auto written = platform::WriteResult::written;

class Files : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("voyalog-files-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    std::string path(const std::string &name) { return (dir_ / name).string(); }
    fs::path dir_;
};

fs::perms mode_of(const std::string &path) {
    return fs::status(path).permissions();
}

TEST_F(Files, ReplacedFileKeepsItsPermissions) {
    const std::string file = path("VOYALOG.PRM");
    std::ofstream(file) << "old";
    const auto mode = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;
    fs::permissions(file, mode);
    ASSERT_EQ(platform::os::write_file(file, "new"), written);
    EXPECT_EQ(platform::os::read_file(file), "new");
    EXPECT_EQ(mode_of(file), mode);
}

TEST_F(Files, ReadOnlyFileIsNotReplaced) {
    const std::string file = path("ROUTE1.DAT");
    std::ofstream(file) << "old";
    const auto read_only = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
    fs::permissions(file, read_only);
    EXPECT_EQ(platform::os::write_file(file, "new"), platform::WriteResult::failed);
    EXPECT_EQ(platform::os::read_file(file), "old");
    EXPECT_EQ(mode_of(file), read_only);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), {}), 1); // no temporary file left
}

TEST_F(Files, NewFileIsWritten) {
    const std::string file = path("NEW.DAT");
    ASSERT_EQ(platform::os::write_file(file, "text"), written);
    EXPECT_EQ(platform::os::read_file(file), "text");
}

// A left-over temporary name, even a link planted to another file, is replaced by
// the new temporary file; the file it leads to is never written.
TEST_F(Files, LinkAtTheTemporaryNameIsNotFollowed) {
    const std::string file = path("NOON.DAT"), other = path("OTHER");
    std::ofstream(other) << "kept";
    fs::create_symlink(other, file + ".tmp");
    ASSERT_EQ(platform::os::write_file(file, "message"), written);
    EXPECT_EQ(platform::os::read_file(file), "message");
    EXPECT_EQ(platform::os::read_file(other), "kept");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), {}), 2); // no temporary file left
}

TEST_F(Files, FilesAndFoldersAreListedApart) {
    fs::create_directories(path("MAIL/OUT"));
    fs::create_directory(path("ROUTE.DAT"));
    std::ofstream(path("COAST.DAT")) << "";
    std::ofstream(path("notes.dat")) << "";
    using Names = std::vector<std::string>;
    EXPECT_EQ(platform::os::list_files(dir_.string(), ".DAT"), (Names{"COAST.DAT", "notes.dat"}));
    EXPECT_EQ(platform::os::list_folders(dir_.string()), (Names{"MAIL", "ROUTE.DAT"}));
    EXPECT_EQ(platform::os::list_folders(path("NONE")), std::nullopt);
}

TEST(NameInListing, TheNameItselfElseTheFirstInOtherCase) {
    const std::vector<std::string> names = {"MAIL", "Mail", "mail", "out"};
    struct Case {
        const char *name, *found;
    } cases[] = {{"mail", "mail"}, {"mAIL", "MAIL"}, {"OUT", "out"}, {"IN", "IN"}, {"MAI", "MAI"}};
    for (const Case &c : cases)
        EXPECT_EQ(platform::name_in_listing(names, c.name), c.found) << c.name;
}

} // namespace

// A second writer while the lock is held is told the file is in use and changes
// nothing; a lock file that no program holds (its writer was killed) is taken over,
// and the killed writer's temporary file goes with it.
TEST_F(Files, WritersTakeTurnsAndAKilledWritersLockDoesNotBlock) {
    const std::string file = path("SHARED.DAT");
    std::ofstream(file) << "first";
    const int held = ::open((file + ".lock").c_str(), O_RDWR | O_CREAT, 0644);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    EXPECT_EQ(platform::os::write_file(file, "second"), platform::WriteResult::in_use);
    EXPECT_EQ(platform::os::read_file(file), "first");
    ::close(held); // as the system does for a killed program: the lock file stays
    std::ofstream(file + ".tmp.99999.0") << "half writ";
    ASSERT_EQ(platform::os::write_file(file, "second"), written);
    EXPECT_EQ(platform::os::read_file(file), "second");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), {}), 1); // no lock or temporary file
}

// Reading never waits on a FIFO or reads a device without end.
TEST_F(Files, OnlyRegularFilesAreRead) {
    ASSERT_EQ(::mkfifo(path("PIPE.DAT").c_str(), 0644), 0);
    EXPECT_EQ(platform::os::read_file(path("PIPE.DAT")), std::nullopt);
    EXPECT_EQ(platform::os::read_file("/dev/zero"), std::nullopt);
    fs::create_symlink("/dev/zero", path("ZERO.DAT"));
    EXPECT_EQ(platform::os::read_file(path("ZERO.DAT")), std::nullopt);
}

// Texts leave for the printer without control bytes other than line ends and
// form feeds; code page 437 characters from 0xA0 up (the degree sign) stay.
TEST(ControlBytes, PrinterGetsNoneButLineEndsAndFormFeeds) {
    test::TestBackend printer;
    ASSERT_TRUE(printer.print("A\x1b[2J\x1b]0;T\x07\f\b\x7f\x9b\tB \xf8\xc4\r\n\f"));
    EXPECT_EQ(printer.printed.at(0), std::string("A?[2J?]0;T?\f??? B \xf8\xc4\r\n\f"));
}
