#include "config/config_file.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <map>

#include "platform/code_page.h"
#include "platform/error.h"
#include "platform/file_loader.h"
#include "platform/file_system.h"
#include "platform/text.h"
#include "platform/translation.h"

namespace {

constexpr std::size_t MaxExtLength = 10;
// The recursive switch goes with the eight characters after it, whatever
// they are: ten in all.
constexpr std::size_t RecursiveSwitchLength = 10;
// A file that is not a configuration at all (a picture saved under its name)
// would otherwise bury the publisher in one problem per line.
constexpr std::size_t MaxProblems = 50;

constexpr const char* Context = "Configuration";

constexpr std::array<std::string_view, 10> Keys = {"EXT",     "SMARTNUM", "ROOT",  "FRAME",
                                                   "BGCOL",   "TEXTCOL",  "TXTFILES", "PAGE",
                                                   "TITLE",   "SCOPE"};

bool IsKey(std::string_view key) {
    return std::find(Keys.begin(), Keys.end(), key) != Keys.end();
}

// The program's own writable folder as a configuration written for Windows
// names it; here it is the per-user data folder, where the results page lives.
constexpr std::string_view WindowsProgramFolder = "C:\\VOLSCOUT";

bool IsInWindowsProgramFolder(std::string_view path) {
    const std::size_t n = WindowsProgramFolder.size();
    return path.size() >= n && UpperCaseAscii(path.substr(0, n)) == WindowsProgramFolder &&
           (path.size() == n || path[n] == '\\' || path[n] == '/');
}

// "http://...", "file:///...": handed to the shell as written.
bool IsUrl(std::string_view path) {
    const std::size_t colon = path.find("://");
    if (colon == std::string_view::npos || colon == 0) return false;
    for (const char c : path.substr(0, colon)) {
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) return false;
    }
    return true;
}

std::string FramePath(const std::string& folder, const std::string& value) {
    if (IsUrl(value)) return value;
    if (IsInWindowsProgramFolder(value)) {
        return UserDataFolder() + ToPlatformSeparators(value.substr(WindowsProgramFolder.size()));
    }
    std::string path = ToPlatformSeparators(value);
    return path.front() == PathDelimiter ? path : folder + path;
}

// Where the recursive switch begins in an upper-cased scope path: the first
// "/S" that is a word of its own, ending the path or followed by a space
// ("REPORTS /S", "MAPS/S"). A "/S" that begins a folder name
// ("GUIDE/SWALLOWS") is part of the path, as it is after a backslash.
std::size_t RecursiveSwitchAt(std::string_view path) {
    for (std::size_t at = path.find("/S"); at != std::string_view::npos;
         at = path.find("/S", at + 1)) {
        if (at + 2 == path.size() || path[at + 2] == ' ') return at;
    }
    return std::string_view::npos;
}

std::string_view TrimBlanks(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

bool IsHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Six hexadecimal digits, as HTML writes a colour after its "#": with or
// without that "#", and with blanks around it.
std::optional<std::string> ReadColour(std::string_view value) {
    std::string_view digits = TrimBlanks(value);
    if (digits.starts_with('#')) digits.remove_prefix(1);
    if (digits.size() != 6 || !std::all_of(digits.begin(), digits.end(), IsHexDigit)) {
        return std::nullopt;
    }
    return std::string(digits);
}

// A byte no text file holds: NUL and the other control characters but tab.
std::optional<unsigned char> BinaryByte(std::string_view line) {
    for (const char c : line) {
        const auto b = static_cast<unsigned char>(c);
        if ((b < 0x20 && b != '\t') || b == 0x7F) return b;
    }
    return std::nullopt;
}

bool IsWellFormedUtf8(std::string_view text, bool& beyondAscii) {
    beyondAscii = false;
    for (std::size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        if (b < 0x80) {
            ++i;
            continue;
        }
        beyondAscii = true;
        int more = 0;
        char32_t least = 0;
        if ((b & 0xE0) == 0xC0) {
            more = 1;
            least = 0x80;
        } else if ((b & 0xF0) == 0xE0) {
            more = 2;
            least = 0x800;
        } else if ((b & 0xF8) == 0xF0) {
            more = 3;
            least = 0x10000;
        } else {
            return false;
        }
        if (i + more >= text.size()) return false;
        char32_t code = b & (0x3F >> more);
        for (int k = 1; k <= more; ++k) {
            const auto c = static_cast<unsigned char>(text[i + k]);
            if ((c & 0xC0) != 0x80) return false;
            code = code << 6 | (c & 0x3F);
        }
        if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
        i += more + 1;
    }
    return true;
}

// The file's lines as the platform cuts them (CR LF, a lone CR, a lone LF;
// a break at the very end adds no line), but a NUL byte ends nothing here:
// a line holding one is reported, and the lines after it still count.
std::vector<std::string_view> CutLines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n') continue;
        lines.push_back(text.substr(start, i - start));
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    if (start < text.size()) lines.push_back(text.substr(start));
    return lines;
}

