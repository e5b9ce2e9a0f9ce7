#pragma once
// The one exception type of the engine, the configuration code and the
// platform layer. It carries the message the reader sees ("Cannot open file
// %s"); the windows show it in a stop box, the command line prints it.

#include <stdexcept>
#include <string>
#include <string_view>

class EVolscoutError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The message pattern with its first "%s" or "%d" replaced by arg.
std::string FormatMessage(std::string_view pattern, std::string_view arg);

[[noreturn]] void RaiseError(std::string_view pattern, std::string_view arg);
