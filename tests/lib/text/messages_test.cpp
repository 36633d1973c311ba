/*
 * Checks the three functions that turn a message code into text for the user: bad input, start-up
 * failures and file errors. Texts are compared whole, so one changed letter or line break fails
 * here. In each family, code 0 and the code after the last one with its own text fall back to a
 * shared sentence, which the start-up family extends with its exit line.
 */
#include "lib/text/messages.h"

#include <gtest/gtest.h>

namespace {

// A break inside a message is a lone carriage return without a line feed. Being a std::string, it
// also lets the literals around it be joined with +.
const std::string CR = "\r";

TEST(input_messages, give_each_code_its_text_and_unknown_codes_one_text) {
    EXPECT_EQ(input_message_text(1),
              "You entered an invalid value." + CR +
                  "Please change your settings before editing another sector!");
    EXPECT_EQ(input_message_text(3), "You entered an invalid value." + CR +
                                         "Please change your mine settings before editing "
                                         "anything else!");
    EXPECT_EQ(input_message_text(6), "Unknown version of hmk.exe. Cannot load data.");
    EXPECT_EQ(input_message_text(9),
              "Cannot save additional data. You entered an invalid value for the current "
              "sector." +
                  CR + "Please change your settings before saving the data!");
    // 0 and 10 lie just outside the codes 1 to 9, and 4000000000 would turn negative in a signed
    // 32-bit int.
    for (unsigned code : {0u, 10u, 4000000000u}) {
        EXPECT_EQ(input_message_text(code), "An unknown error occured.");
    }
}

TEST(startup_messages, name_the_missing_file_and_end_with_the_exit_line) {
    EXPECT_EQ(startup_message_text(2),
              "Error: Cannot find tlx_add.dat." + CR + "Program will exit!");
    EXPECT_EQ(startup_message_text(6),
              "Error: Cannot find tlx_map.bmp." + CR + "Program will exit!");
    EXPECT_EQ(startup_message_text(0), "An unknown error occured." + CR + "Program will exit!");
    EXPECT_EQ(startup_message_text(7), startup_message_text(0));
}

TEST(file_messages, complete_the_sentence_and_unknown_codes_one_text) {
    EXPECT_EQ(file_message_text(3), "An error occured while trying to load tlx_mine.dat.");
    EXPECT_EQ(file_message_text(8), "An error occured while trying to save the data.");
    EXPECT_EQ(file_message_text(9),
              "An error occured while trying to load default basic settings.");
    EXPECT_EQ(file_message_text(10), "An error occured while trying to load last session dara.");
    EXPECT_EQ(file_message_text(0), "An unknown error occured.");
    EXPECT_EQ(file_message_text(11), "An unknown error occured.");
}

TEST(messages, only_startup_messages_end_with_the_exit_line) {
    // Running to 11 goes one past file code 10, so the fallback sentence is checked along with the
    // known texts.
    for (unsigned code = 0; code <= 11; ++code) {
        EXPECT_EQ(input_message_text(code).find("Program will exit!"), std::string::npos);
        EXPECT_EQ(file_message_text(code).find("Program will exit!"), std::string::npos);
    }
}

}  // namespace
