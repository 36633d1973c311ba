#pragma once

// The pages of the page control by their index, the values the shown page takes.
enum edit_mode_page : int {
    basic_settings_page = 0,
    additional_settings_page = 1,
    information_page = 2,
};
