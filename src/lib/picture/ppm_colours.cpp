#include "lib/picture/ppm_colours.h"

#include <cstring>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define HMK_WIDE_COLOURS 1
#include <immintrin.h>
#endif

namespace {

#ifdef HMK_WIDE_COLOURS

// Pixels turned at once by the wide loop: 64, that is 192 bytes of colours.
constexpr std::size_t wide_pixels = 64;

// Where each of the 192 bytes of 64 pixels' colours comes from: for byte p, pixel p / 3's red,
// green or blue. Per output vector k: the place in the reds (0..63) or the greens (64..127),
// the place in the blues, and which bytes are blues.
struct interleave_tables {
    alignas(64) std::uint8_t red_green[3][64];
    alignas(64) std::uint8_t blue[3][64];
    std::uint64_t is_blue[3];
};

constexpr interleave_tables make_interleave_tables() {
    interleave_tables tables{};
    for (int k = 0; k < 3; ++k) {
        tables.is_blue[k] = 0;
        for (int j = 0; j < 64; ++j) {
            const int place = 64 * k + j;
            const int pixel = place / 3;
            const int channel = place % 3;
            tables.red_green[k][j] = static_cast<std::uint8_t>(channel == 1 ? 64 + pixel : pixel);
            tables.blue[k][j] = static_cast<std::uint8_t>(pixel);
            if (channel == 2) {
                tables.is_blue[k] |= std::uint64_t{1} << j;
            }
        }
    }
    return tables;
}

constexpr interleave_tables interleave = make_interleave_tables();

#define HMK_WIDE_TARGET __attribute__((target("avx512f,avx512bw,avx512vbmi")))

// A byte of table for each index, with a zero mask rather than an undefined one (GCC 12 warns
// about the latter).
HMK_WIDE_TARGET inline __m512i permute(__m512i indices, __m512i table) {
    return _mm512_maskz_permutexvar_epi8(~std::uint64_t{0}, indices, table);
}

// One byte of the 256-byte table for each of the 64 indices.
HMK_WIDE_TARGET inline __m512i look_up(const std::uint8_t* table, __m512i indices) {
    const __m512i low =
        _mm512_permutex2var_epi8(_mm512_load_si512(table), indices, _mm512_load_si512(table + 64));
    const __m512i high = _mm512_permutex2var_epi8(_mm512_load_si512(table + 128), indices,
                                                  _mm512_load_si512(table + 192));
    return _mm512_mask_blend_epi8(_mm512_movepi8_mask(indices), low, high);
}

// The 64 pixels' reds, greens and blues stored as 192 bytes of red, green, blue.
HMK_WIDE_TARGET inline void store_interleaved(__m512i reds, __m512i greens, __m512i blues,
                                              std::uint8_t* out) {
    for (int k = 0; k < 3; ++k) {
        const __m512i red_green =
            _mm512_permutex2var_epi8(reds, _mm512_load_si512(interleave.red_green[k]), greens);
        const __m512i blue = permute(_mm512_load_si512(interleave.blue[k]), blues);
        _mm512_storeu_si512(out + std::ptrdiff_t{64} * k,
                            _mm512_mask_blend_epi8(interleave.is_blue[k], red_green, blue));
    }
}

// Gives how many pixels it turned: every whole group of 64.
HMK_WIDE_TARGET std::size_t expand_indices_wide(const std::uint8_t* row, std::size_t width,
                                                std::uint8_t* out, const std::uint8_t* reds,
                                                const std::uint8_t* greens,
                                                const std::uint8_t* blues) {
    std::size_t x = 0;
    for (; x + wide_pixels <= width; x += wide_pixels, out += 3 * wide_pixels) {
        const __m512i indices = _mm512_loadu_si512(row + x);
        store_interleaved(look_up(reds, indices), look_up(greens, indices), look_up(blues, indices),
                          out);
    }
    return x;
}

HMK_WIDE_TARGET std::size_t expand_nibbles_wide(const std::uint8_t* row, std::size_t width,
                                                std::uint8_t* out, const std::uint8_t* reds,
                                                const std::uint8_t* greens,
                                                const std::uint8_t* blues) {
    // Pixel j of 64 lies in packed byte j / 2, in its high nibble when j is even.
    alignas(64) std::uint8_t spread[64];
    for (int j = 0; j < 64; ++j) {
        spread[j] = static_cast<std::uint8_t>(j / 2);
    }
    const __m512i to_pixels = _mm512_load_si512(spread);
    const __m512i nibble = _mm512_set1_epi8(0x0F);
    constexpr std::uint64_t odd_pixels = 0xAAAAAAAAAAAAAAAAULL;
    const __m512i red_table = _mm512_load_si512(reds);
    const __m512i green_table = _mm512_load_si512(greens);
    const __m512i blue_table = _mm512_load_si512(blues);
    std::size_t x = 0;
    for (; x + wide_pixels <= width; x += wide_pixels, out += 3 * wide_pixels) {
        // The 32 packed bytes, and nothing read beyond them.
        const __m512i packed = _mm512_maskz_loadu_epi8(0xFFFFFFFFULL, row + x / 2);
        const __m512i doubled = permute(to_pixels, packed);
        const __m512i indices = _mm512_mask_blend_epi8(
            odd_pixels, _mm512_and_si512(_mm512_srli_epi16(doubled, 4), nibble),
            _mm512_and_si512(doubled, nibble));
        store_interleaved(permute(indices, red_table), permute(indices, green_table),
                          permute(indices, blue_table), out);
    }
    return x;
}

bool wide_loop_available() {
    return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
           __builtin_cpu_supports("avx512vbmi");
}

#else

bool wide_loop_available() {
    return false;
}

#endif

}  // namespace

