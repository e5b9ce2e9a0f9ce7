#pragma once
// SettingsStore keeps the reader's own settings ("volscout.ini": window
// place, last search text, ticks) between runs. The whole file is held as a
// list of lines from OpenSettings to CloseSettings; gets and puts work on the
// list, and CloseSettings writes it. SaveSettings writes it earlier, for a
// second copy of the program that reads the file before this one has closed.
// The main window is its only user.

#include <cstdint>
#include <string>

#include "platform/line_list.h"

// What the store needs of a window to save and restore its place.
class WindowGeometry {
public:
    virtual ~WindowGeometry() = default;
    virtual int Left() const = 0;
    virtual int Top() const = 0;
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    virtual void SetLeft(int value) = 0;
    virtual void SetTop(int value) = 0;
    virtual void SetWidth(int value) = 0;
    virtual void SetHeight(int value) = 0;
    virtual int ScreenWidth() const = 0;  // primary screen, pixels
    virtual int ScreenHeight() const = 0;
};

// True when workingDirectory lies on optical or read-only media, or is closed
// to this user for writing: places where the settings file could never be
// written.
bool IsCDROMDrive(const std::string& workingDirectory);

// The settings file of a collection that cannot hold its own: a file of its
// own in the per-user data folder, so that one disc's ticks and window place
// are not the next one's. Its name is the collection folder's name (made
// safe for any file system) and a hash of its absolute path:
// "<data folder>/collections/gazette-3f2a9c0d1e8b7a65.ini" for "volscout.ini".
std::string CollectionSettingsPath(const std::string& fileName,
                                   const std::string& workingDirectory);

class SettingsStore {
public:
    // Locates the file (in workingDirectory; when IsCDROMDrive, the
    // collection's own file in the per-user data folder, created when
    // missing; its name found whatever its case) and loads it; true when a
    // file was found and loaded. A collection on unwritable media without a
    // file of its own yet starts from the file of that name shared by every
    // such collection in the data folder, as earlier versions kept it, when
    // there is one; it is read, never written. A symbolic link in the file's
    // place counts as no file: it is not read, and saving replaces it. Throws
    // "Cannot open file %s: REASON" when the file exists but cannot be read;
    // the store is then open and empty.
    bool OpenSettings(const std::string& fileName, const std::string& workingDirectory);
    bool OpenSettings(const std::string& fileName);  // in the current directory

    std::string GetSetting(const std::string& key) const;  // at most 255 characters
    bool GetSettingFlag(const std::string& key) const;
    std::int32_t GetSettingInt(const std::string& key, std::int32_t def) const;

    void PutSetting(const std::string& key, const std::string& value);
    void PutSettingFlag(const std::string& key, bool flag);
    void PutSettingInt(const std::string& key, std::int32_t number);

    void RestoreWindowPos(const std::string& prefix, WindowGeometry& window) const;
    void SaveWindowPos(const std::string& prefix, const WindowGeometry& window);

    // Writes the list to Path(), replacing the file whole; the store stays
    // open with its list. Throws "Cannot create file %s: REASON" with Path(), leaving
    // the old file whole. Does nothing when the store is not open.
    void SaveSettings();

    // SaveSettings, then releases the list. When the write fails the list is
    // kept with every value put so far, so a later call can try again.
    void CloseSettings();

    const std::string& Path() const { return m_path; }
    bool IsOpen() const { return m_open; }

private:
    LineList m_lines;
    std::string m_path;
    bool m_open = false;
};
