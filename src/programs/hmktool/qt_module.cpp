#include "programs/hmktool/qt_module.h"

#include <string>

#include "programs/hmktool/map_file.h"
#include "programs/hmktool/platform/module_loader.h"
#include "programs/hmktool/tool_command.h"

namespace {

// The module beside the program; where hmktool cannot find its own folder, the host's own
// search for a library of that name.
void* open_qt_module() {
    std::string reason;
    void* module = load_module(program_folder() + qt_module_name, reason);
    if (module == nullptr) {
        throw tool_error("cannot load hmktool's Qt module: " + reason);
    }
    return module;
}

}  // namespace

void* qt_module_entry(const char* name) {
    static void* const module = open_qt_module();
    void* entry = module_entry(module, name);
    if (entry == nullptr) {
        throw tool_error(std::string("cannot load hmktool's Qt module: it has no entry point ") +
                         name);
    }
    return entry;
}
