#include "lib/picture/band_pipeline.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>

namespace {

// Bands in flight: enough that a pause of either thread does not at once stall the other.
constexpr int band_count = 16;
// Up to this many bytes in all, the rows are made and used on the calling thread alone:
// starting a thread and handing the bands across cores costs more processor time than a
// picture of the game's map size gains from the overlap (measured at 640 x 480).
constexpr std::size_t made_alone_up_to = 2 << 20;

// How a thread that has to wait for the other looks again: every 100 µs, about the time two
// bands take to write, for as long as a wait between two working threads lasts; after that
// less and less often, so that a long wait (for a slow disk) costs next to nothing.
constexpr std::chrono::microseconds look_again{100};
constexpr int quick_looks = 30;
constexpr std::chrono::microseconds longest_look{3000};

// What the two threads know of each other. A thread that has to wait sleeps until half the
// bands are ready for it, not just the next one. It is not woken by the other thread but
// looks again by itself: on a virtual machine a wake-up costs the thread that gives it 30 to
// 300 µs (the scheduler may even put the woken thread on its core), more than a band takes to
// write, and the thread that would give it is the busy one. Only a stop or a failure wakes
// the other at once.
struct shared_progress {
    std::mutex lock;
    std::condition_variable stopped_or_failed;
    int made = 0;               // rows made, all of them in bands not yet reused
    int released = 0;           // rows used, whose band may be filled again
    bool user_waiting = false;  // the user is waiting for rows to be made
    bool stop = false;
    std::exception_ptr failure;

    // Waits, the lock held, until ready() holds or stop or a failure is set.
    template <typename Ready>
    void wait_until(std::unique_lock<std::mutex>& held, Ready ready) {
        auto look = look_again;
        for (int looks = 0; !ready() && !stop && failure == nullptr; ++looks) {
            stopped_or_failed.wait_for(held, look);
            if (looks >= quick_looks) {
                look = std::min(look * 2, longest_look);
            }
        }
    }
};

}  // namespace

void run_in_bands(const band_layout& layout, const band_maker& make, const band_user& use) {
    if (layout.rows <= 0) {
        return;
    }
    const std::size_t row_bytes = std::max<std::size_t>(layout.row_bytes, 1);
    const int rows_per_band = static_cast<int>(
        std::clamp<std::size_t>(layout.band_bytes / row_bytes, 1, std::size_t(layout.rows)));
    const std::size_t band_size = static_cast<std::size_t>(rows_per_band) * row_bytes;

    if (static_cast<std::size_t>(layout.rows) * row_bytes <= made_alone_up_to) {
        const auto band = std::make_unique_for_overwrite<std::uint8_t[]>(band_size);
        for (int first = 0; first < layout.rows; first += rows_per_band) {
            const int count = std::min(rows_per_band, layout.rows - first);
            make(first, count, band.get(), false);
            use(first, count, band.get());
        }
        return;
    }

    const auto buffers = std::make_unique_for_overwrite<std::uint8_t[]>(band_size * band_count);
    auto band_of = [&](int first) {
        return buffers.get() +
               static_cast<std::size_t>(first / rows_per_band % band_count) * band_size;
    };
    shared_progress progress;
    const int ring_rows = rows_per_band * band_count;
    const int half_ring = ring_rows / 2;
    const int quarter_ring = std::max(ring_rows / 4, rows_per_band);

    std::thread maker([&] {
        bool user_is_behind = false;
        try {
            for (int first = 0; first < layout.rows; first += rows_per_band) {
                {
                    std::unique_lock held(progress.lock);
                    // The band's buffer is free once the band ring_rows before it is used.
                    if (progress.released < first + rows_per_band - ring_rows) {
                        const int needed = first + rows_per_band - half_ring;
                        progress.wait_until(held, [&] { return progress.released >= needed; });
                    }
                    if (progress.stop) {
                        return;
                    }
                    // Bands piling up while the user is not waiting for one: it is the slower.
                    user_is_behind =
                        !progress.user_waiting && progress.made - progress.released >= quarter_ring;
                }
                const int count = std::min(rows_per_band, layout.rows - first);
                make(first, count, band_of(first), user_is_behind);
                const std::lock_guard held(progress.lock);
                progress.made = first + count;
            }
        } catch (...) {
            {
                const std::lock_guard held(progress.lock);
                progress.failure = std::current_exception();
            }
            progress.stopped_or_failed.notify_all();
        }
    });

    std::exception_ptr failure;
    try {
        for (int first = 0; first < layout.rows; first += rows_per_band) {
            const int count = std::min(rows_per_band, layout.rows - first);
            {
                std::unique_lock held(progress.lock);
                if (progress.made < first + count) {
                    // The first band is used as soon as it is made: until then this thread
                    // has nothing else to do.
                    const int needed =
                        std::min(layout.rows, first == 0 ? first + count : first + half_ring);
                    progress.user_waiting = true;
                    progress.wait_until(held, [&] { return progress.made >= needed; });
                    progress.user_waiting = false;
                }
                if (progress.made < first + count) {
                    failure = progress.failure;
                    break;
                }
            }
            use(first, count, band_of(first));
            const std::lock_guard held(progress.lock);
            progress.released = first + count;
        }
    } catch (...) {
        failure = std::current_exception();
    }
    {
        const std::lock_guard held(progress.lock);
        progress.stop = true;
    }
    progress.stopped_or_failed.notify_all();
    maker.join();
    if (failure) {
        std::rethrow_exception(failure);
    }
}
