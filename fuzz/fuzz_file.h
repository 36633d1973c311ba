#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// The readers that take a path get each input as a file: one scratch file per fuzzing
// process, rewritten for every input and removed when the process ends.
const std::string& scratch_file();
void write_scratch_file(const std::uint8_t* data, std::size_t size);
