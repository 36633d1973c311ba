/*
 * Checks that splitting up to the last colon drops the final part and joins the others with
 * path_separator.
 */
#include <gtest/gtest.h>

#include "core/text_helpers.h"

TEST(split_text, placeholder) {
    EXPECT_EQ(split_text("a:b:c", up_to_last, ':'), std::string("a") + path_separator + "b");
}
