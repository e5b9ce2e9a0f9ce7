/*
 * Checks how an error's text is put together and carried: first the formatter alone, then the
 * function that throws its result, then an error that also holds the system's reason.
 */
#include "platform/error.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "tests/support/error_message.h"

TEST(Error, FormatMessageFillsTheFirstPlaceholderOnly) {
    EXPECT_EQ("Cannot open file /a b.htm", FormatMessage("Cannot open file %s", "/a b.htm"));
    // The argument is text whatever letter the placeholder has, so "%d" takes the string "-1" as
    // it is.
    EXPECT_EQ("List index out of bounds (-1)",
              FormatMessage("List index out of bounds (%d)", "-1"));
    EXPECT_EQ("x %s", FormatMessage("%s %s", "x"));
    // The argument is not read as a pattern itself.
    EXPECT_EQ("file 100%s", FormatMessage("file %s", "100%s"));
    EXPECT_EQ("no placeholder", FormatMessage("no placeholder", "x"));
}

TEST(Error, RaiseErrorThrowsTheFormattedMessage) {
    EXPECT_EQ("Cannot create file /p",
              ErrorMessage([] { RaiseError("Cannot create file %s", "/p"); }));
}

TEST(Error, ASystemReasonFollowsTheMessageAndIsKeptApart) {
    // The exception itself is caught here because its reason is checked as well as its message.
    try {
        RaiseError("Cannot create file %s", "/x/$Search.html", SystemErrorText(ENOTDIR));
        FAIL() << "no error raised";
    } catch (const EVolscoutError& error) {
        EXPECT_STREQ("Cannot create file /x/$Search.html: Not a directory", error.what());
        EXPECT_EQ("Not a directory", error.Reason());
    }
    // An error raised without a reason gives an empty one.
    EXPECT_EQ("", EVolscoutError("Stream read error").Reason());
}