// Gathers the problems of one reading, each at most once per line.
class ProblemList {
public:
    explicit ProblemList(std::vector<ConfigProblem>& problems) : m_problems(problems) {}
    void Add(int line, const char* text, std::initializer_list<std::string> arguments = {}) {
        ++m_count;
        if (m_problems.size() < MaxProblems) {
            m_problems.push_back({line, SubstituteArguments(Translate(Context, text), arguments)});
        }
    }
    // The problems in the order of the file's lines; those of the whole file
    // first. One more note when the list was cut short.
    void Finish() {
        std::stable_sort(m_problems.begin(), m_problems.end(),
                         [](const ConfigProblem& a, const ConfigProblem& b) {
                             return a.Line < b.Line;
                         });
        if (m_count > m_problems.size()) {
            m_problems.push_back(
                {0, Translate("Configuration", "... and %n more problem(s), not listed.", nullptr,
                              PluralCount(m_count - m_problems.size()))});
        }
    }

private:
    std::vector<ConfigProblem>& m_problems;
    std::size_t m_count = 0;
};

// A value as a message quotes it: the file's text, in UTF-8.
std::string Quoted(std::string_view value, bool utf8) {
    return utf8 ? std::string(value) : AnsiToUtf8(value);
}

class ConfigReader {
public:
    ConfigReader(const std::string& folder, SearchConfig& config, ConfigFile& result)
        : m_folder(folder), m_config(config), m_result(result), m_problems(result.Problems) {}

    void Read(std::string_view bytes) {
        const ConfigEncoding encoding = ConfigEncodingOf(bytes);
        if (encoding == ConfigEncoding::Utf16) {
            m_problems.Add(0,
                           VOLSCOUT_TRANSLATE_NOOP(
                               "Configuration",
                               "The file is saved as UTF-16, which volscout cannot read: none of "
                               "its settings are used. Save it as UTF-8 or Windows-1252."));
            m_problems.Finish();
            return;
        }
        // A byte-order mark says the text is UTF-8; it is no part of the
        // first key. A DOS end-of-file mark after the last line is no line.
        if (encoding == ConfigEncoding::Utf8WithMark) bytes.remove_prefix(3);
        if (bytes.ends_with('\x1A')) bytes.remove_suffix(1);
        m_utf8 = encoding != ConfigEncoding::CodePage;

        const std::vector<std::string_view> lines = CutLines(bytes);
        int binaryLines = 0;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const int number = static_cast<int>(i) + 1;
            if (const auto byte = BinaryByte(lines[i])) {
                if (binaryLines++ == 0) {
                    m_problems.Add(number,
                                   VOLSCOUT_TRANSLATE_NOOP(
                                       "Configuration",
                                       "Binary content (the byte %1) where text belongs: the line "
                                       "is ignored."),
                                   {ByteName(*byte)});
                }
                continue;
            }
            ReadLine(number, lines[i]);
        }
        if (binaryLines > 1) {
            m_problems.Add(0, VOLSCOUT_TRANSLATE_NOOP(
                                  "Configuration",
                                  "%1 lines hold binary content and are ignored: is this file a "
                                  "configuration at all?"),
                           {std::to_string(binaryLines)});
        }
        for (const auto& [key, lines] : m_lines) {
            // Every line of a key but the last is overridden by it.
            if (key == "SCOPE") continue;
            for (std::size_t n = 0; n + 1 < lines.size(); ++n) {
                m_problems.Add(lines[n],
                               VOLSCOUT_TRANSLATE_NOOP(
                                   "Configuration",
                                   "%1 is set again on line %2, and that later value is used."),
                               {key, std::to_string(lines.back())});
            }
        }
        m_problems.Finish();
    }

