/*
 * Sends one input, one startup and one file message through a scripted interaction, then checks
 * that its log holds exactly three plain message entries, in call order, with the texts looked up
 * by the same codes.
 */
#include "editor/state/message_boxes.h"

#include <gtest/gtest.h>

#include "support/scripted_interaction.h"

namespace {

TEST(messages, are_shown_as_plain_boxes) {
    scripted_interaction ui;
    show_input_message(ui, 5);
    show_startup_message(ui, 1);
    show_file_message(ui, 7);
    EXPECT_EQ(ui.log(), (std::vector<scripted_interaction::entry>{
                            {scripted_interaction::kind::message, input_message_text(5)},
                            {scripted_interaction::kind::message, startup_message_text(1)},
                            {scripted_interaction::kind::message, file_message_text(7)},
                        }));
}

}  // namespace
