#include "editor/exe/versions.h"

#include "editor/document/editor_document.h"
#include "lib/exe/builds.h"
#include "lib/exe/detection.h"

namespace {

// Where each number stands in a row of version_offsets.
constexpr int exe_offset_position = 1;
constexpr int source_offset_position = 11;
constexpr int length_position = 21;
constexpr int mine_block_position = 31;
constexpr int income_block_position = 32;
constexpr int enemy_block_position = 33;

}  // namespace

void init_versions(editor_document& document) {
    for (int build = 1; build <= build_count; ++build) {
        const known_build& facts = known_build_of(build);
        document.context().versions[build] = {
            facts.label, facts.signature_offset,
            std::vector<std::uint8_t>(release_signature.begin(), release_signature.end()),
            facts.file_size};
    }
}

void init_version_offsets(editor_document& document) {
    for (int build = 1; build <= build_count; ++build) {
        const known_build& facts = known_build_of(build);
        auto& row = document.context().version_offsets[build];
        for (int entry = 1; entry <= patch_entry_count; ++entry) {
            const auto& patch = facts.patches[static_cast<std::size_t>(entry - 1)];
            row[exe_offset_position + entry - 1] = patch.exe_offset;
            row[source_offset_position + entry - 1] = patch.source_offset;
            row[length_position + entry - 1] = patch.length;
        }
        row[mine_block_position] = facts.mine_block;
        row[income_block_position] = facts.income_block;
        row[enemy_block_position] = facts.enemy_block;
    }
}

int detect_version(const std::string& path) {
    return detect_build(path);
}
