#pragma once

#include <string>

// A small file system of its own (tmpfs of the given size) mounted at a fresh folder, to fill
// up on purpose; unmounted and removed afterwards. Mounting needs root: mounted() is false
// where it cannot be made, and the test skips.
class small_disk {
  public:
    explicit small_disk(const std::string& size);
    ~small_disk();
    small_disk(const small_disk&) = delete;
    small_disk& operator=(const small_disk&) = delete;

    bool mounted() const { return mounted_; }
    const std::string& dir() const { return dir_; }
    std::string path(const std::string& name) const { return dir_ + "/" + name; }
    // Takes up all the room that is left with a file of its own.
    void fill();

  private:
    std::string dir_;
    bool mounted_ = false;
};

// The folder names in a folder, sorted, for "nothing but these files is left" checks.
std::string names_in(const std::string& folder);
