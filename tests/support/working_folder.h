#pragma once

#include <filesystem>

// Makes another folder the working folder for as long as it lives, and puts the old one back
// when it goes, also when the test fails or throws on the way: the next test must not start
// elsewhere, nor a temporary folder stay in use after it is removed.
class working_folder_change {
  public:
    explicit working_folder_change(const std::filesystem::path& folder)
        : before_(std::filesystem::current_path()) {
        std::filesystem::current_path(folder);
    }
    ~working_folder_change() {
        std::error_code ignored;
        std::filesystem::current_path(before_, ignored);
    }
    working_folder_change(const working_folder_change&) = delete;
    working_folder_change& operator=(const working_folder_change&) = delete;

  private:
    std::filesystem::path before_;
};
