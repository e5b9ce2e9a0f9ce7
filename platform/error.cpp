/*
 * Builds the reader's messages and throws them as EVolscoutError, filling the translated pattern
 * before a system reason is added.
 */
#include "platform/error.h"

#include <system_error>

#include "platform/translation.h"

std::string FormatMessage(std::string_view pattern, std::string_view arg) {
    std::string result(pattern);
    for (std::size_t i = 0; i + 1 < result.size(); ++i) {
        if (result[i] == '%' && (result[i + 1] == 's' || result[i + 1] == 'd')) {
            result.replace(i, 2, arg);
            // Stopping here leaves a "%s" inside arg alone: "Cannot open file %s" with "a%s" gives
            // "Cannot open file a%s". A pattern without a placeholder comes back unchanged and arg
            // is dropped.
            break;
        }
    }
    return result;
}

void RaiseError(std::string_view pattern, std::string_view arg) {
    throw EVolscoutError(FormatMessage(pattern, arg));
}

void RaiseError(std::string_view pattern, std::string_view arg, std::string reason) {
    throw EVolscoutError(FormatMessage(pattern, arg) + ": " + reason, reason);
}

std::string SystemErrorText(int error) {
    return std::generic_category().message(error);
}

void RaiseEncodingUnreadable(std::string_view encoding) {
    RaiseError(Translate("Messages", "Cannot read the encoding %s"), encoding);
}

void RaiseWordBoundariesUnavailable() {
    throw EVolscoutError(Translate("Messages", "Cannot open the word boundaries"));
}

std::string NotEnoughMemoryText() {
    return Translate("Messages", "not enough memory to read it");
}