private:
    static std::string ByteName(unsigned char b) {
        static constexpr char Hex[] = "0123456789ABCDEF";
        return std::string("0x") + Hex[b >> 4] + Hex[b & 15];
    }

    std::string Text(std::string_view value) const { return Quoted(value, m_utf8); }

    // Text the program shows (the title, the scopes' captions) is held in
    // the code page, as typed text is.
    std::string Shown(std::string_view value) const {
        return m_utf8 ? Utf8ToAnsi(value) : std::string(value);
    }

    void ReadLine(int number, std::string_view line) {
        const std::string_view blank = TrimBlanks(line);
        // Blank lines space the file out; a line that starts with ";" or "#"
        // is a publisher's note (no key begins so): neither is a mistake.
        if (blank.empty() || blank.front() == ';' || blank.front() == '#') return;
        const std::size_t k = line.find('=');
        if (k == std::string_view::npos) {
            m_problems.Add(number, VOLSCOUT_TRANSLATE_NOOP(
                                       "Configuration",
                                       "\"%1\" is no KEY=value line (it has no \"=\"): it is "
                                       "ignored."),
                           {Text(line)});
            return;
        }
        if (k == 0) {
            m_problems.Add(number, VOLSCOUT_TRANSLATE_NOOP(
                                       "Configuration",
                                       "\"%1\" has no key before \"=\": it is ignored."),
                           {Text(line)});
            return;
        }
        // The key is everything before the first "=", nothing trimmed, so
        // "EXT = htm" has the key "EXT " and sets nothing.
        const std::string key = UpperCaseAscii(line.substr(0, k));
        const std::string value(line.substr(k + 1));
        if (!IsKey(key)) {
            const std::string meant = UpperCaseAscii(TrimBlanks(key));
            if (IsKey(meant)) {
                m_problems.Add(number,
                               VOLSCOUT_TRANSLATE_NOOP(
                                   "Configuration",
                                   "The key \"%1\" has blanks around it, which count: write "
                                   "%2=value. The line is ignored."),
                               {Text(line.substr(0, k)), meant});
            } else {
                m_problems.Add(number,
                               VOLSCOUT_TRANSLATE_NOOP(
                                   "Configuration",
                                   "Unknown key \"%1\": the line is ignored. The keys are %2."),
                               {Text(line.substr(0, k)),
                                "EXT, TXTFILES, ROOT, SCOPE, TITLE, FRAME, BGCOL, TEXTCOL, "
                                "SMARTNUM, PAGE"});
            }
            return;
        }
        if (value.empty()) {
            m_problems.Add(number,
                           VOLSCOUT_TRANSLATE_NOOP("Configuration",
                                                   "%1 has no value: the line is ignored."),
                           {key});
            return;
        }
        m_lines[key].push_back(number);
        Apply(number, key, value);
    }

    void ReadFlag(int number, const std::string& key, const std::string& value, bool& flag) {
        const std::string up = UpperCaseAscii(value);
        flag = up == "Y";
        if (up != "Y" && up != "N") {
            m_problems.Add(number,
                           VOLSCOUT_TRANSLATE_NOOP("Configuration",
                                                   "%1 takes Y or N, not \"%2\": it is taken as N."),
                           {key, Text(value)});
        }
    }

    void ReadColourValue(int number, const std::string& key, const std::string& value,
                         std::string& colour) {
        if (const auto digits = ReadColour(value)) {
            colour = *digits;
            return;
        }
        m_problems.Add(number,
                       VOLSCOUT_TRANSLATE_NOOP("Configuration",
                                               "%1 \"%2\" is not a colour of six hexadecimal "
                                               "digits (RRGGBB, such as 1e2a38): %3 is used."),
                       {key, Text(value), colour});
    }

    // A folder the search would find nothing in, because it is not there.
    void CheckFolder(int number, const std::string& key, const std::string& path,
                     bool recursive) {
        const std::string relative = ToPlatformSeparators(path);
        const std::string resolved =
            !recursive && !relative.empty() && relative.front() == PathDelimiter
                ? ResolveFolderIgnoringCase("/", relative.substr(1))
                : ResolveFolderIgnoringCase(m_folder, relative);
        if (FolderExists(resolved)) return;
        m_problems.Add(number,
                       VOLSCOUT_TRANSLATE_NOOP("Configuration",
                                               "%1: the folder \"%2\" is not in the collection, "
                                               "so a search of it finds nothing."),
                       {key, Text(path)});
    }

    void Apply(int number, const std::string& key, const std::string& value) {
        if (key == "EXT") {
            m_config.EXT = TruncateField(value, MaxExtLength);
            if (value.size() > MaxExtLength) {
                m_problems.Add(number,
                               VOLSCOUT_TRANSLATE_NOOP("Configuration",
                                                       "EXT \"%1\" is longer than 10 characters: "
                                                       "\"%2\" is used."),
                               {Text(value), Text(m_config.EXT)});
            }
        } else if (key == "SMARTNUM") {
            ReadFlag(number, key, value, m_config.SMARTNUM);
        } else if (key == "ROOT") {
            m_config.ROOT = value;
            CheckFolder(number, key, value, true);
        } else if (key == "FRAME") {
            m_config.FramePage = FramePath(m_folder, value);
            m_config.FRAME = value;
        } else if (key == "BGCOL") {
            ReadColourValue(number, key, value, m_config.BGCOL);
        } else if (key == "TEXTCOL") {
            ReadColourValue(number, key, value, m_config.TEXTCOL);
        } else if (key == "TXTFILES") {
            ReadFlag(number, key, value, m_config.TXTFILES);
        } else if (key == "INDEX") {
            m_config.INDEX = value;
        } else if (key == "PAGE") {
            m_config.ClassicPage = UpperCaseAscii(value) == "CLASSIC";
            if (!m_config.ClassicPage) {
                m_problems.Add(number,
                               VOLSCOUT_TRANSLATE_NOOP("Configuration",
                                                       "PAGE takes CLASSIC, not \"%1\": the "
                                                       "current results page is written."),
                               {Text(value)});
            }
        } else if (key == "TITLE") {
            m_result.Title = Shown(value);
        } else if (key == "SCOPE") {
            AddScope(number, value);
        }
    }

    // A SCOPE value: "Caption>path", the path optionally followed by "/S". The
    // menu shows even when the value has no ">" and so adds no item.
    void AddScope(int number, const std::string& value) {
        ScopeMenu& menu = m_result.Scopes;
        menu.Visible = true;
        const std::size_t k = value.find('>');
        if (k == std::string::npos) {
            m_problems.Add(number,
                           VOLSCOUT_TRANSLATE_NOOP("Configuration",
                                                   "SCOPE \"%1\" has no \">\" between the caption "
                                                   "and the folder: it adds no item to the Scope "
                                                   "menu."),
                           {Text(value)});
            return;
        }
        Scope scope;
        scope.Caption = Shown(value.substr(0, k));
        scope.Path = UpperCaseAscii(value.substr(k + 1));
        // The path is upper-cased first, so "/s" counts as the switch too.
        const std::size_t s = RecursiveSwitchAt(scope.Path);
        if (s != std::string_view::npos) {
            scope.Path.erase(s, RecursiveSwitchLength);
            scope.Recursive = true;
            while (!scope.Path.empty() && scope.Path.back() == ' ') scope.Path.pop_back();
        }
        if (k == 0) {
            m_problems.Add(number,
                           VOLSCOUT_TRANSLATE_NOOP("Configuration",
                                                   "SCOPE \"%1\" has no caption before \">\": its "
                                                   "item in the Scope menu is blank."),
                           {Text(value)});
        }
        CheckFolder(number, "SCOPE", scope.Path, scope.Recursive);
        menu.Items.push_back(std::move(scope));
    }

    const std::string& m_folder;
    SearchConfig& m_config;
    ConfigFile& m_result;
    ProblemList m_problems;
    bool m_utf8 = false;
    std::map<std::string, std::vector<int>> m_lines;  // the lines that set each key
};

}  // namespace

