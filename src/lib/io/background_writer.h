#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

// Writes files on a thread of its own, so that the one who hands the bytes over never waits
// for the disk: each job replaces a file with the given bytes through the safe writer
// (replacing_file: flushed, then renamed into place, so a kill or a power cut leaves the old
// file or the new one whole) or removes it. Only the newest job waits: one handed in while
// another waits takes its place, since it says how the file is to end up.
class background_writer {
  public:
    // Told on the writer's thread after each job: an empty text when it succeeded, else what
    // failed, naming the file.
    using outcome = std::function<void(const std::string& failure)>;

    explicit background_writer(outcome told);
    // The job waiting is done before the thread ends.
    ~background_writer();
    background_writer(const background_writer&) = delete;
    background_writer& operator=(const background_writer&) = delete;

    void write(const std::string& path, std::vector<std::uint8_t> bytes);
    void remove(const std::string& path);
    // Returns once every job handed in so far is done.
    void wait_until_idle();

  private:
    struct job {
        std::string path;
        std::optional<std::vector<std::uint8_t>> bytes;  // nothing: remove the file
    };

    void hand_in(job next);
    void work();

    outcome told_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::optional<job> waiting_;
    bool busy_ = false;
    bool stopping_ = false;
    std::thread thread_;  // last: started once everything it uses stands
};

// Replaces the file at the path with the bytes through the safe writer; an empty text when it
// succeeded, else why not, naming the file.
std::string replace_file_with(const std::string& path, const std::vector<std::uint8_t>& bytes);
