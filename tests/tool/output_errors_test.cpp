#include <gtest/gtest.h>

#include <unistd.h>

#include <QImage>
#include <cctype>
#include <filesystem>
#include <fstream>

#include "lib/map/map_text.h"
#include "support/dev_mount.h"
#include "support/exe_fixture.h"
#include "support/map_fixture.h"
#include "tool_runs.h"

namespace {

// hmktool with its standard output on `output` (a path bash redirects it to, or "&-" to
// close it).
process_result run_into(const std::vector<std::string>& arguments, const std::string& output) {
    std::string line = "exec " + shell_quoted(HMKTOOL);
    for (const std::string& argument : arguments) {
        line += " " + shell_quoted(argument);
    }
    return run_process({"/bin/bash", "-c", line + (output == "&-" ? " >&-" : " >" + output)});
}

struct fixture_files {
    std::string map;
    std::string other;
    std::string text;
    std::string picture = HMK_PICTURE_FIXTURES "netpbm_256.pcx";
};

fixture_files make_files(const temp_dir& dir) {
    sector_table other = agreeing_map();
    other[35].way_east = 1;
    return {write_map(dir, "map.bin", agreeing_map()), write_map(dir, "other.bin", other),
            dir.write_text("map.txt", map_data_text(other))};
}

// Every command that prints, the help and the version included: a full or closed output is
// exit status 2 with the reason, never a silent 0 or 1.
TEST(hmktool_output_errors, a_full_or_closed_standard_output_is_status_2_with_the_reason) {
    temp_dir dir;
    const fixture_files f = make_files(dir);
    const std::vector<std::vector<std::string>> lines = {
        {"export", f.map},
        {"import", f.text, "-o", "-"},
        {"diff", f.map, f.other},
        {"check", f.other, "--reference", f.map},
        {"names"},
        {"info", f.map},
        {"merge", f.map, f.other, f.map, "-o", "-"},
        {"convert", f.picture, "-"},
        {"render", f.map, "-o", "-"},
        {"--help"},
        {"--version"},
        {"diff", "--help"},
    };
    for (const auto& line : lines) {
        const process_result full = run_into(line, "/dev/full");
        EXPECT_EQ(full.status, 2) << line.front();
        EXPECT_NE(full.err.find("cannot write"), std::string::npos) << line.front() << full.err;
        EXPECT_NE(full.err.find("No space left on device"), std::string::npos)
            << line.front() << ": " << full.err;
        const process_result closed = run_into(line, "&-");
        EXPECT_EQ(closed.status, 2) << line.front();
        EXPECT_NE(closed.err.find("Bad file descriptor"), std::string::npos)
            << line.front() << ": " << closed.err;
    }
}

// -o names a device as it names a file: /dev/null takes the output, /dev/full refuses it with
// the reason.
TEST(hmktool_output_errors, a_device_given_as_output_is_written_directly) {
    temp_dir dir;
    const fixture_files f = make_files(dir);
    const std::vector<std::vector<std::string>> lines = {
        {"export", f.map, "-o"},
        {"import", f.text, "-o"},
        {"merge", f.map, f.other, f.map, "-o"},
        {"convert", f.picture, "-o"},
        {"render", f.map, "-o"},
    };
    for (auto line : lines) {
        // Standard output is a pipe here: /dev/stdout leads to it through /proc.
        line.push_back("/dev/stdout");
        const process_result piped = run_hmktool(line);
        EXPECT_EQ(piped.status, 0) << line.front() << ": " << piped.err;
        EXPECT_FALSE(piped.out.empty()) << line.front();
        line.back() = "/dev/null";
        const process_result run = run_hmktool(line);
        EXPECT_EQ(run.status, 0) << line.front() << ": " << run.err;
        line.back() = "/dev/full";
        const process_result full = run_hmktool(line);
        EXPECT_EQ(full.status, 2) << line.front();
        EXPECT_NE(full.err.find("No space left on device"), std::string::npos)
            << line.front() << ": " << full.err;
    }
}

TEST(hmktool_output_errors, a_file_that_cannot_be_written_is_named_with_the_reason) {
    temp_dir dir;
    const fixture_files f = make_files(dir);
    const process_result missing = run_hmktool({"export", f.map, "-o", dir.path("no/map.txt")});
    EXPECT_EQ(missing.status, 2);
    EXPECT_EQ(missing.err, "hmktool: " + dir.path("no/map.txt") +
                               ": cannot be written: No such file or directory\n");
    const process_result folder = run_hmktool({"import", f.text, "-o", dir.dir()});
    EXPECT_EQ(folder.status, 2);
    EXPECT_EQ(folder.err, "hmktool: " + dir.dir() + ": cannot be written: Is a directory\n");
    // A switch of the running system, not a file: written in place it would take effect. The
    // command's own name in /proc stands for them all, harmless should it be written.
    const process_result proc = run_hmktool({"export", f.map, "-o", "/proc/self/comm"});
    EXPECT_EQ(proc.status, 2);
    EXPECT_EQ(proc.err,
              "hmktool: /proc/self/comm: cannot be written: it lies on proc, a file system of the "
              "kernel's own that holds no files to save\n");
}

// As root, a new name in /dev would be a regular file among the devices: refused as the
// kernel's own file system, with nothing made there.
TEST(hmktool_output_errors, a_new_file_in_dev_is_refused) {
    if (!running_as_root() || !dev_is_devtmpfs()) {
        GTEST_SKIP() << "only root may make a file in /dev, and only a devtmpfs there counts";
    }
    temp_dir dir;
    const fixture_files f = make_files(dir);
    const std::string in_dev = "/dev/hmk-tool-test-" + std::to_string(::getpid());
    const process_result made = run_hmktool({"export", f.map, "-o", in_dev});
    const bool left = std::filesystem::exists(in_dev);
    std::filesystem::remove(in_dev);
    EXPECT_EQ(made.status, 2);
    EXPECT_EQ(made.err, "hmktool: " + in_dev +
                            ": cannot be written: it lies on devtmpfs, a file system of the "
                            "kernel's own that holds no files to save\n");
    EXPECT_FALSE(left);
}

// render and convert write the format the name says; a name that says none they know is
// refused, and nothing is written.
TEST(hmktool_picture_outputs, the_extension_chooses_png_bmp_or_ppm_and_another_is_refused) {
    temp_dir dir;
    const fixture_files f = make_files(dir);
    for (const char* extension : {"png", "bmp", "ppm", "BMP"}) {
        const std::string rendered = dir.path(std::string("r.") + extension);
        ASSERT_EQ(run_hmktool({"render", f.map, "-o", rendered}).status, 0) << extension;
        const std::string converted = dir.path(std::string("c.") + extension);
        ASSERT_EQ(run_hmktool({"convert", f.picture, "-o", converted}).status, 0) << extension;
        for (const std::string& written : {rendered, converted}) {
            QImage image;
            std::string format = extension;
            for (char& c : format) {
                c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            }
            EXPECT_TRUE(image.load(QString::fromStdString(written), format.c_str())) << written;
            EXPECT_FALSE(image.isNull()) << written;
        }
    }
    for (const char* name : {"r.gif", "r", "r.png.txt"}) {
        const process_result run = run_hmktool({"render", f.map, "-o", dir.path(name)});
        EXPECT_EQ(run.status, 2) << name;
        EXPECT_NE(run.err.find("the picture is written as .png, .bmp or .ppm"), std::string::npos)
            << run.err;
        EXPECT_FALSE(std::ifstream(dir.path(name)).good()) << name;
    }
    // convert takes OUT after the picture or as -o, not both.
    EXPECT_EQ(
        run_hmktool({"convert", f.picture, dir.path("a.ppm"), "-o", dir.path("b.ppm")}).status, 2);
}

}  // namespace
