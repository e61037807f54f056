#include "platform/os/system_backend.h"

#include "platform/os/os.h"

namespace platform {

DateTime SystemBackend::now() {
    return os::now();
}

std::optional<std::string> SystemBackend::read_file(const std::string &path) {
    return os::read_file(path);
}
bool SystemBackend::write_file(const std::string &path, const std::string &content) {
    return os::write_file(path, content);
}
bool SystemBackend::remove_file(const std::string &path) {
    return os::remove_file(path);
}
std::optional<std::string> SystemBackend::read_file_head(const std::string &path, size_t limit) {
    return os::read_file_head(path, limit);
}
std::optional<std::vector<std::string>> SystemBackend::list_files(const std::string &dir,
                                                                  const std::string &suffix) {
    return os::list_files(dir, suffix);
}
std::optional<std::vector<std::string>> SystemBackend::list_folders(const std::string &dir) {
    return os::list_folders(dir);
}

const Coastline *SystemBackend::coastline() {
    if (!coastline_read_ && coastline_loader) coastline_ = coastline_loader();
    coastline_read_ = true;
    return coastline_.get();
}

} // namespace platform
