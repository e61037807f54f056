#include "platform/os/batch_backend.h"

#include "platform/os/os.h"

namespace platform {

void BatchBackend::show(const Cells &, int, int) {}
int BatchBackend::poll_key() {
    throw RunEnded{1};
}
void BatchBackend::beep() {}
void BatchBackend::tone(int, int) {}
DateTime BatchBackend::now() {
    return os::now();
}
void BatchBackend::set_clock(const DateTime &) {}
bool BatchBackend::print(const std::string &) {
    return false;
}
bool BatchBackend::run_shell() {
    return false;
}
int BatchBackend::run_program(const std::string &, const std::string &) {
    return -1;
}
bool BatchBackend::view_file(const std::string &) {
    return false;
}
void BatchBackend::discard_typed_ahead() {}

std::optional<std::string> BatchBackend::read_file(const std::string &path) {
    return os::read_file(path);
}
bool BatchBackend::write_file(const std::string &path, const std::string &content) {
    return os::write_file(path, content);
}
bool BatchBackend::remove_file(const std::string &path) {
    return os::remove_file(path);
}
std::optional<std::vector<std::string>> BatchBackend::list_files(const std::string &dir,
                                                                 const std::string &suffix) {
    return os::list_files(dir, suffix);
}

std::optional<std::vector<std::string>> BatchBackend::list_folders(const std::string &dir) {
    return os::list_folders(dir);
}
std::optional<std::string> BatchBackend::read_file_head(const std::string &path, size_t limit) {
    return os::read_file_head(path, limit);
}

} // namespace platform
