// In-process figures: the PCX conversion of each picture named on the command line, against
// copying the same number of bytes into fresh memory; opening and saving a game executable
// of each build, and reading session files of two sizes, against reading and writing the
// same bytes directly; the stamp a save takes of the executable, against reading it whole.
//   hmk_bench [benchmark flags] PICTURE.pcx...
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "lib/exe/basic_data.h"
#include "lib/exe/basic_reader.h"
#include "lib/exe/builds.h"
#include "lib/exe/detection.h"
#include "lib/exe/write_basic.h"
#include "lib/io/byte_file.h"
#include "lib/io/byte_source.h"
#include "lib/io/data_files.h"
#include "lib/io/file_stamp.h"
#include "lib/picture/pcx_decoder.h"
#include "lib/session/session_file.h"

namespace {

std::vector<std::uint8_t> read_whole(const std::string& path) {
    std::vector<std::uint8_t> bytes(std::filesystem::file_size(path));
    byte_file file;
    if (!file.open_for_reading(path)) {
        std::fprintf(stderr, "cannot open %s\n", path.c_str());
        std::exit(1);
    }
    file_source(file).read_exact(bytes);
    return bytes;
}

// The conversion from bytes already in memory: the decoder alone.
void convert_in_memory(benchmark::State& run, const std::vector<std::uint8_t>& pcx) {
    std::size_t size = 0;
    for (auto _ : run) {
        memory_source input(pcx);
        auto bmp = ConvertToBMP(input);
        size = bmp->size();
        benchmark::DoNotOptimize(bmp->data());
    }
    run.SetBytesProcessed(static_cast<std::int64_t>(run.iterations() * size));
}

// The conversion as the editor runs it: from the file.
void convert_from_file(benchmark::State& run, const std::string& path) {
    for (auto _ : run) {
        byte_file file;
        file.open_for_reading(path);
        file_source input(file);
        auto bmp = ConvertToBMP(input);
        benchmark::DoNotOptimize(bmp->data());
    }
}

// The floor: the decoded size copied into memory just taken from the system, the way the
// conversion takes the memory for its BMP. A benchmark loop that freed and took the same
// heap block again would copy into memory already in place, which no single load gets; that
// figure is given too, for comparison.
void copy_decoded_size(benchmark::State& run, std::size_t size) {
    std::vector<std::uint8_t> source(size, 7);
    for (auto _ : run) {
        memory_stream target;
        target.SetSize(size);
        std::memcpy(target.data(), source.data(), size);
        benchmark::DoNotOptimize(target.data());
    }
    run.SetBytesProcessed(static_cast<std::int64_t>(run.iterations() * size));
}

void copy_into_warm_memory(benchmark::State& run, std::size_t size) {
    std::vector<std::uint8_t> source(size, 7);
    std::vector<std::uint8_t> target(size);
    for (auto _ : run) {
        std::memcpy(target.data(), source.data(), size);
        benchmark::DoNotOptimize(target.data());
    }
    run.SetBytesProcessed(static_cast<std::int64_t>(run.iterations() * size));
}

void register_picture(const std::string& path) {
    const std::string name = std::filesystem::path(path).stem().string();
    auto pcx = std::make_shared<std::vector<std::uint8_t>>(read_whole(path));
    memory_source probe(*pcx);
    const auto bmp = ConvertToBMP(probe);
    if (!bmp) {
        std::fprintf(stderr, "%s is not a PCX the editor converts\n", path.c_str());
        std::exit(1);
    }
    const std::size_t size = bmp->size();
    const std::vector<std::pair<std::string, std::function<void(benchmark::State&)>>> kinds = {
        {"pcx_convert_memory/", [pcx](benchmark::State& run) { convert_in_memory(run, *pcx); }},
        {"pcx_convert_file/", [path](benchmark::State& run) { convert_from_file(run, path); }},
        {"memory_copy_floor/", [size](benchmark::State& run) { copy_decoded_size(run, size); }},
        {"memory_copy_warm/", [size](benchmark::State& run) { copy_into_warm_memory(run, size); }},
    };
    for (const auto& [kind, measure] : kinds) {
        benchmark::RegisterBenchmark((kind + name).c_str(), measure)->Unit(benchmark::kMillisecond);
    }
}

// The places an open reads and a save writes, in the build's executable and in the payload.
struct place {
    std::int64_t offset;
    std::size_t size;
};

std::vector<place> read_places(int build) {
    return {
        {known_build_of(build).signature_offset, release_signature.size()},
        {mine_block_of(build), mine_block_size},
        {income_block_of(build), income_block_size},
        {enemy_block_of(build), enemy_block_size},
        {patch_entry_of(build, marker_entry_of(build)).exe_offset, 7},
    };
}

// A sparse file of the build's size with its signature, as the game's executable looks to
// the editor.
std::string make_executable(const std::string& folder, int build) {
    const std::string path = folder + "/build" + std::to_string(build) + ".exe";
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC, 0644);
    const known_build& facts = known_build_of(build);
    if (fd < 0 || ::ftruncate(fd, facts.file_size) != 0 ||
        ::pwrite(fd, release_signature.data(), release_signature.size(), facts.signature_offset) !=
            static_cast<ssize_t>(release_signature.size())) {
        std::perror(path.c_str());
        std::exit(1);
    }
    ::close(fd);
    return path;
}

