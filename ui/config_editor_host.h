#pragma once
// ConfigEditorHost: what the configuration editor's Restart needs of the main
// window, without the two windows knowing each other's classes. The search
// bar implements it; the editor finds it on the main window it is given.

class ConfigEditorHost {
public:
    virtual ~ConfigEditorHost() = default;
    // Writes the reader's settings now, so that the second copy started next
    // finds this session's values. Raises when they cannot be written.
    virtual void saveReaderSettings() = 0;
    // A search run is in progress: a close asked for now is carried out once
    // the run has ended.
    virtual bool isRunning() const = 0;
};
