#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

// An income as the executable stores it: a 32-bit two's-complement number, least significant
// byte first.
using income_bytes = std::array<std::uint8_t, 4>;

// The decimal text of the stored number, with a leading "-" when it is negative.
std::string income_from_bytes(const income_bytes& bytes);

// The four bytes of an income text: an optional "-" followed by decimal digits, within
// -2147483648..2147483647. Nothing for any other text, so that a value the game cannot hold
// is never written.
std::optional<income_bytes> income_to_bytes(const std::string& income);
