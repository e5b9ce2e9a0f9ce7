#pragma once
// The one place where errors stop: every handler connected to a Qt signal or
// called from an event runs through Guarded, which shows an error that leaves
// it in the stop box and returns, so no exception ever crosses the event loop.

#include <exception>
#include <utility>

#include "platform/code_page.h"
#include "platform/error.h"
#include "ui/message_boxes.h"

// Runs handler; an error leaving it is shown and swallowed. Returns false when
// an error was shown. A message may name a file by its name on disk, which is
// UTF-8, or carry code page text; each is shown as it reads.
template <typename Handler>
bool Guarded(Handler&& handler) {
    try {
        std::forward<Handler>(handler)();
        return true;
    } catch (const EVolscoutError& error) {
        CurrentMessageBoxes().Error(QString::fromStdString(DisplayUtf8(error.what())));
    } catch (const std::exception& error) {
        CurrentMessageBoxes().Error(QString::fromLocal8Bit(error.what()));
    }
    return false;
}
