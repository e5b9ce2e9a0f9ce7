#pragma once
// The message of the error an action raises, so that a test can compare it
// whole: EXPECT_EQ("Cannot open file " + path, ErrorMessage([&] { ... })).

#include <string>

#include "platform/error.h"

inline const std::string NoError = "(no error)";

// What the EVolscoutError raised by action says, or NoError when it raises none.
template <typename Action>
std::string ErrorMessage(Action&& action) {
    try {
        action();
    } catch (const EVolscoutError& error) {
        return error.what();
    }
    return NoError;
}
