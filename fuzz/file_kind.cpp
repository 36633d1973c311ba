// What kind a file is, on any bytes under names of every kind: hmktool's info says it, and
// its check before a write keeps a file from being replaced by an output of another kind. Both
// leave the file at its start. A name decides only where the content says nothing; map data
// replaces only map data; a text or a picture never replaces a map, a PCX picture or a session
// file; and --force is offered only for a map over a file of no kind the editor knows.
#include <array>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "lib/io/byte_source.h"
#include "lib/kind/file_kind.h"
#include "lib/picture/pcx_decoder.h"

namespace {

void check_at_start(byte_source& file) {
    if (file.position() != 0) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) {
        return 0;
    }
    static const std::string names[] = {"out.bin",   "hmk.exe", "b_map.PCX", "hmktlx.ini",
                                        "notes.txt", "HMK.EXE", "x"};
    const std::string& name = names[data[0] % std::size(names)];
    memory_source file(std::span<const std::uint8_t>(data + 1, size - 1));
    const file_kind kind = kind_of_file(file, name);
    check_at_start(file);
    const file_kind content = kind_of_content(file);
    check_at_start(file);
    if (content != file_kind::other && content != kind) {
        std::abort();
    }
    if (kind == file_kind::pcx_picture && !is_pcx_header(ReadPCXHeader(file))) {
        std::abort();
    }
    file.seek(0);
    const bool always_kept = kind == file_kind::map_data || kind == file_kind::pcx_picture ||
                             kind == file_kind::session_file;
    for (const output_kind output :
         {output_kind::map_data, output_kind::text, output_kind::picture}) {
        const auto kept = kind_to_keep(file, name, output);
        check_at_start(file);
        if (kept && kept->what.empty()) {
            std::abort();
        }
        const bool map_output = output == output_kind::map_data;
        if (map_output && kept.has_value() == (kind == file_kind::map_data)) {
            std::abort();
        }
        if (!map_output && always_kept && !kept) {
            std::abort();
        }
        if (kept && kept->force_may_be_meant &&
            (!map_output || (kind != file_kind::other && kind != file_kind::game_executable))) {
            std::abort();
        }
    }
    return 0;
}
