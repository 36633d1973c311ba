#include "lib/picture/run_length.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

using run_length::window_size;

// The codes as the format states them, one after the other: what every window decoder must
// match, output and stopping place alike.
struct decoded {
    std::vector<std::uint8_t> bytes;
    int next = 0;  // where the next code begins
};

decoded decode_plainly(const std::vector<std::uint8_t>& in, int line) {
    decoded result;
    int at = 0;
    while (at < window_size && static_cast<int>(result.bytes.size()) < line) {
        const int code = in[at++];
        if (code < 192) {
            result.bytes.push_back(static_cast<std::uint8_t>(code));
        } else {
            result.bytes.insert(result.bytes.end(), code - 192, in[at++]);
        }
    }
    result.next = at;
    return result;
}

decoded decode_with(run_length::window_decoder decoder, const std::vector<std::uint8_t>& in,
                    int line) {
    // Room for the longest output of a window and the decoder's slack, marked so that writes
    // that should not happen before the line's end would show.
    std::vector<std::uint8_t> out(64 * 63 + run_length::out_slack, 0xEE);
    std::uint8_t* at = out.data();
    const std::uint8_t* next = decoder(in.data(), at, out.data() + line);
    decoded result;
    result.bytes.assign(out.data(), at);
    result.next = static_cast<int>(next - in.data());
    return result;
}

// Encoded windows of the kinds that matter: photographs (literals, runs of one for bytes of
// 192 and above, a few runs), nothing but count bytes, runs of every length, and count
// bytes in the window's last places.
std::vector<std::vector<std::uint8_t>> sample_windows() {
    std::mt19937 random(18);
    std::vector<std::vector<std::uint8_t>> windows;
    const auto any_byte = [&] { return static_cast<std::uint8_t>(random() % 256); };
    for (int i = 0; i < 300; ++i) {
        std::vector<std::uint8_t> window;
        while (window.size() < window_size + 1) {
            const int pick = static_cast<int>(random() % 10);
            if (pick < 6) {
                window.push_back(static_cast<std::uint8_t>(random() % 192));
            } else if (pick < 8) {
                window.insert(window.end(), {0xC1, static_cast<std::uint8_t>(192 + random() % 64)});
            } else {
                window.insert(window.end(),
                              {static_cast<std::uint8_t>(192 + random() % 64), any_byte()});
            }
        }
        window.resize(window_size + 1);
        windows.push_back(window);
    }
    for (int i = 0; i < 100; ++i) {
        std::vector<std::uint8_t> window(window_size + 1);
        for (auto& byte : window) {
            byte = static_cast<std::uint8_t>(i < 50 ? any_byte() : 192 + random() % 64);
        }
        windows.push_back(window);
    }
    for (int last = window_size - 3; last < window_size; ++last) {
        for (const std::uint8_t count : {0xC0, 0xC1, 0xC5, 0xFF}) {
            std::vector<std::uint8_t> window(window_size + 1, 7);
            window[last] = count;
            window[last + 1] = 0xD0;
            windows.push_back(window);
        }
    }
    return windows;
}

TEST(run_length, every_window_decoder_matches_the_codes_for_any_line_end) {
    std::vector<std::pair<std::string, run_length::window_decoder>> decoders = {
        {"by code", run_length::decode_window_by_code}};
    if (run_length::vector_decoder_available()) {
        decoders.emplace_back("by vector", run_length::decode_window_by_vector);
    }
    for (const auto& window : sample_windows()) {
        const int full = static_cast<int>(decode_plainly(window, 1 << 20).bytes.size());
        // Line ends everywhere up to the window's whole output, and beyond it.
        for (int line = 1; line <= full + 1; line += line < 80 ? 1 : 37) {
            const decoded expected = decode_plainly(window, line);
            for (const auto& [name, decoder] : decoders) {
                const decoded got = decode_with(decoder, window, line);
                ASSERT_EQ(got.next, expected.next) << name << ", line of " << line;
                ASSERT_EQ(got.bytes, expected.bytes) << name << ", line of " << line;
            }
        }
    }
}

}  // namespace
