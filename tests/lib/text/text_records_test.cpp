/*
 * Checks the error messages given when a saved text of map data is refused. Each test writes a
 * valid text from a map, spoils one or two lines, reads it back and compares the message. Together
 * they fix which fault is reported first, how merge markers are explained and how long input is
 * shortened.
 */
#include "lib/text/text_records.h"

#include <gtest/gtest.h>

#include "lib/map/map_text.h"
#include "support/map_fixture.h"
#include "support/text_lines.h"

namespace {

// EXPECT is used because gtest's ASSERT macros return without a value and so cannot stand in a
// function that returns one.
std::string refusal_of(const std::string& text) {
    const auto read = read_map_data_text(text);
    EXPECT_FALSE(read.value.has_value());
    return read.error.message();
}

TEST(text_records, the_first_bad_line_is_reported_whatever_kind_of_fault_a_later_one_has) {
    const std::string text = map_data_text(agreeing_map());
    // The line numbers below count on this kind of text, so the test stops here if the heading
    // differs.
    ASSERT_EQ(text_heading(text).source, "map data");
    // Line 41 is sector C5's; an unclosed quote further down must not be reported first.
    const std::string both =
        with_line(with_line(text, 41, "C5 type=\"Urbn\""), 252, "O3 type=\"Ur");
    // rfind with position 0 finds the text only at the very start, so this checks the prefix and
    // leaves the rest of the message open.
    EXPECT_EQ(refusal_of(both).rfind("line 41: ", 0), 0u) << refusal_of(both);
    // The same two places with the kinds of fault exchanged: now the unclosed quote comes first
    // and must be the one reported.
    const std::string quote_first = with_line(with_line(text, 41, "C5 type=\"Ur"), 252, "junk");
    EXPECT_EQ(refusal_of(quote_first),
              "line 41: found \"Ur, expected a closing \" on the same line");
}

TEST(text_records, git_s_conflict_markers_are_named_as_such) {
    const std::string text = map_data_text(agreeing_map());
    // Each marker begins with exactly seven equal signs, followed by nothing or by a blank and a
    // label.
    for (const std::string marker : {"<<<<<<< HEAD", "=======", ">>>>>>> theirs", "||||||| base"}) {
        const std::string message = refusal_of(with_line(text, 41, marker));
        EXPECT_EQ(message, "line 41: found " + marker +
                               ", expected sector C5; this is a git conflict marker: the file "
                               "holds both sides of a merge that is not settled");
    }
    // Seven signs and then more is no marker but a bad line like any other.
    EXPECT_EQ(refusal_of(with_line(text, 41, "=======x")).find("conflict"), std::string::npos);
}

TEST(text_records, a_long_run_found_is_cut_to_its_start_with_its_length) {
    const std::string long_word(5000, 'x');
    // The closing quote belongs to the run, which makes it 5000 + 1 = 5001 bytes.
    const std::string text = with_line(map_data_text(agreeing_map()), 41, long_word + "\"");
    const std::string message = refusal_of(text);
    EXPECT_LT(message.size(), 200u) << message;
    EXPECT_NE(message.find("line 41: found " + std::string(40, 'x') + "... (5001 bytes)"),
              std::string::npos)
        << message;
}

}  // namespace
