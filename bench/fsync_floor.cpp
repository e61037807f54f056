/*
 * Replaces files by writing each text to a ".new" neighbour and renaming that over the old name.
 * One way syncs and renames file by file; the other writes all texts, syncs their file system
 * once, renames, then syncs the folder. Both sync the new contents before renaming them, and the
 * first failure ends the run with false.
 */
#include "bench/fsync_floor.h"

#include <fcntl.h>
#include <filesystem>
#include <unistd.h>

namespace bench {

namespace {

std::string read_whole(const std::string &path) {
    std::string text;
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return text;
    char buffer[4096];
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<size_t>(n));
    ::close(fd);
    return text;
}

// The text written to path + ".new", made durable when durable; false on failure.
bool write_new(const std::string &path, const std::string &text, bool durable) {
    int fd = ::open((path + ".new").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    // A short write counts as failure too, so a truncated text is not renamed over the old file.
    bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    if (durable) ok = ::fsync(fd) == 0 && ok;
    // close stands first in the test so that the descriptor is released even after a failed write.
    return ::close(fd) == 0 && ok;
}

bool rename_new(const std::string &path) {
    return ::rename((path + ".new").c_str(), path.c_str()) == 0;
}

bool sync_folder(const std::string &folder, bool whole_file_system) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = (whole_file_system ? ::syncfs(fd) : ::fsync(fd)) == 0;
    return ::close(fd) == 0 && ok;
}

std::string folder_of(const std::string &path) {
    std::string folder = std::filesystem::path(path).parent_path().string();
    // A bare name such as A.DAT has an empty parent path, which open would refuse.
    return folder.empty() ? "." : folder;
}

} // namespace

bool rewrite_each_durably(const std::vector<std::string> &paths) {
    for (const std::string &path : paths)
        if (!write_new(path, read_whole(path), true) || !rename_new(path)) return false;
    return true;
}

bool rewrite_batched(const std::vector<std::string> &paths) {
    if (paths.empty()) return true;
    for (const std::string &path : paths)
        if (!write_new(path, read_whole(path), false)) return false;
    // The first path's folder stands for all, so the paths must share one folder.
    const std::string folder = folder_of(paths.front());
    if (!sync_folder(folder, true)) return false;
    for (const std::string &path : paths)
        if (!rename_new(path)) return false;
    return sync_folder(folder, false);
}

} // namespace bench
