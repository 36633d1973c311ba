/*
 * Hands a picture to a library loaded at run time through its single C function, and turns a
 * failure to load or to write into a tool_error.
 */
#include "tool/qt_picture_writer.h"

#include <dlfcn.h>

#include <array>
#include <filesystem>

#include "tool/tool_command.h"

namespace {

write_qt_picture_function load_module() {
    std::error_code failed;
    const auto program = std::filesystem::read_symlink("/proc/self/exe", failed);
    // If the link cannot be read, the bare name is left, which dlopen looks for on the system's
    // library path.
    const std::string module = (failed ? std::filesystem::path(qt_picture_module_name)
                                       : program.parent_path() / qt_picture_module_name)
                                   .string();
    void* handle = ::dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        throw tool_error(std::string("cannot load the picture writer: ") + ::dlerror());
    }
    auto* entry =
        reinterpret_cast<write_qt_picture_function>(::dlsym(handle, "hmktool_write_qt_picture"));
    if (entry == nullptr) {
        throw tool_error("cannot load the picture writer: " + module + " has no entry point");
    }
    // The handle is never closed, as the returned pointer is good only while the module stays
    // loaded.
    return entry;
}

}  // namespace

void write_qt_picture(const std::uint8_t* bmp, std::size_t size, const std::string& path,
                      const char* format) {
    // Loaded once per run; a load that throws is tried again on the next call.
    static const write_qt_picture_function write = load_module();
    std::array<char, 512> error{};
    if (!write(bmp, size, path.c_str(), format, error.data(), error.size())) {
        throw tool_error("cannot write " + path + ": " + error.data());
    }
}
