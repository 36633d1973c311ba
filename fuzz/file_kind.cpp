// What kind a file is, on any bytes under names of every kind: hmktool's info says it, and
// its check before a write keeps a file of another kind from being replaced. A file kept from
// replacing is always one of the kinds that are kept, and both leave the file at its start.
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "lib/io/byte_source.h"
#include "lib/kind/file_kind.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) {
        return 0;
    }
    static const std::string names[] = {"out.bin",   "hmk.exe", "b_map.PCX", "hmktlx.ini",
                                        "notes.txt", "HMK.EXE", "x"};
    const std::string& name = names[data[0] % std::size(names)];
    memory_source file(std::span<const std::uint8_t>(data + 1, size - 1));
    const file_kind kind = kind_of_file(file, name);
    if (file.position() != 0) {
        std::abort();
    }
    const auto kept = kind_to_keep(file, name);
    if (file.position() != 0) {
        std::abort();
    }
    if (kept && kept->empty()) {
        std::abort();
    }
    if (kept && kind != file_kind::game_executable && kind != file_kind::pcx_picture &&
        kind != file_kind::session_file) {
        std::abort();
    }
    if (size - 1 == 2304 && kind != file_kind::map_data && !kept) {
        std::abort();
    }
    return 0;
}
