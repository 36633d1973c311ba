// The recovery file reader on any bytes: it refuses what is not a recovery file and never
// trusts a part of one. What it takes is exactly what the writer writes: the record written
// back gives the same bytes.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "lib/io/byte_source.h"
#include "lib/session/recovery_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    memory_source source(std::span<const std::uint8_t>(data, size));
    const recovery_reading reading = read_recovery(source);
    if (reading.record.has_value() == !reading.refusal.empty()) {
        std::abort();
    }
    if (reading.record) {
        if (reading.record->empty()) {
            std::abort();
        }
        const std::vector<std::uint8_t> written = recovery_bytes(*reading.record);
        if (!std::equal(written.begin(), written.end(), data, data + size) ||
            written.size() != size) {
            std::abort();
        }
    }
    return 0;
}
