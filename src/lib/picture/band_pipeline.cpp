#include "lib/picture/band_pipeline.h"

#include <algorithm>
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

// What the two threads know of each other. A thread that has to wait sleeps until half the
// bands are ready for it, not just the next one, and the other wakes it only then: a wake-up
// for every band would cost a switch of threads for each (and on a busy machine a wait for
// the processor each time).
struct shared_progress {
    std::mutex lock;
    std::condition_variable maker_may_go_on;
    std::condition_variable user_may_go_on;
    int made = 0;              // rows made, all of them in bands not yet reused
    int released = 0;          // rows used, whose band may be filled again
    int maker_waits_for = -1;  // the rows released the waiting maker needs, or -1
    int user_waits_for = -1;   // the rows made the waiting user needs, or -1
    bool stop = false;
    std::exception_ptr failure;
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
                        progress.maker_waits_for = needed;
                        progress.maker_may_go_on.wait(
                            held, [&] { return progress.stop || progress.released >= needed; });
                        progress.maker_waits_for = -1;
                    }
                    if (progress.stop) {
                        return;
                    }
                    // Bands piling up while the user is not waiting for one: it is the slower.
                    user_is_behind = progress.user_waits_for < 0 &&
                                     progress.made - progress.released >= quarter_ring;
                }
                const int count = std::min(rows_per_band, layout.rows - first);
                make(first, count, band_of(first), user_is_behind);
                bool wake = false;
                {
                    const std::lock_guard held(progress.lock);
                    progress.made = first + count;
                    wake = progress.user_waits_for >= 0 && progress.made >= progress.user_waits_for;
                }
                if (wake) {
                    progress.user_may_go_on.notify_one();
                }
            }
        } catch (...) {
            {
                const std::lock_guard held(progress.lock);
                progress.failure = std::current_exception();
            }
            progress.user_may_go_on.notify_one();
        }
    });

    std::exception_ptr failure;
    try {
        for (int first = 0; first < layout.rows; first += rows_per_band) {
            const int count = std::min(rows_per_band, layout.rows - first);
            {
                std::unique_lock held(progress.lock);
                if (progress.made < first + count && progress.failure == nullptr) {
                    // The first band is used as soon as it is made: until then this thread
                    // has nothing else to do.
                    const int needed =
                        std::min(layout.rows, first == 0 ? first + count : first + half_ring);
                    progress.user_waits_for = needed;
                    progress.user_may_go_on.wait(held, [&] {
                        return progress.made >= needed || progress.failure != nullptr;
                    });
                    progress.user_waits_for = -1;
                }
                if (progress.made < first + count) {
                    failure = progress.failure;
                    break;
                }
            }
            use(first, count, band_of(first));
            bool wake = false;
            {
                const std::lock_guard held(progress.lock);
                progress.released = first + count;
                wake =
                    progress.maker_waits_for >= 0 && progress.released >= progress.maker_waits_for;
            }
            if (wake) {
                progress.maker_may_go_on.notify_one();
            }
        }
    } catch (...) {
        failure = std::current_exception();
    }
    {
        const std::lock_guard held(progress.lock);
        progress.stop = true;
    }
    progress.maker_may_go_on.notify_one();
    maker.join();
    if (failure) {
        std::rethrow_exception(failure);
    }
}
