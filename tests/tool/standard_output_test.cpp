/*
 * Checks what hmktool does when "-" is given as its output. Export, import and render must put on
 * standard output the same content they would put in a file. Import of text taken from an
 * executable must refuse instead, leaving standard output empty and the executable as it was.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>

#include "lib/map/map_data.h"
#include "lib/map/map_text.h"
#include "support/exe_fixture.h"
#include "support/map_fixture.h"
#include "tool_runs.h"

namespace {

QImage png_of(const std::string& bytes) {
    return QImage::fromData(reinterpret_cast<const uchar*>(bytes.data()),
                            static_cast<int>(bytes.size()), "PNG");
}

// "-o -" is standard output for every command that writes, and never a file named "-".
TEST(hmktool_standard_output, every_writing_command_writes_there_for_dash) {
    temp_dir dir;
    const std::vector<std::uint8_t> bytes = chosen_map();
    const std::string map = dir.write("map.bin", bytes);
    const std::string text = map_data_text(sectors_of(bytes));
    const std::string text_file = dir.write_text("map.txt", text);
    // A tool that took "-" for a file name would create it in the folder the tests run in. It must
    // not exist beforehand, or the last check would prove nothing.
    const std::filesystem::path dash = std::filesystem::current_path() / "-";
    ASSERT_FALSE(std::filesystem::exists(dash));

    const process_result exported = run_hmktool({"export", map, "-o", "-"});
    EXPECT_EQ(exported.status, 0) << exported.err;
    EXPECT_EQ(exported.out, text);

    const process_result imported = run_hmktool({"import", text_file, "-o", "-"});
    EXPECT_EQ(imported.status, 0) << imported.err;
    EXPECT_EQ(imported.out, std::string(bytes.begin(), bytes.end()));

    const std::string file_png = dir.path("map.png");
    ASSERT_EQ(run_hmktool({"render", map, "-o", file_png}).status, 0);
    const process_result rendered = run_hmktool({"render", map, "-o", "-"});
    EXPECT_EQ(rendered.status, 0) << rendered.err;
    EXPECT_EQ(png_of(rendered.out), QImage(QString::fromStdString(file_png)));
    // Two null images compare equal, so the comparison above needs this check to rule out two
    // unreadable PNGs.
    EXPECT_FALSE(png_of(rendered.out).isNull());

    EXPECT_FALSE(std::filesystem::exists(dash));
}

TEST(hmktool_standard_output, basic_data_is_not_written_there_but_into_an_executable) {
    temp_dir dir;
    const std::string exe = make_executable(dir, 2);
    const process_result exported = run_hmktool({"export", exe});
    ASSERT_EQ(exported.status, 0) << exported.err;
    const std::string text = dir.write_text("basic.txt", exported.out);
    // Taken after the export, so any difference found later comes from the refused import.
    const auto before = read_file(exe);

    const process_result run = run_hmktool({"import", text, "-o", "-"});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find("standard output cannot take it; nothing was written"),
              std::string::npos)
        << run.err;
    EXPECT_EQ(read_file(exe), before);
}

}  // namespace
