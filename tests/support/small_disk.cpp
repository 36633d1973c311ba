/*
 * Mounts a tmpfs of a chosen size on a fresh temporary folder, so that a test can run out of disk
 * space, and detaches it in the destructor. A failed mount does not throw: it is kept in a flag,
 * which also tells the destructor whether to unmount before it removes the folder.
 */
#include "support/small_disk.h"

#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <vector>

small_disk::small_disk(const std::string& size) {
    std::string pattern = (std::filesystem::temp_directory_path() / "hmktlx-disk-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot create a folder to mount on");
    }
    dir_ = pattern;
    const std::string options = "size=" + size + ",mode=0755";
    mounted_ = ::mount("tmpfs", dir_.c_str(), "tmpfs", 0, options.c_str()) == 0;
}

small_disk::~small_disk() {
    if (mounted_) {
        ::umount2(dir_.c_str(), MNT_DETACH);
    }
    ::rmdir(dir_.c_str());
}

void small_disk::fill() {
    const int fd = ::open(path(".filler").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0) {
        throw std::runtime_error("cannot create the filler");
    }
    const std::vector<char> block(4096, 'f');
    // Once no room is left, write returns -1 and the loop ends; the filler file stays, so the disk
    // remains full.
    while (::write(fd, block.data(), block.size()) > 0) {
    }
    ::close(fd);
}

std::string names_in(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    std::string all;
    for (const auto& name : names) {
        all += (all.empty() ? "" : " ") + name;
    }
    return all;
}
