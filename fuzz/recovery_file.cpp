// The recovery file reader on any bytes: it refuses what is not a recovery file and never
// trusts a part of one. What it takes is exactly what the writer writes: the record written
// back in the version read gives the same bytes. A file of the first version holds no stamps.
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
        const recovery_record& record = *reading.record;
        if (record.empty()) {
            std::abort();
        }
        for (const auto* stamped : {record.basic ? &record.basic->stamp : nullptr,
                                    record.map ? &record.map->stamp : nullptr}) {
            if (stamped != nullptr && stamped->has_value() && reading.version < 2) {
                std::abort();
            }
        }
        const std::vector<std::uint8_t> written = recovery_bytes(record, reading.version);
        if (!std::equal(written.begin(), written.end(), data, data + size) ||
            written.size() != size) {
            std::abort();
        }
    }
    return 0;
}
