/*
 * Checks hmktool merge as a git merge driver, in real repositories made in temporary folders. Each
 * run commits a base map on main, commits one edit on a branch and another on main, and merges the
 * branch, so that git itself starts the driver. The tables of edits and file forms are crossed,
 * which holds binary and text maps to the same results: edits of different fields combine, and a
 * field set to two values stops the merge.
 */
#include <gtest/gtest.h>

#include "lib/map/map_data.h"
#include "lib/map/map_text.h"
#include "support/map_fixture.h"
#include "tool_runs.h"

namespace {

using edit = void (*)(sector_table&);

// Two branches of a mod, each changing the map one way.
struct parallel_edit {
    const char* what;
    edit ours;
    edit theirs;
};

// Sectors 35 and 36 are adjacent lines in the text form, and the last pair changes a single line
// on both sides. Git's own line merge would report conflicts there, so a clean result shows that
// the driver merged by field.
const parallel_edit clean_edits[] = {
    {"different sectors", [](sector_table& m) { m[1].red_shirts = 7; },
     [](sector_table& m) { m[200].yellow_shirts = 9; }},
    {"neighbouring sectors", [](sector_table& m) { m[35].black_shirts = 4; },
     [](sector_table& m) { m[36].black_shirts = 5; }},
    {"different fields of one sector", [](sector_table& m) { m[35].way_north = 1; },
     [](sector_table& m) { m[35].red_shirts = 12; }},
};

// The two forms a mod keeps its map in, and how each is written and read back.
struct map_form {
    // The name's ending must match a pattern in .gitattributes, or git would not call the driver
    // for it.
    const char* file;
    void (*write)(const temp_dir&, const std::string&, const sector_table&);
    sector_table (*read)(const std::string&);
};

const map_form forms[] = {
    {"map.bin",
     [](const temp_dir& dir, const std::string& name, const sector_table& map) {
         write_map(dir, name, map);
     },
     [](const std::string& path) { return sectors_of(read_file(path)); }},
    {"map.txt",
     [](const temp_dir& dir, const std::string& name, const sector_table& map) {
         dir.write_text(name, map_data_text(map));
     },
     [](const std::string& path) { return *read_map_data_text(read_text(path)).value; }},
};

// The README's set-up: the attributes and the driver, then the map on main, committed.
void start_repository(const temp_dir& repository, const map_form& form, const sector_table& map) {
    ASSERT_EQ(git(repository, {"init", "-q", "-b", "main"}).status, 0);
    // The attributes only name the driver; its command has to be set in the repository's
    // configuration, which git does not commit.
    repository.write_text(".gitattributes", "*.bin merge=hmkmap\n*.txt merge=hmkmap\n");
    // Git replaces %O, %A and %B with files holding the base, ours and theirs, and takes the
    // result from %A, hence the -o %A. It runs the command through a shell, so the program's path
    // is quoted.
    ASSERT_EQ(git(repository, {"config", "merge.hmkmap.driver",
                               shell_quoted(HMKTOOL) + " merge %O %A %B -o %A"})
                  .status,
              0);
    form.write(repository, form.file, map);
    ASSERT_EQ(git(repository, {"add", "."}).status, 0);
    ASSERT_EQ(git(repository, {"commit", "-q", "-m", "the mod's map"}).status, 0);
}

// Changes the map on a branch "theirs" and on main, and merges theirs into main.
process_result merge_branches(const temp_dir& repository, const map_form& form,
                              const sector_table& base, edit ours, edit theirs) {
    // The base passed here must be the map start_repository committed. Each edit has to change it,
    // because git commit fails when there is nothing to commit.
    sector_table their_map = base;
    theirs(their_map);
    sector_table our_map = base;
    ours(our_map);
    // The checks here are EXPECT because ASSERT returns without a value and cannot stand in a
    // function that returns one.
    EXPECT_EQ(git(repository, {"checkout", "-q", "-b", "theirs"}).status, 0);
    form.write(repository, form.file, their_map);
    EXPECT_EQ(git(repository, {"commit", "-q", "-am", "their change"}).status, 0);
    // Going back to main restores the base map, so our edit does not build on theirs. With a
    // commit on each side git cannot fast-forward and must merge.
    EXPECT_EQ(git(repository, {"checkout", "-q", "main"}).status, 0);
    form.write(repository, form.file, our_map);
    EXPECT_EQ(git(repository, {"commit", "-q", "-am", "our change"}).status, 0);
    // The --no-edit option takes the prepared merge message, so no editor opens and waits.
    return git(repository, {"merge", "--no-edit", "theirs"});
}

TEST(hmktool_git_merge, parallel_edits_of_different_fields_merge_clean_in_either_form) {
    const sector_table base = agreeing_map();
    for (const map_form& form : forms) {
        for (const parallel_edit& row : clean_edits) {
            SCOPED_TRACE(std::string(form.file) + ": " + row.what);
            temp_dir repository;
            // A failed ASSERT in the helper only leaves the helper; this wrapper ends the test as
            // well.
            ASSERT_NO_FATAL_FAILURE(start_repository(repository, form, base));
            const process_result merged =
                merge_branches(repository, form, base, row.ours, row.theirs);
            ASSERT_EQ(merged.status, 0) << merged.out << merged.err;
            // The edits of a pair touch different fields, so applying both to the base gives the
            // same map in either order.
            sector_table expected = base;
            row.ours(expected);
            row.theirs(expected);
            EXPECT_TRUE(form.read(repository.path(form.file)) == expected);
            // Empty output means the merge was committed and no stray file was left in the work
            // tree.
            EXPECT_EQ(git(repository, {"status", "--porcelain"}).out, "");
        }
    }
}

TEST(hmktool_git_merge, the_same_field_set_apart_stops_the_merge_and_names_the_conflict) {
    const sector_table base = agreeing_map();
    for (const map_form& form : forms) {
        SCOPED_TRACE(form.file);
        temp_dir repository;
        ASSERT_NO_FATAL_FAILURE(start_repository(repository, form, base));
        // Both sides set the red shirts of C3, to 1 and 2, while each also changes a sector of its
        // own, 40 and 41. That shows whether a conflict in one field holds back the others.
        const process_result merged = merge_branches(
            repository, form, base,
            [](sector_table& m) {
                m[35].red_shirts = 1;
                m[40].yellow_shirts = 3;  // merges beside the conflict
            },
            [](sector_table& m) {
                m[35].red_shirts = 2;
                m[41].yellow_shirts = 4;
            });
        EXPECT_NE(merged.status, 0);
        // The two streams are joined, so the test does not depend on which of them carries the
        // driver's line or git's.
        const std::string said = merged.out + merged.err;
        EXPECT_NE(
            said.find("C3 red: base " + std::to_string(base[35].red_shirts) + ", ours 1, theirs 2"),
            std::string::npos)
            << said;
        EXPECT_NE(said.find("CONFLICT"), std::string::npos) << said;
        // The file holds ours for the conflict and both sides' other changes; git marks it
        // unmerged for the modder to settle.
        const sector_table left = form.read(repository.path(form.file));
        // Reading the file back in its own form also shows that a conflict leaves a readable map,
        // with no conflict markers in it.
        EXPECT_EQ(left[35].red_shirts, 1);
        EXPECT_EQ(left[40].yellow_shirts, 3);
        EXPECT_EQ(left[41].yellow_shirts, 4);
        // UU is git's short status for a path changed on both sides and still unmerged; being the
        // whole output, it also rules out leftover files.
        EXPECT_EQ(git(repository, {"status", "--porcelain"}).out,
                  std::string("UU ") + form.file + "\n");
    }
}

}  // namespace
