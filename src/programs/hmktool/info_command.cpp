#include "programs/hmktool/info_command.h"

#include <CLI/CLI.hpp>
#include <iostream>
#include <map>

#include "lib/exe/basic_reader.h"
#include "lib/exe/builds.h"
#include "lib/exe/detection.h"
#include "lib/grid/sector_grid.h"
#include "lib/io/byte_file.h"
#include "lib/io/byte_source.h"
#include "lib/io/data_files.h"
#include "lib/io/io_error.h"
#include "lib/kind/file_kind.h"
#include "lib/map/map_data.h"
#include "lib/map/neighbours.h"
#include "lib/map/sector_types.h"
#include "lib/map/way_findings.h"
#include "lib/picture/image_error.h"
#include "lib/picture/pcx_decoder.h"
#include "lib/session/session_file.h"
#include "lib/text/text_helpers.h"
#include "programs/hmktool/tool_files.h"

namespace {

bool has_extension(const std::string& path, const std::string& extension) {
    return path.size() >= extension.size() &&
           same_text_ignoring_case(path.substr(path.size() - extension.size()), extension);
}

void describe_executable(byte_source& file, std::ostream& out) {
    const int build = detect_build(file);
    if (build < 0) {
        out << "  game executable of no known build: " << why_no_known_build(file) << '\n';
        return;
    }
    const bool patched = read_executable_basic(file, build).patched;
    out << "  game executable, build " << known_build_of(build).label << '\n';
    out << (patched ? "  patched: the game reads its sectors from map.bin\n"
                    : "  not patched: the game uses its own sector data\n");
}

int disagreeing_ways(const sector_table& sectors) {
    int count = 0;
    for (int sector = 1; sector <= sector_count; ++sector) {
        // Each pair once, from the sector above or to the left.
        count += way_disagrees(sectors, sector, south) ? 1 : 0;
        count += way_disagrees(sectors, sector, east) ? 1 : 0;
    }
    return count;
}

void describe_map_data(byte_source& source, std::ostream& out) {
    const sector_table sectors = read_sector_table(source);
    std::map<int, int> types;
    for (const sector_record& sector : sectors) {
        ++types[sector.sector_type];
    }
    out << "  map data file, 2304 bytes: 256 sectors\n  sector types:";
    for (const auto& [type, count] : types) {
        out << "\n    " << count << " " << type_name_of(type);
    }
    out << "\n  ways that disagree with the way back: " << disagreeing_ways(sectors) << '\n';
}

std::string counted(int count, const std::string& thing) {
    return decimal_text(count) + " " + thing + (count == 1 ? "" : "s");
}

std::string colours_of(const TPCXHeader& header) {
    if (Is256ColorPCX(header)) {
        return "256 colours";
    }
    if (Is16ColorPCX(header)) {
        return "16 colours";
    }
    const int bits = header.BitsPerPixel * header.Planes;
    return bits > 0 && bits <= 24 ? decimal_text(1LL << bits) + " colours" : "no colours";
}

// Whether the editor's own decoder takes the picture: its header checks, then every line.
std::string showable(byte_source& source, const TPCXHeader& header) {
    if (!Is256ColorPCX(header) && !Is16ColorPCX(header)) {
        return "the editor cannot show it: it reads only 256-colour (8 bits, 1 plane) and "
               "16-colour (1 bit, 4 planes) pictures";
    }
    try {
        if (!ConvertToBMP(source)) {
            return "the editor cannot show it";
        }
    } catch (const image_error& error) {
        return std::string("the editor cannot show it: ") + error.what();
    } catch (const io_error& error) {
        return std::string("the editor cannot show it: ") + error.what();
    }
    return "the editor can show it";
}

void describe_pcx(byte_source& source, std::ostream& out) {
    const TPCXHeader header = ReadPCXHeader(source);
    out << "  PCX picture, " << header.XMax - header.XMin + 1 << " x "
        << header.YMax - header.YMin + 1 << " pixels, " << colours_of(header) << ": "
        << counted(header.Planes, "plane") << " of " << counted(header.BitsPerPixel, "bit")
        << " per pixel, " << header.BytesPerLine << " bytes per line\n  "
        << showable(source, header) << '\n';
}

void describe_session(byte_source& source, std::ostream& out) {
    out << "  session file\n";
    read_session_entries(source, [&out](const session_entry& entry) {
        out << "  " << session_key(entry.kind) << ": "
            << (entry.value.empty() ? "(empty: the defaults)" : entry.value) << '\n';
    });
}

void describe_unknown(const std::string& path, std::int64_t size, std::ostream& out) {
    if (has_extension(path, ".bin")) {
        out << "  damaged map data file: it holds " << size
            << " bytes, a map data file holds 2304\n";
        return;
    }
    out << "  unknown file of " << size
        << " bytes: no game executable of a known size, no map data file (2304 bytes), no PCX "
           "picture (first byte 10) and no session file (first line "
        << session_heading << ")\n";
}

}  // namespace

CLI::App* info_command::add_to(CLI::App& program) {
    CLI::App* command = program.add_subcommand(
        "info",
        "Say what each file is and what it holds: a game executable, a map data file, a "
        "PCX picture or a session file.");
    command->add_option("FILE", files_, "The files to describe")->required();
    return command;
}

int info_command::run() {
    int status = exit_done;
    for (const std::string& path : files_) {
        try {
            describe_file(path, std::cout);
        } catch (const tool_error& error) {
            std::cerr << "hmktool: " << error.what() << '\n';
            status = exit_usage;
        } catch (const io_error& error) {
            std::cerr << "hmktool: " << path << ": " << error.what() << '\n';
            status = exit_usage;
        }
    }
    return status;
}

std::unique_ptr<tool_command> make_info_command() {
    return std::make_unique<info_command>();
}

void describe_file(const std::string& path, std::ostream& out) {
    byte_file file;
    open_to_read(path, file);
    file_source source(file);
    out << path << ":\n";
    switch (kind_of_file(source, path)) {
        case file_kind::map_data:
            describe_map_data(source, out);
            break;
        case file_kind::game_executable:
            describe_executable(source, out);
            break;
        case file_kind::pcx_picture:
            describe_pcx(source, out);
            break;
        case file_kind::session_file:
            describe_session(source, out);
            break;
        case file_kind::other:
            describe_unknown(path, source.size(), out);
            break;
    }
    close_checked(file);
}
