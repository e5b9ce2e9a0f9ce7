#pragma once
// The one exception type of the engine, the configuration code and the
// platform layer. It carries the message the reader sees ("Cannot open file
// %s: Permission denied"); the windows show it in a stop box, the command line
// prints it. An error that a system call gave also carries the system's
// reason on its own, so that a caller which lists such errors (the files a
// search could not read) can show it beside its own words.

#include <stdexcept>
#include <string>
#include <string_view>

class EVolscoutError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
    EVolscoutError(const std::string& message, std::string reason)
        : std::runtime_error(message), m_reason(std::move(reason)) {}

    // The system's reason alone ("Permission denied"), or "" when the error
    // did not come from the system.
    const std::string& Reason() const { return m_reason; }

private:
    std::string m_reason;
};

// The message pattern with its first "%s" or "%d" replaced by arg.
std::string FormatMessage(std::string_view pattern, std::string_view arg);

[[noreturn]] void RaiseError(std::string_view pattern, std::string_view arg);
// The design's message followed by ": " and the reason, which the error also
// carries on its own: "Cannot create file /x/$Search.html: Not a directory".
[[noreturn]] void RaiseError(std::string_view pattern, std::string_view arg, std::string reason);
// The system's text for an errno value ("No such file or directory").
std::string SystemErrorText(int error);

// The failures of the engine's services, in the reader's language: a document
// in an encoding that cannot be read (raised), the word-boundary service that
// cannot be opened (raised), and the reason given for a document too large
// for the memory left.
[[noreturn]] void RaiseEncodingUnreadable(std::string_view encoding);
[[noreturn]] void RaiseWordBoundariesUnavailable();
std::string NotEnoughMemoryText();
