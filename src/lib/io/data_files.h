#pragma once

#include <array>

// The files the editor keeps beside its own program, each named here and nowhere else.
inline constexpr const char* enemy_defaults_name = "tlx_basic.dat";
inline constexpr const char* map_defaults_name = "tlx_add.dat";
inline constexpr const char* mine_defaults_name = "tlx_mine.dat";
inline constexpr const char* patch_payload_name = "tlx_patch.dat";
inline constexpr const char* unpatch_payload_name = "tlx_upatch.dat";
inline constexpr const char* default_picture_name = "tlx_map.bmp";
inline constexpr const char* session_file_name = "hmktlx.ini";
// The user's guide, made with the data files.
inline constexpr const char* readme_name = "readme.htm";

// The six data files the editor needs to start, in the order of their start-up message codes
// 1..6.
inline constexpr std::array<const char*, 6> required_files = {
    enemy_defaults_name, map_defaults_name,    mine_defaults_name,
    patch_payload_name,  unpatch_payload_name, default_picture_name,
};
