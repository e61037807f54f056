// What both backends of the real programs take from the system as it is: the clock
// and the files.
#pragma once

#include "platform/platform.h"

#include <functional>
#include <memory>

namespace platform {

class SystemBackend : public Backend {
  public:
    DateTime now() override;
    std::optional<std::string> read_file(const std::string &path) override;
    WriteResult write_file(const std::string &path, const std::string &content,
                           WriteMode mode = WriteMode::replace) override;
    bool remove_file(const std::string &path) override;
    bool append_file(const std::string &path, const std::string &line) override;
    std::optional<std::string> read_file_head(const std::string &path, size_t limit) override;
    std::optional<std::vector<std::string>> list_files(const std::string &dir,
                                                       const std::string &suffix) override;
    std::optional<std::vector<std::string>> list_folders(const std::string &dir) override;
    FileError last_file_error() override { return last_error_; }
    // What coastline_loader gives on its first call (nullptr without a loader).
    const Coastline *coastline() override;
    // Reads the coastline data; nullptr when there is none. Set by the mains that
    // check routes against land.
    std::function<std::unique_ptr<Coastline>()> coastline_loader;
    // The GPS receiver, when the main starts one.
    std::optional<GpsFix> gps_fix() override;
    std::vector<GpsFix> gps_history() override;
    std::unique_ptr<GpsReceiver> gps_receiver;

  private:
    // Notes the reason of a failure (from errno) or none; gives result back.
    template <typename Result> Result noted(Result result);
    FileError last_error_ = FileError::none;
    bool coastline_read_ = false;
    std::unique_ptr<Coastline> coastline_;
};

} // namespace platform
