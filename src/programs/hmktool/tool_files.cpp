#include "programs/hmktool/tool_files.h"

#include <iostream>
#include <span>

#include "lib/io/byte_file.h"
#include "lib/io/byte_source.h"
#include "lib/io/replacing_file.h"
#include "programs/hmktool/tool_command.h"

void write_text_file(const std::string& path, const std::string& text) {
    replacing_file file;
    if (!file.open(path)) {
        throw tool_error(path + ": cannot be written");
    }
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    file.write_bytes(std::span<const std::uint8_t>(bytes, text.size()));
    file.commit();
}

bool is_standard_output(const std::string& path) {
    return path == standard_output_name;
}

void write_standard_output(std::string_view bytes) {
    std::cout.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    std::cout.flush();
    if (!std::cout) {
        throw tool_error("cannot write to standard output");
    }
}

void write_output(const std::string& path, std::string_view bytes) {
    if (is_standard_output(path)) {
        write_standard_output(bytes);
    } else {
        write_text_file(path, std::string(bytes));
    }
}
