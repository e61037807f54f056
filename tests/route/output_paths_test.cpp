// Every writer of the three programs against every kind of thing at its output
// path: only a regular file (or the one a link names, the link kept) is ever
// replaced, voyroute keeps anything at all without --force, and a folder, FIFO,
// device, socket, dangling link or link to a folder is left exactly as it was.
#include "reports/message_output.h"
#include "route/route_command.h"
#include "screens/load_save.h"
#include "setup/setup_record.h"
#include "tests/support/program_test.h"
#include "update/updater.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

enum class Kind {
    regular,
    read_only,
    folder,
    fifo,
    device,
    socket,
    link_to_file,
    dangling_link,
    link_to_folder
};

const char *kind_name(Kind kind) {
    static const char *names[] = {"regular file",   "0444 file",     "folder",
                                  "FIFO",           "char device",   "socket",
                                  "link to a file", "dangling link", "link to a folder"};
    return names[static_cast<int>(kind)];
}

// What is at a path: its kind, and for a regular file (or the one a link names) its
// content.
std::string what_is_at(const std::string &path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) return "nothing";
    std::string kind =
        S_ISLNK(st.st_mode) ? "link to " + fs::read_symlink(path).string() + ": " : "";
    if (::stat(path.c_str(), &st) != 0) return kind + "nothing";
    if (S_ISDIR(st.st_mode)) return kind + "folder";
    if (S_ISFIFO(st.st_mode)) return kind + "FIFO";
    if (S_ISCHR(st.st_mode)) return kind + "char device";
    if (S_ISSOCK(st.st_mode)) return kind + "socket";
    std::ostringstream text;
    text << std::ifstream(path, std::ios::binary).rdbuf();
    return kind + "file " + std::to_string(st.st_mode & 0777) + " " + text.str();
}

// Makes a thing of kind at path; false where the system does not permit it (a
// device made by a user without the right).
bool make(Kind kind, const std::string &path, const std::string &old_text) {
    const std::string real = "REAL-FILE", folder = "REAL-FOLDER";
    auto file = [&](const std::string &at) { std::ofstream(at, std::ios::binary) << old_text; };
    switch (kind) {
    case Kind::regular: file(path); return true;
    case Kind::read_only: file(path); return ::chmod(path.c_str(), 0444) == 0;
    case Kind::folder: return fs::create_directory(path);
    case Kind::fifo: return ::mkfifo(path.c_str(), 0644) == 0;
    case Kind::device: return ::mknod(path.c_str(), S_IFCHR | 0666, ::makedev(1, 3)) == 0;
    case Kind::socket: {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        path.copy(address.sun_path, sizeof address.sun_path - 1);
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        const bool bound = ::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0;
        ::close(fd);
        return bound;
    }
    case Kind::link_to_file:
        file(real);
        fs::create_symlink(fs::absolute(real), path);
        return true;
    case Kind::dangling_link: fs::create_symlink(fs::absolute("NOWHERE"), path); return true;
    case Kind::link_to_folder:
        fs::create_directory(folder);
        fs::create_symlink(fs::absolute(folder), path);
        return true;
    }
    return false;
}

class OutputPaths : public test::ProgramTest {
  protected:
    void SetUp() override {
        ProgramTest::SetUp();
        keys.set_now({2026, 12, 24, 6, 0, 0});
        copy_sample_folder();
        ASSERT_TRUE(read_setup_file());
        std::ostringstream out, err;
        ASSERT_EQ(voyroute_run({"export", "C/ATLANTIC.DAT", "route.rtz"}, out, err), 0);
    }
    int voyroute(std::vector<std::string> args, bool force) {
        if (force) args.push_back("--force");
        std::ostringstream out, err;
        return voyroute_run(args, out, err);
    }
};

// A writer: its output path, the text there before (what the writer reads, for
// update), and the run that writes (keys, then the call).
struct Writer {
    const char *name;
    std::string path;
    bool voyroute; // keeps anything without --force
    std::string old_text;
    std::function<void(bool force)> write;
};

TEST_F(OutputPaths, OnlyARegularFileIsEverReplaced) {
    const std::string old_voyage = read("C/OLDVOY.DAT");
    // A set-up file other than the record that the commit writes.
    const std::string sample_setup = read("VOYALOG.PRM");
    const std::string old_setup = "\"OLD CO\"" + sample_setup.substr(sample_setup.find(','));
    auto run_keys = [this](const std::string &script, auto body) {
        keys.type(script);
        run(body);
    };
    const std::vector<Writer> writers = {
        {"voyage save", "C/TARGET.DAT", false, old_voyage,
         [&](bool) { run_keys("TARGET{CR}Y{CR}", [] { save_voyage(); }); }},
        {"set-up commit", "VOYALOG.PRM", false, old_setup, [](bool) { save_setup(); }},
        {"message file", "C/MAIL/TARGET.DAT", false, "OLD MESSAGE\r\n",
         [&](bool) { run_keys("S{CR}TARGET{CR}{CR}", [] { output_message({"A/MV X/ABCD//"}); }); }},
        {"update", "C/TARGET.DAT", false, old_voyage,
         [&](bool) { run_keys(" ", [] { convert_voyage_file("TARGET"); }); }},
        {"voyroute export", "out.rtz", true, "<old/>",
         [this](bool force) {
             voyroute({"export", "C/ATLANTIC.DAT", "out.rtz"}, force);
         }},
        {"voyroute import", "C/IMPORTED.DAT", true, old_voyage,
         [this](bool force) {
             voyroute({"import", "route.rtz", "IMPORTED"}, force);
         }},
    };
    for (const Writer &w : writers)
        for (bool force : {false, true}) {
            if (force && !w.voyroute) continue;
            for (int k = 0; k <= static_cast<int>(Kind::link_to_folder); ++k) {
                const Kind kind = static_cast<Kind>(k);
                SCOPED_TRACE(std::string(w.name) + (force ? " --force" : "") + ", " +
                             kind_name(kind));
                TearDown();
                keys = {};
                SetUp();
                fs::remove(w.path);
                if (!make(kind, w.path, w.old_text)) continue; // no devices without the right
                const std::string before = what_is_at(w.path);
                w.write(force);
                const std::string after = what_is_at(w.path);
                const bool replaceable = kind == Kind::regular || kind == Kind::link_to_file;
                if (replaceable && (force || !w.voyroute)) {
                    const std::string kept_kind = before.substr(0, before.find("file "));
                    EXPECT_TRUE(after.starts_with(kept_kind + "file 420 ")) << after;
                    EXPECT_NE(after, before);
                } else {
                    EXPECT_EQ(after, before);
                }
            }
        }
}

// An argument's control characters reach the terminal escaped; other UTF-8 as is.
TEST_F(OutputPaths, MessagesShowControlCharactersEscaped) {
    std::ostringstream out, err;
    EXPECT_EQ(voyroute_run({"import", "f\x1b[2J\xc2\x9b\x7f\xff\xc3\xa9.rtz", "NAME"}, out, err),
              1);
    EXPECT_EQ(err.str(),
              "voyroute: f\\x1B[2J\\u009B\\x7F\\xFF\xc3\xa9.rtz: cannot be read (no such file, "
              "or no plain file)\n");
    // The land check names the voyage file as given, escaped too.
    fs::copy_file("C/SHORT.DAT", "C/A\x1b"
                                 "B.DAT");
    out.str("");
    EXPECT_EQ(voyroute_run({"check", "C/A\x1b"
                                     "B.DAT"},
                           out, err),
              0);
    EXPECT_EQ(out.str(), "C/A\\x1BB.DAT: no leg crosses land\n");
}

} // namespace
