#include "config/settings_store.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <limits>
#include <string_view>

#include "platform/file_system.h"
#include "platform/text.h"

namespace {

constexpr std::size_t MaxSettingLength = 255;

bool BelongsToKey(std::string_view line, std::string_view prefix) {
    return line.starts_with(prefix);
}

}  // namespace

bool IsCDROMDrive(const std::string& workingDirectory) {
    return IsOnUnwritableMedia(workingDirectory);
}

std::string CollectionSettingsPath(const std::string& fileName,
                                   const std::string& workingDirectory) {
    const std::size_t dot = fileName.find_last_of('.');
    const std::string extension = dot == std::string::npos ? "" : fileName.substr(dot);
    return UserDataFolder() + PathDelimiter + "collections" + PathDelimiter +
           CollectionFileStem(workingDirectory) + extension;
}

namespace {

// A link in a settings file's place is not ours: what it names is neither
// read (the save would copy it into the collection) nor written (the save
// replaces the link itself).
bool IsSettingsFile(const std::string& path) {
    return !IsSymbolicLink(path) && FileExists(path);
}

}  // namespace

bool SettingsStore::OpenSettings(const std::string& fileName,
                                  const std::string& workingDirectory) {
    m_lines.Clear();
    if (!IsCDROMDrive(workingDirectory)) {
        // An existing "VOLSCOUT.INI" is the settings file too, and keeps its name.
        m_path = PathIgnoringCase(IncludeTrailingDelimiter(workingDirectory), fileName);
        m_open = true;
        if (!IsSettingsFile(m_path)) return false;
        m_lines.LoadFromFile(m_path);
        return true;
    }
    // The disc cannot be written: the file goes to the per-user folder,
    // which may not exist yet. A failure shows when the file is saved.
    m_path = CollectionSettingsPath(fileName, workingDirectory);
    ForceFolders(m_path.substr(0, m_path.find_last_of(PathDelimiter)));
    m_open = true;
    if (IsSettingsFile(m_path)) {
        m_lines.LoadFromFile(m_path);
        return true;
    }
    // Earlier versions kept one file there for every disc: its values are
    // this collection's first ones, and it stays for the others.
    const std::string shared =
        PathIgnoringCase(IncludeTrailingDelimiter(UserDataFolder()), fileName);
    if (!IsSettingsFile(shared)) return false;
    m_lines.LoadFromFile(shared);
    return true;
}

bool SettingsStore::OpenSettings(const std::string& fileName) {
    return OpenSettings(fileName, CurrentDirectory());
}

std::string SettingsStore::GetSetting(const std::string& key) const {
    const std::string prefix = key + "=";
    for (const std::string& line : m_lines.Lines()) {
        if (BelongsToKey(line, prefix)) return line.substr(prefix.size(), MaxSettingLength);
    }
    return "";
}

bool SettingsStore::GetSettingFlag(const std::string& key) const {
    return UpperCaseAscii(GetSetting(key)) == "Y";
}

std::int32_t SettingsStore::GetSettingInt(const std::string& key, std::int32_t def) const {
    std::int32_t value = 0;
    return TryStrToInt(GetSetting(key), value) ? value : def;
}

void SettingsStore::PutSetting(const std::string& key, const std::string& value) {
    const std::string prefix = key + "=";
    for (int i = 0; i < m_lines.Count(); ++i) {
        if (BelongsToKey(m_lines[i], prefix)) {
            m_lines[i] = prefix + value;
            return;
        }
    }
    m_lines.Add(prefix + value);
}

void SettingsStore::PutSettingFlag(const std::string& key, bool flag) {
    PutSetting(key, flag ? "y" : "n");
}

void SettingsStore::PutSettingInt(const std::string& key, std::int32_t number) {
    PutSetting(key, IntToStr(number));
}

void SettingsStore::RestoreWindowPos(const std::string& prefix, WindowGeometry& window) const {
    // Each value is applied before the next is read, so a default is the
    // window's value as already restored.
    window.SetLeft(GetSettingInt(prefix + "Left", window.Left()));
    window.SetTop(GetSettingInt(prefix + "Top", window.Top()));
    window.SetHeight(GetSettingInt(prefix + "Height", window.Height()));
    window.SetWidth(GetSettingInt(prefix + "Width", window.Width()));

    // A window saved on a larger screen is narrowed and shortened to fit; its
    // place is kept. The values come from a file, so the arithmetic is wide;
    // a difference below the smallest int (only a screen narrower than 10
    // pixels can give one) is cut to it.
    const auto fit = [](std::int64_t value) {
        return static_cast<int>(std::max<std::int64_t>(value, std::numeric_limits<int>::min()));
    };
    const std::int64_t left = window.Left();
    const std::int64_t top = window.Top();
    if (window.ScreenWidth() < left + window.Width()) {
        window.SetWidth(fit(window.ScreenWidth() - left - 10));
    }
    if (window.ScreenHeight() < top + window.Height()) {
        window.SetHeight(fit(window.ScreenHeight() - top - 10));
    }
}

void SettingsStore::SaveWindowPos(const std::string& prefix, const WindowGeometry& window) {
    PutSettingInt(prefix + "Left", window.Left());
    PutSettingInt(prefix + "Top", window.Top());
    PutSettingInt(prefix + "Height", window.Height());
    PutSettingInt(prefix + "Width", window.Width());
}

void SettingsStore::SaveSettings() {
    if (!m_open) return;
    // Written beside the old file and renamed over it: a failure part-way
    // leaves the old file whole.
    m_lines.SaveToFile(m_path);
}

void SettingsStore::CloseSettings() {
    if (!m_open) return;
    SaveSettings();  // a failure leaves the list for another try
    m_lines.Clear();
    m_open = false;
}
