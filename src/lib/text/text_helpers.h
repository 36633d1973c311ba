#pragma once

#include <string>

// The host's path separator: every path the editor builds uses it, and split_text joins the
// parts it keeps with it.
#ifdef _WIN32
inline constexpr char path_separator = '\\';
#else
inline constexpr char path_separator = '/';
#endif

enum split_mode : int { up_to_last = 0, after_first = 1, after_last = 2, before_first = 3 };

// Part of a text around a one-character delimiter; see split_mode. Any other mode gives "".
std::string split_text(const std::string& text, int mode, char delimiter);

// The directory of a path, ending in the path separator.
std::string directory_of(const std::string& path);

// The last part of a path: the file's own name, without its directory.
std::string file_name_of(const std::string& path);

// True for the texts "0" to "255": digits only, leading zeros allowed, never empty.
bool is_byte_text(const std::string& text);

// The name with "." and the extension appended, unless it already ends with the extension
// (compared case-sensitively, without looking for the dot).
std::string force_extension(const std::string& name, const std::string& extension);

// Decimal text of a whole number, without sign for zero or positive values.
std::string decimal_text(long long value);

// The letter in upper case for a..z; every other character as it is, whatever the locale.
char ascii_upper(char c);

// Equal texts, taking the letters a..z as A..Z. Nothing else is folded, whatever the locale,
// so a byte of another character set never matches a letter.
bool same_text_ignoring_case(const std::string& a, const std::string& b);
