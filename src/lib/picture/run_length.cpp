#include "lib/picture/run_length.h"

#include <algorithm>
#include <bit>
#include <cstring>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define HMK_VECTOR_DECODER 1
#include <immintrin.h>
#endif

namespace run_length {
namespace {

constexpr unsigned first_count_byte = 192;
// The count byte of a run of one: how a byte of 192 or above is written as a literal.
constexpr unsigned single_copy = first_count_byte + 1;

// The value bytes of a window that begins with a code: every byte that follows a count byte.
// A count byte is a byte of 192 or above that is not itself a value byte, so in a sequence of
// such bytes that begins with a code every second one is a count. The sequences that begin on
// an odd place are found by an addition that carries through each sequence; their pattern is
// the even places' pattern shifted by one.
inline std::uint64_t value_bytes(std::uint64_t high) {
    constexpr std::uint64_t even_places = 0x5555555555555555ULL;
    const std::uint64_t follows_high = high << 1;
    const std::uint64_t odd_starts = high & ~even_places & ~follows_high;
    const std::uint64_t starting_on_even = odd_starts + high;
    return (even_places ^ (starting_on_even << 1)) & follows_high;
}

// Bit i set when byte i of the window is 192 or above.
inline std::uint64_t high_bytes(const std::uint8_t* in) {
    std::uint64_t high = 0;
    for (int part = 0; part < window_size / 8; ++part) {
        std::uint64_t word;
        std::memcpy(&word, in + std::ptrdiff_t{8} * part, 8);
        if constexpr (std::endian::native == std::endian::big) {
            word = __builtin_bswap64(word);
        }
        // The top bit of each byte whose two top bits are set, gathered into eight bits.
        const std::uint64_t top = word & (word << 1) & 0x8080808080808080ULL;
        high |= ((top * 0x0002040810204081ULL) >> 56) << (8 * part);
    }
    return high;
}

// The window's codes one at a time from place at on, until the window ends or the line is
// complete. Gives the place after the last code taken. Each code is handled alike, without
// a branch on its kind: a literal is a run of one of itself.
inline int decode_codes(const std::uint8_t* in, int at, std::uint64_t high, std::uint64_t values,
                        std::uint8_t*& out_ref, std::uint8_t* const out_end) {
    // Kept in a register: a store through a byte pointer might change anything, so the
    // compiler would read the caller's pointer back from memory after every store.
    std::uint8_t* out = out_ref;
    std::uint64_t codes = at >= window_size ? 0 : ~values & (~std::uint64_t{0} << at);
    while (codes != 0) {
        at = std::countr_zero(codes);
        codes &= codes - 1;
        const unsigned code = in[at];
        const unsigned is_run = (code + 64u) >> 8;  // 1 exactly for 192..255
        const unsigned copies = 1u + ((0u - is_run) & (code - first_count_byte - 1u));
        write_run(out, in[at + static_cast<int>(is_run)], copies);
        out += copies;
        if (out >= out_end) {
            out_ref = out;
            return at + 1 + static_cast<int>(is_run);
        }
    }
    out_ref = out;
    return window_size + static_cast<int>(high >> 63 & ~values >> 63);
}

}  // namespace

const std::uint8_t* decode_window_by_code(const std::uint8_t* in, std::uint8_t*& out,
                                          std::uint8_t* out_end) {
    const std::uint64_t high = high_bytes(in);
    return in + decode_codes(in, 0, high, value_bytes(high), out, out_end);
}

#ifdef HMK_VECTOR_DECODER

// Photographs hold few runs and many bytes of 192 or above, each written as a run of one.
// Between two longer runs the decoded bytes are therefore the encoded ones without those
// count bytes: one compress instruction moves such a stretch, whatever it holds.
__attribute__((target("avx512f,avx512bw,avx512vbmi2,bmi,bmi2,popcnt"))) const std::uint8_t*
decode_window_by_vector(const std::uint8_t* in, std::uint8_t*& out_ref, std::uint8_t* out_end) {
    std::uint8_t* out = out_ref;  // in a register, as in decode_codes
    const __m512i bytes = _mm512_loadu_si512(in);
    const std::uint64_t high =
        _mm512_cmpge_epu8_mask(bytes, _mm512_set1_epi8(static_cast<char>(first_count_byte)));
    const std::uint64_t single =
        _mm512_cmpeq_epi8_mask(bytes, _mm512_set1_epi8(static_cast<char>(single_copy)));
    const std::uint64_t values = value_bytes(high);
    const std::uint64_t counts = high & ~values;
    // Runs of any length but one are decoded as runs, and so is a count in the window's last
    // place, whose value lies beyond the window.
    std::uint64_t runs = (counts & ~single) | (counts & std::uint64_t{1} << 63);
    const std::uint64_t kept = ~counts;
    int at = 0;
    while (true) {
        const int run = runs == 0 ? window_size : std::countr_zero(runs);
        // A stretch gives at most one byte for each of its bytes; one that may complete the
        // line is decoded code by code, so that it stops at the line's end.
        if (out_end - out <= run - at) {
            const int next = decode_codes(in, at, high, values, out, out_end);
            out_ref = out;
            return in + next;
        }
        const std::uint64_t stretch = kept &
                                      _bzhi_u64(~std::uint64_t{0}, static_cast<unsigned>(run)) &
                                      ~_bzhi_u64(~std::uint64_t{0}, static_cast<unsigned>(at));
        _mm512_storeu_si512(out, _mm512_maskz_compress_epi8(stretch, bytes));
        out += std::popcount(stretch);
        if (run == window_size) {
            // After a count in the window's last place, the next code follows its value.
            out_ref = out;
            return in + std::max(at, window_size);
        }
        // The longest run, 63 bytes, fits one store of 64: no branch on the run's length.
        const unsigned copies = in[run] - first_count_byte;
        _mm512_storeu_si512(out, _mm512_set1_epi8(static_cast<char>(in[run + 1])));
        out += copies;
        at = run + 2;
        runs &= runs - 1;
        if (out >= out_end) {
            out_ref = out;
            return in + at;
        }
    }
}

bool vector_decoder_available() {
    return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
           __builtin_cpu_supports("avx512vbmi2") && __builtin_cpu_supports("bmi2") &&
           __builtin_cpu_supports("popcnt");
}

#else

const std::uint8_t* decode_window_by_vector(const std::uint8_t* in, std::uint8_t*& out,
                                            std::uint8_t* out_end) {
    return decode_window_by_code(in, out, out_end);
}

bool vector_decoder_available() {
    return false;
}

#endif

window_decoder best_window_decoder() {
    static const window_decoder best =
        vector_decoder_available() ? decode_window_by_vector : decode_window_by_code;
    return best;
}

}  // namespace run_length
