#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "support/exe_fixture.h"
#include "support/map_fixture.h"
#include "tool_runs.h"

namespace {

// The header of a PCX picture of 2 x 1 pixels: the manufacturer byte 10, version 5,
// run-length encoded, 8 bits in one plane, lines of 2 bytes.
std::vector<std::uint8_t> pcx_start() {
    std::vector<std::uint8_t> bytes(128, 0);
    bytes[0] = 10;
    bytes[1] = 5;
    bytes[2] = 1;
    bytes[3] = 8;
    bytes[8] = 1;  // XMax
    bytes[65] = 1;
    bytes[66] = 2;
    return bytes;
}

// The bytes made `size` long, filled with zero bytes.
std::vector<std::uint8_t> sized(std::vector<std::uint8_t> bytes, std::size_t size) {
    bytes.resize(size, 0);
    return bytes;
}

std::string text_of(const std::vector<std::uint8_t>& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

// The files a careless command line names, each in a folder of its own.
struct wrong_output {
    const char* what;
    std::vector<std::string> arguments;  // OUTPUT stands for the file the test made
    std::string output_name;
    std::vector<std::uint8_t> output_bytes;  // empty: a game executable of build 2
    std::string found;                       // what the message says the file is
};

// The arguments with OUTPUT replaced by the output and each file name put into the folder;
// the command and its options stay as they are.
std::vector<std::string> with_output(const std::vector<std::string>& arguments, const temp_dir& dir,
                                     const std::string& output) {
    const std::set<std::string> words = {"import", "export", "render", "convert", "-o"};
    std::vector<std::string> filled;
    for (const std::string& argument : arguments) {
        filled.push_back(argument == "OUTPUT"        ? output
                         : words.count(argument) > 0 ? argument
                                                     : dir.path(argument));
    }
    return filled;
}

}  // namespace

TEST(tool_output_guard, refuses_to_replace_a_file_of_another_kind_and_writes_nothing) {
    const std::string session = std::string("[hmktlx.ini]\nexe=\nbin=\npcx=\n");
    const std::vector<wrong_output> cases = {
        {"a map text imported over the game",
         {"import", "map.txt", "-o", "OUTPUT"},
         "hmk.exe",
         {},
         "a game executable, build "},
        {"the game's text exported over the game",
         {"export", "OUTPUT", "-o", "OUTPUT"},
         "hmk.exe",
         {},
         "the command's own input "},
        {"a map exported over itself",
         {"export", "OUTPUT", "-o", "OUTPUT"},
         "my.bin",
         chosen_map(),
         "the command's own input "},
        {"a map rendered over the game",
         {"render", "map.bin", "-o", "OUTPUT"},
         "hmk.exe",
         {},
         "a game executable, build "},
        {"a map rendered over a picture",
         {"render", "map.bin", "-o", "OUTPUT"},
         "b_map.png",
         pcx_start(),
         "a PCX picture"},
        {"a map exported over a session file",
         {"export", "map.bin", "-o", "OUTPUT"},
         "notes.txt",
         std::vector<std::uint8_t>(session.begin(), session.end()),
         "a session file"},
        {"a picture converted over the game",
         {"convert", "b_map.pcx", "OUTPUT"},
         "hmk.ppm",
         {},
         "a game executable, build "},
        {"a map text imported over a text",
         {"import", "map.txt", "-o", "OUTPUT"},
         "notes.bin",
         std::vector<std::uint8_t>(5, 'x'),
         "no map data file: it holds 5 bytes"},
        // A file of a map's size, or of a build's, is what its content says it is.
        {"a map text imported over a picture of 2,304 bytes",
         {"import", "map.txt", "-o", "OUTPUT"},
         "b_map.bin",
         sized(pcx_start(), 2304),
         "a PCX picture"},
        {"a map exported over a picture of 2,304 bytes",
         {"export", "map.bin", "-o", "OUTPUT"},
         "b_map.txt",
         sized(pcx_start(), 2304),
         "a PCX picture"},
        {"a map text imported over a session file of 2,304 bytes",
         {"import", "map.txt", "-o", "OUTPUT"},
         "my.bin",
         sized(std::vector<std::uint8_t>(session.begin(), session.end()), 2304),
         "a session file"},
        {"a map rendered over a picture of a build's size",
         {"render", "map.bin", "-o", "OUTPUT"},
         "b_map.png",
         sized(pcx_start(), 2961920),
         "a PCX picture"},
        // Text and pictures are never written over a map.
        {"a map exported over another map",
         {"export", "map.bin", "-o", "OUTPUT"},
         "victim.bin",
         chosen_map(),
         "a map data file"},
        {"a map rendered over another map",
         {"render", "map.bin", "-o", "OUTPUT"},
         "victim.png",
         chosen_map(),
         "a map data file"},
        {"a picture converted over a map",
         {"convert", "b_map.pcx", "OUTPUT"},
         "victim.ppm",
         chosen_map(),
         "a map data file"},
    };
    for (const wrong_output& c : cases) {
        temp_dir dir;
        const std::string map = dir.write("map.bin", chosen_map());
        const process_result exported = run_hmktool({"export", map});
        ASSERT_EQ(exported.status, 0) << exported.err;
        dir.write_text("map.txt", exported.out);
        dir.write("b_map.pcx", pcx_start());
        const std::string output = c.output_bytes.empty()
                                       ? make_executable(dir, 2, c.output_name)
                                       : dir.write(c.output_name, c.output_bytes);
        const std::vector<std::uint8_t> before = read_file(output);

        const process_result run = run_hmktool(with_output(c.arguments, dir, output));
        EXPECT_EQ(run.status, 2) << c.what;
        EXPECT_NE(run.err.find(output + ": not replaced: it is " + c.found), std::string::npos)
            << c.what << ": " << run.err;
        // The hint to force it only where replacing may be meant: never over the game, a
        // picture, a session file or the command's own input.
        const bool may_be_meant = c.found.starts_with("no map data file");
        EXPECT_EQ(run.err.find("nothing was written (--force replaces it)") != std::string::npos,
                  may_be_meant)
            << c.what << ": " << run.err;
        EXPECT_TRUE(read_file(output) == before) << c.what;
        EXPECT_FALSE(std::filesystem::exists(output + ".bak")) << c.what;
    }
}

TEST(tool_output_guard, replaces_a_map_data_file_or_a_new_name_as_before) {
    temp_dir dir;
    const std::string map = dir.write("map.bin", chosen_map());
    const process_result exported = run_hmktool({"export", map, "-o", dir.path("map.txt")});
    ASSERT_EQ(exported.status, 0) << exported.err;
    const std::string old_map = dir.write("old.bin", std::vector<std::uint8_t>(2304, 9));
    const process_result imported = run_hmktool({"import", dir.path("map.txt"), "-o", old_map});
    EXPECT_EQ(imported.status, 0) << imported.err;
    EXPECT_TRUE(read_file(old_map) == chosen_map());
    // A text over an older text of the same export is what a script does every day.
    const process_result again = run_hmktool({"export", map, "-o", dir.path("map.txt")});
    EXPECT_EQ(again.status, 0) << again.err;
}

TEST(tool_output_guard, force_replaces_the_game_after_keeping_its_backup) {
    temp_dir dir;
    const process_result exported = run_hmktool({"export", dir.write("map.bin", chosen_map())});
    ASSERT_EQ(exported.status, 0) << exported.err;
    const std::string text = dir.write_text("map.txt", exported.out);
    const std::string exe = make_executable(dir, 2);
    const std::vector<std::uint8_t> game = read_file(exe);

    const process_result run = run_hmktool({"import", text, "-o", exe, "--force"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(read_file(exe) == chosen_map());
    ASSERT_TRUE(std::filesystem::exists(exe + ".bak"));
    EXPECT_TRUE(read_file(exe + ".bak") == game);
    EXPECT_EQ(text_of(read_file(text)), exported.out);
}

// hmktool as ./run leaves it, in a folder of its own with stand-ins for what it ships beside
// itself: no output replaces one of them, nor the program, unless --force says so.
TEST(tool_output_guard, never_replaces_the_program_or_what_it_ships_beside_itself) {
    temp_dir folder;
    const std::string program = folder.path("hmktool");
    std::filesystem::copy_file(HMKTOOL, program);
    temp_dir work;
    const std::string map = work.write("map.bin", chosen_map());
    const process_result exported = run_hmktool({"export", map});
    ASSERT_EQ(exported.status, 0) << exported.err;
    const std::string text = work.write_text("map.txt", exported.out);

    const struct {
        std::string name;
        std::string what;
        std::vector<std::uint8_t> bytes;  // empty: the program itself
    } shipped[] = {
        {"hmktool", "hmktool itself", {}},
        {"hmktlx", "the editor hmktlx", {0x7F, 'E', 'L', 'F'}},
        {"libhmktool_qt.so", "hmktool's Qt module libhmktool_qt.so", {0x7F, 'E', 'L', 'F'}},
        {"readme.htm", "the editor's user's guide readme.htm", {'<', 'p', '>'}},
        {"hmktool.bash", "hmktool's bash completion hmktool.bash", {'#'}},
        {"hmktool.1", "hmktool's manual page hmktool.1", {'.'}},
        {"tlx_add.dat", "the editor's data file tlx_add.dat", chosen_map()},
        {"tlx_map.bmp", "the editor's data file tlx_map.bmp", {'B', 'M'}},
        {"hmktlx.ini", "the editor's session file hmktlx.ini", {'['}},
    };
    for (const auto& file : shipped) {
        const std::string path = file.bytes.empty() ? program : folder.write(file.name, file.bytes);
        const std::vector<std::uint8_t> before = read_file(path);
        // Only a new default data file may be what the user meant.
        const bool may_be_meant = file.what.starts_with("the editor's data file");
        for (const std::vector<std::string>& command :
             {std::vector<std::string>{program, "import", text, "-o", path},
              std::vector<std::string>{program, "export", map, "-o", path}}) {
            const process_result run = run_process(command);
            EXPECT_EQ(run.status, 2) << command[1] << " over " << file.name << ": " << run.err;
            EXPECT_EQ(run.err, "hmktool: " + path + ": not replaced: it is " + file.what +
                                   "; nothing was written" +
                                   (may_be_meant ? " (--force replaces it)" : "") + "\n")
                << command[1] << " over " << file.name;
            EXPECT_TRUE(read_file(path) == before) << command[1] << " over " << file.name;
        }
    }
    // --force makes a new default map.
    const process_result forced =
        run_process({program, "import", text, "-o", folder.path("tlx_add.dat"), "--force"});
    EXPECT_EQ(forced.status, 0) << forced.err;
}

// Only an executable of the same build under NAME.bak keeps the game: a file of the right size
// that holds something else would let --force destroy the only original.
TEST(tool_output_guard, force_keeps_the_game_when_its_backup_name_holds_no_copy_of_its_build) {
    namespace fs = std::filesystem;
    const struct {
        const char* what;
        void (*make)(const std::string& backup);
        std::string reason;
    } cases[] = {
        {"zeros of the game's size (truncate -s)",
         [](const std::string& backup) { make_sparse_file(backup, sheet_of(1).file_size); },
         "it is no game executable of a known build: it has the size of HMK v.1.07 US"},
        {"an executable of another build",
         [](const std::string& backup) { make_executable_at(backup, 2); },
         "it is an executable of HMK v.1.06 US, not of HMK v.1.07 US"},
        {"a link to another program",
         [](const std::string& backup) { fs::create_symlink(HMKTOOL, backup); },
         "it is no game executable of a known build: its size"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        temp_dir dir;
        const std::string map = dir.write("map.bin", chosen_map());
        const std::string exe = make_executable(dir, 1);
        c.make(exe + ".bak");
        const std::vector<std::uint8_t> game = read_file(exe);
        const std::vector<std::uint8_t> backup = read_file(exe + ".bak");

        const process_result run = run_hmktool({"export", map, "-o", exe, "--force"});
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.err.find(exe + ": Cannot use " + exe + ".bak as the backup: " + c.reason),
                  std::string::npos)
            << run.err;
        EXPECT_TRUE(read_file(exe) == game);
        EXPECT_TRUE(read_file(exe + ".bak") == backup);
    }
}
