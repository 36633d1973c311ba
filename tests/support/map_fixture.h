#pragma once

#include <sys/resource.h>

#include <csignal>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "lib/grid/sector_grid.h"
#include "lib/io/byte_source.h"
#include "lib/map/map_data.h"
#include "lib/map/sector_record.h"
#include "lib/map/sector_types.h"

// The value of the sector type or way `name` ("Road", "Plains, road").
inline std::uint8_t type_named(const char* name) {
    return static_cast<std::uint8_t>(get_secinfo(name));
}

// A map data file in which every sector differs from its neighbours and every field from the
// others in its record, so that a field read or shown from the wrong place shows. Sector s
// (1..256) holds, in the file's byte order:
//   way north (s+1+shift) % 39, way east (s+2+shift) % 39, way south (s+3+shift) % 39,
//   way west (s+4+shift) % 39, sector type (s+5+shift) % 39,
//   red (3s+shift) % 256, black (5s+shift) % 256, yellow (7s+shift) % 256, extra 256-s.
inline std::vector<std::uint8_t> chosen_map(int shift = 0) {
    std::vector<std::uint8_t> bytes;
    for (int s = 1; s <= 256; ++s) {
        for (int way = 1; way <= 5; ++way) {
            bytes.push_back(static_cast<std::uint8_t>((s + way + shift) % 39));
        }
        for (int factor : {3, 5, 7}) {
            bytes.push_back(static_cast<std::uint8_t>((factor * s + shift) % 256));
        }
        bytes.push_back(static_cast<std::uint8_t>(256 - s));
    }
    return bytes;
}

// The table that the map data reader reads from the bytes of a map data file.
inline sector_table sectors_of(std::span<const std::uint8_t> bytes) {
    memory_source source(bytes);
    return read_sector_table(source);
}

// The way value "Road".
inline constexpr std::uint8_t road_way = 1;

// Every sector "Plains", every way between neighbours "Plains" both ways, every way off the
// map "Impassable": nothing disagrees.
inline sector_table agreeing_map() {
    constexpr std::uint8_t plains = 2;
    constexpr std::uint8_t impassable = 9;
    sector_table sectors;
    for (int sector = 1; sector <= sector_count; ++sector) {
        auto way = [&](int direction) {
            return neighbour_index(sector, direction) ? plains : impassable;
        };
        sectors[sector] = {plains, way(north), way(east), way(south), way(west), 0, 0, 0, 0};
    }
    return sectors;
}

// While it lives, no file of this process may grow past the given size: a write beyond it
// fails as on a full disk. The signal the system sends for it is ignored, so the write only
// reports the failure.
class file_size_limit {
  public:
    explicit file_size_limit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &old_);
        rlimit limited = old_;
        limited.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limited);
        old_handler_ = std::signal(SIGXFSZ, SIG_IGN);
    }
    ~file_size_limit() {
        ::setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, old_handler_);
    }
    file_size_limit(const file_size_limit&) = delete;
    file_size_limit& operator=(const file_size_limit&) = delete;

  private:
    rlimit old_{};
    void (*old_handler_)(int) = nullptr;
};
