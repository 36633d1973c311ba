#pragma once

#include <string>

// Loading a shared module at run time, the one thing of it that differs from host to host.
// What hmktool does with the module, and how it reports a failure, is qt_module.cpp's.

// The module at path, loaded with all its symbols bound at once; nullptr when it cannot be
// loaded, with the host's reason in `reason`.
void* load_module(const std::string& path, std::string& reason);

// The address of the module's entry point `name`, or nullptr when it has none.
void* module_entry(void* module, const char* name);