ConfigEncoding ConfigEncodingOf(std::string_view bytes) {
    if (bytes.starts_with("\xEF\xBB\xBF")) return ConfigEncoding::Utf8WithMark;
    if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF")) {
        return ConfigEncoding::Utf16;
    }
    bool beyondAscii = false;
    return IsWellFormedUtf8(bytes, beyondAscii) && beyondAscii ? ConfigEncoding::Utf8
                                                               : ConfigEncoding::CodePage;
}

ConfigFile ReadSearchConfig(const std::string& folder, std::string_view bytes,
                            SearchConfig& config) {
    ConfigFile result;
    result.Found = true;
    result.Name = ConfigFileName;
    ConfigReader(folder, config, result).Read(bytes);
    return result;
}

ConfigFile LoadSearchConfig(const std::string& folder, SearchConfig& config) {
    const std::string name = FindNameIgnoringCase(folder, ConfigFileName);
    if (name.empty() || !FileExists(folder + name)) return {};

    // Whatever keeps the file from being read in full, the reader is told it
    // could not be opened, before any line is applied.
    WholeFileLoader loader;
    std::string_view bytes;
    try {
        bytes = loader.Load(folder + name);
    } catch (const EVolscoutError& error) {
        RaiseError(Translate("Messages", "Cannot open file %s"), folder + name,
                   error.Reason().empty() ? std::string(error.what()) : error.Reason());
    }
    ConfigFile result = ReadSearchConfig(folder, bytes, config);
    result.Name = name;
    return result;
}

std::string ProblemLine(std::string_view fileName, const ConfigProblem& problem) {
    std::string line(fileName);
    if (problem.Line > 0) line += ":" + std::to_string(problem.Line);
    return line + ": " + problem.Message;
}
