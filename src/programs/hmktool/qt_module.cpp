#include "programs/hmktool/qt_module.h"

#include <dlfcn.h>

#include <filesystem>
#include <string>

#include "programs/hmktool/tool_command.h"

namespace {

void* open_module() {
    std::error_code failed;
    const auto program = std::filesystem::read_symlink("/proc/self/exe", failed);
    const std::string module =
        (failed ? std::filesystem::path(qt_module_name) : program.parent_path() / qt_module_name)
            .string();
    void* handle = ::dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        throw tool_error(std::string("cannot load hmktool's Qt module: ") + ::dlerror());
    }
    return handle;
}

}  // namespace

void* qt_module_entry(const char* name) {
    static void* const module = open_module();
    void* entry = ::dlsym(module, name);
    if (entry == nullptr) {
        throw tool_error(std::string("cannot load hmktool's Qt module: it has no entry point ") +
                         name);
    }
    return entry;
}
