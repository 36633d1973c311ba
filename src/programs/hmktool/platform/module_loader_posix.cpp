// Loading hmktool's Qt module on a POSIX host, with dlopen. A Windows build puts LoadLibraryW
// and GetProcAddress here (or QLibrary, where Qt is loaded anyway), with the reason from
// GetLastError.
#include "programs/hmktool/platform/module_loader.h"

#include <dlfcn.h>

void* load_module(const std::string& path, std::string& reason) {
    // Bound at once, so a module that does not fit this hmktool fails here and not in the
    // middle of a command; its symbols stay its own.
    void* module = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr) {
        reason = ::dlerror();
    }
    return module;
}

void* module_entry(void* module, const char* name) {
    return ::dlsym(module, name);
}