ppm_colours::ppm_colours(const std::uint8_t* palette, int bits)
    : bits_(bits), wide_(wide_loop_available()) {
    const std::size_t entries = bits == 8 ? 256 : 16;
    for (std::size_t i = 0; i < entries; ++i) {
        const std::uint8_t* entry = palette + 4 * i;
        const std::uint8_t rgb[4] = {entry[2], entry[1], entry[0], 0};
        std::memcpy(&colours_[i], rgb, 4);
        reds_[i] = rgb[0];
        greens_[i] = rgb[1];
        blues_[i] = rgb[2];
    }
    for (std::size_t byte = 0; byte < 256; ++byte) {
        std::uint8_t pair[8] = {};
        std::memcpy(pair, &colours_[byte >> 4], 3);
        std::memcpy(pair + 3, &colours_[byte & 15], 3);
        std::memcpy(&pair_colours_[byte], pair, 8);
    }
}

void ppm_colours::expand(const std::uint8_t* row, std::size_t width, std::uint8_t* out) const {
    std::size_t done = 0;
#ifdef HMK_WIDE_COLOURS
    if (wide_) {
        done =
            bits_ == 8
                ? expand_indices_wide(row, width, out, reds_.data(), greens_.data(), blues_.data())
                : expand_nibbles_wide(row, width, out, reds_.data(), greens_.data(), blues_.data());
    }
#endif
    expand_from(row, done, width, out + 3 * done);
}

void ppm_colours::expand_plainly(const std::uint8_t* row, std::size_t width,
                                 std::uint8_t* out) const {
    expand_from(row, 0, width, out);
}

// Each pixel but the row's last is stored as four bytes of which the next pixel overwrites the
// fourth (two pixels as eight bytes for 4 bits), so the loop has no call and no branch per
// pixel; nothing is written beyond the row's end.
void ppm_colours::expand_from(const std::uint8_t* row, std::size_t first, std::size_t width,
                              std::uint8_t* out) const {
    if (first >= width) {
        return;
    }
    if (bits_ == 8) {
        for (std::size_t x = first; x + 1 < width; ++x, out += 3) {
            std::memcpy(out, &colours_[row[x]], 4);
        }
        std::memcpy(out, &colours_[row[width - 1]], 3);
        return;
    }
    const std::size_t pairs = width / 2;
    std::size_t pair = first / 2;
    for (; pair + 1 < pairs; ++pair, out += 6) {
        std::memcpy(out, &pair_colours_[row[pair]], 8);
    }
    if (pair < pairs) {
        std::memcpy(out, &pair_colours_[row[pair]], 6);
        out += 6;
    }
    if (width % 2 != 0) {
        std::memcpy(out, &colours_[row[pairs] >> 4], 3);
    }
}
