// Where the running hmktool lies, on Linux: the kernel names the running program in
// /proc/self/exe. A Windows build puts here the folder of GetModuleFileNameW(nullptr, ...);
// hmktool itself loads no Qt, so QCoreApplication::applicationDirPath, which the editor's
// window could use, is not at hand.
#include <filesystem>
#include <system_error>

#include "lib/text/text_helpers.h"
#include "programs/hmktool/map_file.h"

std::string program_file() {
    std::error_code error;
    const auto program = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string() : program.string();
}

std::string program_folder() {
    const std::string program = program_file();
    return program.empty() ? std::string() : directory_of(program);
}
