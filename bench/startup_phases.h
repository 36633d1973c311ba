#pragma once

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>

// With HMK_STARTUP_PHASES set, a start-up program prints the time from its main() to each
// phase on standard error: wall time, and the main thread's processor time (which another
// build on a shared machine does not inflate as much).
class startup_phases {
  public:
    startup_phases()
        : on_(std::getenv("HMK_STARTUP_PHASES") != nullptr), wall_(now()), cpu_(cpu()) {}

    void mark(const char* phase) const {
        if (on_) {
            std::fprintf(stderr, "phase %s %.3f %.3f\n", phase, (now() - wall_) * 1e3,
                         (cpu() - cpu_) * 1e3);
        }
    }

  private:
    static double now() {
        return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }
    static double cpu() {
        timespec at{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &at);
        return static_cast<double>(at.tv_sec) + static_cast<double>(at.tv_nsec) * 1e-9;
    }

    bool on_;
    double wall_;
    double cpu_;
};
