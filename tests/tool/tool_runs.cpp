#include "tool_runs.h"

#include <fstream>
#include <sstream>

#include "lib/map/map_data.h"

process_result run_hmktool(const std::vector<std::string>& arguments) {
    std::vector<std::string> line = {HMKTOOL};
    line.insert(line.end(), arguments.begin(), arguments.end());
    return run_process(line, {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"});
}

std::string default_map_path() {
    return std::string(HMK_PROGRAM_DIR) + "tlx_add.dat";
}

std::string write_map(const temp_dir& dir, const std::string& name, const sector_table& sectors) {
    const map_bytes bytes = map_data_bytes(sectors);
    return dir.write(name, std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
}

std::string read_text(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

process_result git(const temp_dir& repository, std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(),
                     {"/usr/bin/git", "-C", repository.dir(), "-c", "user.name=Modder", "-c",
                      "user.email=modder@example.org"});
    return run_process(arguments);
}