// As the editor opens an executable: its build recognised, then the file opened again and
// read while it still is that build.
void open_executable(benchmark::State& run, const std::string& path, int build) {
    for (auto _ : run) {
        byte_file exe;
        if (detect_build(path) != build || !exe.open_existing(path)) {
            run.SkipWithError("not recognised");
            break;
        }
        file_source source(exe);
        if (!is_of_build(source, build)) {
            run.SkipWithError("not recognised");
            break;
        }
        benchmark::DoNotOptimize(read_executable_basic(source, build));
        close_checked(exe);
    }
}

void read_directly(benchmark::State& run, const std::string& path, int build) {
    const auto places = read_places(build);
    std::vector<std::uint8_t> buffer(1024);
    for (auto _ : run) {
        const int fd = ::open(path.c_str(), O_RDWR);
        struct stat info {};
        ::fstat(fd, &info);
        for (const auto& at : places) {
            benchmark::DoNotOptimize(::pread(fd, buffer.data(), at.size, at.offset));
        }
        ::close(fd);
    }
}

// The default basic settings beside the program, which every save writes.
std::optional<basic_settings> default_settings() {
    const std::string folder = HMK_PROGRAM_DIR;
    const auto mines = read_default_mines(folder + mine_defaults_name);
    const auto groups = read_default_groups(folder + enemy_defaults_name);
    if (!mines || !groups) {
        return std::nullopt;
    }
    return basic_settings{*mines, *groups};
}

// The executable is unpatched and the shipped payloads hold no patch code, so the save keeps it
// unpatched: the three blocks are written, the patch areas keep their bytes.
void save_executable(benchmark::State& run, const std::string& path, int build) {
    const basic_settings settings = default_settings().value();
    for (auto _ : run) {
        if (detect_build(path) != build ||
            !write_executable_basic(path, build, settings, false, HMK_PROGRAM_DIR)) {
            run.SkipWithError("not saved");
            break;
        }
    }
}

void write_directly(benchmark::State& run, const std::string& path, int build) {
    std::vector<place> blocks = {
        {mine_block_of(build), mine_block_size},
        {income_block_of(build), income_block_size},
        {enemy_block_of(build), enemy_block_size},
    };
    std::vector<place> sources;
    std::vector<std::int64_t> targets;
    for (int entry = 1; entry <= patch_entry_count; ++entry) {
        const auto patch = patch_entry_of(build, entry);
        if (patch.length > 0) {
            sources.push_back({patch.source_offset, static_cast<std::size_t>(patch.length)});
            targets.push_back(patch.exe_offset);
        }
    }
    const std::string payload = std::string(HMK_PROGRAM_DIR) + patch_payload_name;
    std::vector<std::uint8_t> buffer(4096, 1);
    for (auto _ : run) {
        // What a save does to the files, and nothing else: the signature checked, the payload
        // read, the blocks and the patch written.
        const int exe = ::open(path.c_str(), O_RDWR);
        struct stat info {};
        ::fstat(exe, &info);
        const auto& signature = read_places(build)[0];
        benchmark::DoNotOptimize(::pread(exe, buffer.data(), signature.size, signature.offset));
        const int source = ::open(payload.c_str(), O_RDONLY);
        std::vector<std::vector<std::uint8_t>> areas;
        for (const auto& at : sources) {
            areas.emplace_back(at.size);
            benchmark::DoNotOptimize(::pread(source, areas.back().data(), at.size, at.offset));
        }
        ::close(source);
        for (const auto& at : blocks) {
            benchmark::DoNotOptimize(::pwrite(exe, buffer.data(), at.size, at.offset));
        }
        for (std::size_t i = 0; i < areas.size(); ++i) {
            benchmark::DoNotOptimize(::pwrite(exe, areas[i].data(), areas[i].size(), targets[i]));
        }
        ::close(exe);
    }
}

