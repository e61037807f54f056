/*
 * Calls that would need a terminal or another program do nothing or report failure at once, and a
 * wait for a key throws RunEnded, so a run ends there instead of blocking.
 */
#include "platform/os/batch_backend.h"

namespace platform {

void BatchBackend::show(const Cells &, int, int) {}
int BatchBackend::poll_key() {
    throw RunEnded{1};
}
void BatchBackend::beep() {}
void BatchBackend::tone(int, int) {}
void BatchBackend::set_clock(const DateTime &) {}
bool BatchBackend::print_job(const std::string &) {
    return false;
}
bool BatchBackend::run_shell() {
    return false;
}
ProgramEnd BatchBackend::run_program(const std::string &, const std::string &) {
    return {};
}
bool BatchBackend::view_file(const std::string &) {
    return false;
}
void BatchBackend::discard_typed_ahead() {}

} // namespace platform
