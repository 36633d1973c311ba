/*
 * Checks a pipeline that makes picture rows in bands and passes each band on to be used. One
 * callback fills a band and another reads it; for large pictures the filling runs on a second
 * thread. Rows carry a pattern taken from their number, so a lost, repeated, misplaced or
 * overwritten row shows. A failure in either callback must end the run and reach the caller as an
 * exception.
 */
#include "lib/picture/band_pipeline.h"

#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

// Each row holds its own number in every byte, so a row used from the wrong band, or one
// overwritten before it was used, shows.
void fill(int row, std::uint8_t* into, std::size_t row_bytes) {
    // memset stores only the low byte: row 37 gives 260, stored as 4. As 7 is odd, a value comes
    // back only after 256 rows.
    std::memset(into, row * 7 + 1, row_bytes);
}

// Row numbers in the order in which the use callback met them; intact turns false at the first
// wrong byte and stays false.
struct used_rows {
    std::vector<int> rows;
    bool intact = true;
};

used_rows run(const band_layout& layout, std::thread::id* maker = nullptr) {
    used_rows used;
    run_in_bands(
        layout,
        [&](int first, int count, std::uint8_t* band, bool) {
            // This may run on the second thread; the caller reads the id only after run_in_bands
            // has returned. Each band overwrites it, so the last band's thread remains.
            if (maker != nullptr) {
                *maker = std::this_thread::get_id();
            }
            for (int i = 0; i < count; ++i) {
                // The place counts from the start of the band, but the pattern takes the row's
                // number in the whole picture.
                fill(first + i, band + static_cast<std::size_t>(i) * layout.row_bytes,
                     layout.row_bytes);
            }
        },
        [&](int first, int count, const std::uint8_t* band) {
            for (int i = 0; i < count; ++i) {
                const int row = first + i;
                used.rows.push_back(row);
                const std::uint8_t* at = band + static_cast<std::size_t>(i) * layout.row_bytes;
                for (std::size_t b = 0; b < layout.row_bytes; ++b) {
                    // Without the cast, row 37 would compare the stored 4 with 260 and look
                    // damaged.
                    used.intact = used.intact && at[b] == static_cast<std::uint8_t>(row * 7 + 1);
                }
            }
        });
    return used;
}

TEST(band_pipeline, every_row_arrives_once_in_order_and_intact) {
    // A layout gives rows, bytes a row and bytes a band. 64 << 10 is 65536 bytes, which hold 54
    // whole rows of 1200; 4001 rows are 74 such bands and a last one of 5. A band size of 1 byte,
    // less than a row, still carries one row.
    const struct {
        const char* what;
        band_layout layout;
        bool on_a_second_thread;
    } cases[] = {
        {"small picture", {37, 300, 1000}, false},
        {"one row a band, many bands", {5000, 1000, 1}, true},
        {"bands of several rows, the last one short", {4001, 1200, 64 << 10}, true},
        {"a band larger than the picture", {3, 10, 1 << 20}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::thread::id maker;
        const used_rows used = run(c.layout, &maker);
        ASSERT_EQ(used.rows.size(), static_cast<std::size_t>(c.layout.rows));
        for (int i = 0; i < c.layout.rows; ++i) {
            ASSERT_EQ(used.rows[static_cast<std::size_t>(i)], i);
        }
        EXPECT_TRUE(used.intact);
        EXPECT_EQ(maker != std::this_thread::get_id(), c.on_a_second_thread);
    }
}

TEST(band_pipeline, a_failure_on_either_side_stops_both_and_raises_here) {
    for (const band_layout layout : {band_layout{20, 100, 100}, band_layout{4000, 1000, 4000}}) {
        for (const bool in_make : {true, false}) {
            SCOPED_TRACE(std::string(in_make ? "make" : "use") + " fails, " +
                         std::to_string(layout.rows) + " rows");
            constexpr int failing_row = 13;
            int made_after = 0;
            int used_up_to = -1;
            EXPECT_THROW(
                run_in_bands(
                    layout,
                    [&](int first, int count, std::uint8_t* band, bool) {
                        for (int row = first; row < first + count; ++row) {
                            if (in_make && row == failing_row) {
                                throw std::runtime_error("make");
                            }
                            // Counts rows from 214 on. Some making ahead of the failure is
                            // allowed, since bands can be filled while earlier ones are in use.
                            made_after += row > failing_row + 200 ? 1 : 0;
                            fill(row,
                                 band + static_cast<std::size_t>(row - first) * layout.row_bytes,
                                 layout.row_bytes);
                        }
                    },
                    [&](int first, int count, const std::uint8_t*) {
                        // The whole band with row 13 in it fails. With four rows a band that is
                        // rows 12 to 15, so used_up_to stays at 11.
                        if (!in_make && first + count > failing_row) {
                            throw std::runtime_error("use");
                        }
                        used_up_to = first + count - 1;
                    }),
                std::runtime_error);
            // Every row before the failing one's band was used; nothing went far on.
            EXPECT_LT(used_up_to, failing_row);
            if (in_make) {
                // With four rows a band, at least 13 - 4 = 9 rows must have been used; the last
                // full band before the failure makes it 12.
                EXPECT_GE(used_up_to + 1,
                          failing_row - static_cast<int>(layout.band_bytes / layout.row_bytes));
            }
            EXPECT_EQ(made_after, 0);
        }
    }
}

}  // namespace