// What each save of the editor adds: the stamp of the file before it writes (has another
// program changed it?) and after (what this save wrote). Its floor is reading the same bytes.
void stamp_executable(benchmark::State& run, const std::string& path, int) {
    for (auto _ : run) {
        benchmark::DoNotOptimize(stamp_of(path));
    }
}

void read_whole_directly(benchmark::State& run, const std::string& path, int) {
    std::vector<std::uint8_t> buffer(1 << 16);
    for (auto _ : run) {
        const int fd = ::open(path.c_str(), O_RDONLY);
        while (::read(fd, buffer.data(), buffer.size()) > 0) {
            benchmark::DoNotOptimize(buffer.data());
        }
        ::close(fd);
    }
}

void register_executables(const std::string& folder) {
    for (int build = 1; build <= build_count; ++build) {
        const std::string path = make_executable(folder, build);
        const std::string name = "/build" + std::to_string(build);
        const struct {
            const char* what;
            void (*measure)(benchmark::State&, const std::string&, int);
        } kinds[] = {
            {"exe_open", open_executable},   {"exe_read_directly", read_directly},
            {"exe_save", save_executable},   {"exe_write_directly", write_directly},
            {"exe_stamp", stamp_executable}, {"exe_read_whole_directly", read_whole_directly},
        };
        for (const auto& kind : kinds) {
            auto* measure = kind.measure;
            benchmark::RegisterBenchmark((kind.what + name).c_str(), [path, build, measure](
                                                                         benchmark::State& run) {
                measure(run, path, build);
            })->Unit(benchmark::kMicrosecond);
        }
    }
}

// "Last Session" on a session file of the given size: one long line, or lines of a short
// path each, read to the end with nothing done for them. Against it, the same bytes read
// straight into memory; the two sizes together show whether the read is linear in the size.
std::string make_session_file(const std::string& folder, const std::string& name, std::size_t size,
                              bool short_lines) {
    std::string content;
    if (short_lines) {
        while (content.size() + 12 <= size) {
            content += "bin=/x.bin\r\n";
        }
    } else {
        content = "exe=/" + std::string(size - 7, 'a') + "\r\n";
    }
    const std::string path = folder + "/" + name + ".ini";
    std::FILE* out = std::fopen(path.c_str(), "wb");
    if (out == nullptr || std::fwrite(content.data(), 1, content.size(), out) != content.size() ||
        std::fclose(out) != 0) {
        std::perror(path.c_str());
        std::exit(1);
    }
    return path;
}

void read_session_file(benchmark::State& run, const std::string& path) {
    std::size_t lines = 0;
    for (auto _ : run) {
        byte_file file;
        file.open_existing(path);
        file_source source(file);
        read_session(source, [&lines](const session_action&) { ++lines; });
    }
    benchmark::DoNotOptimize(lines);
}

void read_session_directly(benchmark::State& run, const std::string& path) {
    std::vector<std::uint8_t> bytes(std::filesystem::file_size(path));
    for (auto _ : run) {
        const int fd = ::open(path.c_str(), O_RDWR);
        benchmark::DoNotOptimize(::read(fd, bytes.data(), bytes.size()));
        ::close(fd);
    }
}

void register_session_files(const std::string& folder) {
    const struct {
        const char* name;
        std::size_t size;
        bool short_lines;
    } files[] = {
        {"256KiB_one_line", 256 << 10, false},
        {"1MiB_one_line", 1 << 20, false},
        {"256KiB_short_lines", 256 << 10, true},
        {"1MiB_short_lines", 1 << 20, true},
    };
    for (const auto& file : files) {
        const std::string path = make_session_file(folder, file.name, file.size, file.short_lines);
        benchmark::RegisterBenchmark(
            (std::string("session_read/") + file.name).c_str(),
            [path](benchmark::State& run) { read_session_file(run, path); })
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(
            (std::string("session_read_directly/") + file.name).c_str(),
            [path](benchmark::State& run) { read_session_directly(run, path); })
            ->Unit(benchmark::kMicrosecond);
    }
}

}  // namespace

int main(int argc, char* argv[]) {
    benchmark::Initialize(&argc, argv);
    if (!default_settings()) {
        std::fprintf(stderr, "the default data files are missing in %s\n", HMK_PROGRAM_DIR);
        return 1;
    }
    for (int i = 1; i < argc; ++i) {
        register_picture(argv[i]);
    }
    char folder_template[] = "/tmp/hmk-bench-XXXXXX";
    const char* folder = ::mkdtemp(folder_template);
    if (folder == nullptr) {
        std::perror("mkdtemp");
        return 1;
    }
    register_executables(folder);
    register_session_files(folder);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::filesystem::remove_all(folder);
    return 0;
}
