/*
 * Forwards clock and file calls to the os functions and keeps the outcome of the latest file call
 * in last_error_. File calls other than write_file pass through noted, which takes the reason from
 * errno. Coastline and GPS answers are empty while no loader or receiver is set.
 */
#include "platform/os/system_backend.h"

#include "platform/os/os.h"

#include <cerrno>

namespace platform {

// Must run straight after the os call, since another library call in between could change errno.
// An optional that holds an empty text or list still counts as success.
template <typename Result> Result SystemBackend::noted(Result result) {
    last_error_ = result ? FileError::none : os::file_error_of(errno);
    return result;
}

DateTime SystemBackend::now() {
    return os::now();
}

std::optional<std::string> SystemBackend::read_file(const std::string &path) {
    return noted(os::read_file(path));
}
WriteResult SystemBackend::write_file(const std::string &path, const std::string &content,
                                      WriteMode mode) {
    const WriteResult result = os::write_file(path, content, mode);
    // A WriteResult does not convert to bool, so noted could not test it.
    last_error_ = os::write_error_of(result);
    return result;
}
bool SystemBackend::remove_file(const std::string &path) {
    return noted(os::remove_file(path));
}
bool SystemBackend::append_file(const std::string &path, const std::string &line) {
    return noted(os::append_file(path, line));
}
std::optional<std::string> SystemBackend::read_file_head(const std::string &path, size_t limit) {
    return noted(os::read_file_head(path, limit));
}
std::optional<std::vector<std::string>> SystemBackend::list_files(const std::string &dir,
                                                                  const std::string &suffix) {
    return noted(os::list_files(dir, suffix));
}
std::optional<std::vector<std::string>> SystemBackend::list_folders(const std::string &dir) {
    return noted(os::list_folders(dir));
}

const Coastline *SystemBackend::coastline() {
    if (!coastline_read_ && coastline_loader) coastline_ = coastline_loader();
    // Set even when nothing was loaded: the loader is not tried again, and one installed later has
    // no effect.
    coastline_read_ = true;
    return coastline_.get();
}

std::optional<GpsFix> SystemBackend::gps_fix() {
    return gps_receiver ? gps_receiver->latest() : std::nullopt;
}
std::vector<GpsFix> SystemBackend::gps_history() {
    return gps_receiver ? gps_receiver->history() : std::vector<GpsFix>{};
}

} // namespace platform
