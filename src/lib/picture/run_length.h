#pragma once

#include <cstdint>
#include <cstring>

// PCX run-length codes decoded 64 encoded bytes at a time: a count byte (192 or above) and the
// value byte after it stand for (count - 192) copies of the value; any other byte stands for
// itself.
namespace run_length {

// Encoded bytes looked at in one step.
constexpr int window_size = 64;
// Bytes a window decoder may write beyond the line's end: whole runs are written as wide
// stores, and a stretch of literals as one store of a window's width.
constexpr int out_slack = 64;

// Decodes the codes that begin in the window_size bytes at in, whose next byte must be
// readable too, until the window's codes are done or out has reached out_end; in must be the
// start of a code. Writes may reach out_slack bytes beyond out_end. Gives where the next code
// begins: a count byte in the window's last place takes its value from just after it.
using window_decoder = const std::uint8_t* (*)(const std::uint8_t* in, std::uint8_t*& out,
                                               std::uint8_t* out_end);

// One code at a time; any processor.
const std::uint8_t* decode_window_by_code(const std::uint8_t* in, std::uint8_t*& out,
                                          std::uint8_t* out_end);
// Stretches of literals moved by one compress instruction; only where vector_decoder_available.
const std::uint8_t* decode_window_by_vector(const std::uint8_t* in, std::uint8_t*& out,
                                            std::uint8_t* out_end);
bool vector_decoder_available();

// A run is written in whole 16-byte strides, as plain stores instead of a call for each run;
// out_slack takes what lies beyond the run.
inline void write_run(std::uint8_t* out, std::uint8_t value, unsigned count) {
    const std::uint64_t word = value * 0x0101010101010101ULL;
    std::memcpy(out, &word, 8);
    std::memcpy(out + 8, &word, 8);
    if (count > 16) {
        for (int at = 16; at < 64; at += 8) {
            std::memcpy(out + at, &word, 8);
        }
    }
}

// The fastest decoder this processor runs.
window_decoder best_window_decoder();

}  // namespace run_length
