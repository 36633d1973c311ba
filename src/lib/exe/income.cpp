/*
 * Converts an income between its four stored bytes and decimal text. Both directions work by
 * shifts, so the byte order of the machine does not matter.
 */
#include "lib/exe/income.h"

#include <algorithm>
#include <limits>

#include "lib/text/text_helpers.h"

std::string income_from_bytes(const income_bytes& bytes) {
    std::uint32_t value = 0;
    // Begins with the most significant byte: 0x10, 0x27, 0, 0 gives 0x2710, which is 10000.
    for (int i = 3; i >= 0; --i) {
        value = (value << 8) | bytes[static_cast<std::size_t>(i)];
    }
    return decimal_text(static_cast<std::int32_t>(value));
}

std::optional<income_bytes> income_to_bytes(const std::string& income) {
    const bool negative = !income.empty() && income.front() == '-';
    const std::size_t first_digit = negative ? 1 : 0;
    // Catches both the empty text and a lone "-".
    if (income.size() == first_digit) {
        return std::nullopt;
    }
    // One past the largest magnitude a 32-bit number can hold is enough to know it is too big.
    constexpr std::int64_t beyond = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 2;
    std::int64_t magnitude = 0;
    for (std::size_t i = first_digit; i < income.size(); ++i) {
        const char c = income[i];
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        // The cap of 2147483649 keeps a long row of digits from overflowing 64 bits. It lies above
        // 2147483648, which must stay distinct because it is valid with a minus sign.
        magnitude = std::min(magnitude * 10 + (c - '0'), beyond);
    }
    const std::int64_t value = negative ? -magnitude : magnitude;
    if (value < std::numeric_limits<std::int32_t>::min() ||
        value > std::numeric_limits<std::int32_t>::max()) {
        return std::nullopt;
    }
    const auto stored = static_cast<std::uint32_t>(static_cast<std::int32_t>(value));
    income_bytes bytes{};
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        bytes[i] = static_cast<std::uint8_t>(stored >> (8 * i));
    }
    return bytes;
}
