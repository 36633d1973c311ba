/*
 * Merges two changed versions of the same data against their common ancestor and writes the result
 * in the form of OURS. run() locks the output, reads the three inputs, refuses mixed kinds and
 * executables, and lets merged_output build all the bytes in memory. Only then is the output
 * checked and written, so a refusal leaves it as it was. Conflicts do not stop the writing: they
 * are listed afterwards and show in the exit status.
 */
#include "programs/hmktool/merge_command.h"

#include <CLI/CLI.hpp>
#include <iostream>
#include <string>
#include <variant>

#include "lib/exe/basic_merge.h"
#include "lib/exe/basic_text.h"
#include "lib/map/map_data.h"
#include "lib/map/map_merge.h"
#include "lib/map/map_text.h"
#include "programs/hmktool/data_argument.h"
#include "programs/hmktool/output_guard.h"
#include "programs/hmktool/tool_files.h"

namespace {

// What the first comment of a basic data text says it came from, so that a merged text keeps
// naming the build ours was exported from.
std::string about_of(const std::string& text) {
    const std::string opening = "# Harrowmark basic data of ";
    if (text.compare(0, opening.size(), opening) != 0) {
        return "a merge";
    }
    // The end is looked for as a full stop with a line feed, so full stops inside the name are
    // kept: a first line ending in "of build 1.0." gives "build 1.0". Without such an end, as
    // without the opening, the neutral "a merge" is used.
    const std::size_t end = text.find(".\n", opening.size());
    return end == std::string::npos ? "a merge" : text.substr(opening.size(), end - opening.size());
}

std::string map_output(const sector_table& merged, data_form form) {
    if (form == data_form::map_text) {
        return map_data_text(merged);
    }
    const map_bytes bytes = map_data_bytes(merged);
    // The length is passed explicitly because map data is binary: a string built from the pointer
    // alone would end at the first zero byte.
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

class merge_command : public tool_command {
  public:
    CLI::App* add_to(CLI::App& program) override {
        CLI::App* command = program.add_subcommand(
            "merge",
            "Merge two changes of one map data file, or of the mines and enemy groups in a "
            "basic data text, field by field: a field changed on one side takes that change; "
            "one changed on both sides to different values is a conflict, listed as "
            "'C3 east: base \"Road\", ours \"Swamp\", theirs \"Hills\"', and keeps ours. Each "
            "file may be the binary one or its text; OUT is written in the form of OURS and may "
            "be OURS itself, as git's merge driver wants. Exit status 1 on a conflict, 0 when "
            "the merge is clean.");
        command->add_option("BASE", base_, "The common ancestor of both changes")->required();
        command->add_option("OURS", ours_, "Our change; OUT takes its form")->required();
        command->add_option("THEIRS", theirs_, "Their change")->required();
        command
            ->add_option("-o,--output", output_,
                         "The merged file to write (may be OURS); - for standard output, where "
                         "the conflicts go to standard error")
            ->required();
        add_force_option(*command, force_);
        return command;
    }

    int run() override {
        // Taken before OURS is read: as git's driver, the output is OURS.
        const file_lock lock = lock_output(output_);
        const data_file base = read_data_file(base_);
        const data_file ours = read_data_file(ours_);
        const data_file theirs = read_data_file(theirs_);
        // The variant's index tells which type of data a file holds, whatever its form, so a
        // binary map and a map text may be mixed. merged_output relies on this test when it takes
        // the same type from all three.
        if (base.data.index() != ours.data.index() || theirs.data.index() != ours.data.index()) {
            throw tool_error(base_ + ", " + ours_ + " and " + theirs_ +
                             " hold different data (map data and basic data) and cannot be "
                             "merged");
        }
        // Only the form of OURS is tested, since it decides the form of the output. BASE and
        // THEIRS contribute just their values.
        if (ours.form == data_form::executable) {
            throw tool_error(ours_ +
                             ": a game executable; merge writes basic data only as text: merge "
                             "the texts export writes, then import the result");
        }
        const auto [bytes, conflicts] = merged_output(base, ours, theirs);
        // Standard output is no file that could be replaced, so there is nothing to guard.
        if (!is_standard_output(output_)) {
            // OURS is not among the inputs to keep: git's driver writes the result over it.
            const output_kind kind =
                ours.form == data_form::map_file ? output_kind::map_data : output_kind::text;
            check_output({output_, {base_, theirs_}, kind, force_});
        }
        write_output(output_, bytes);
        std::string listed;
        for (const std::string& line : conflict_lines(conflicts)) {
            listed += line + "\n";
        }
        // When the merged data itself goes to standard output, the list must take the other stream
        // or it would be mixed into the data.
        if (is_standard_output(output_)) {
            std::cerr << listed;
        } else {
            write_standard_output(listed);
        }
        // The output has been written in both cases; the status tells the caller whether fields
        // with conflicts remain, in which ours was kept.
        return conflicts.empty() ? exit_done : exit_findings;
    }

  private:
    static merge_result<std::string> merged_output(const data_file& base, const data_file& ours,
                                                   const data_file& theirs) {
        // The type held by OURS picks the merge. The std::get calls on the other two files cannot
        // throw here, because run() has compared the three indexes.
        if (const auto* map = std::get_if<sector_table>(&ours.data)) {
            auto merge = merge_maps(std::get<sector_table>(base.data), *map,
                                    std::get<sector_table>(theirs.data));
            return {map_output(merge.merged, ours.form), std::move(merge.conflicts)};
        }
        auto merge = merge_basic(std::get<basic_argument>(base.data).settings,
                                 std::get<basic_argument>(ours.data).settings,
                                 std::get<basic_argument>(theirs.data).settings);
        // The origin is taken from the text of OURS before the merge, as the merged settings alone
        // do not carry it.
        return {basic_data_text(merge.merged, about_of(ours.text)), std::move(merge.conflicts)};
    }

    std::string base_;
    std::string ours_;
    std::string theirs_;
    std::string output_;
    bool force_ = false;
};

}  // namespace

std::unique_ptr<tool_command> make_merge_command() {
    return std::make_unique<merge_command>();
}
