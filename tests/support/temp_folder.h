#pragma once

// A fresh folder under the system's temporary folder, removed with all it holds when it goes.
#include <filesystem>
#include <random>
#include <string>

namespace xrv::testing {

class TempFolder {
  public:
    explicit TempFolder(const std::string& prefix) {
        std::random_device random;
        const auto base = std::filesystem::temp_directory_path();
        do {
            path_ = base / (prefix + std::to_string(random()));
        } while (!std::filesystem::create_directory(path_));
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

}  // namespace xrv::testing
