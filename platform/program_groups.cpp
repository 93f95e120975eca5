// SETUP.INI's program groups as folders of desktop entries.
#include "platform/program_groups.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/platform_internal.h"
#include "platform/process.h"
#include "platform/registry.h"

namespace {

// At most this many bytes of SETUP.INI are read. A file of this size or larger never reaches
// end-of-file within one read and is refused.
constexpr size_t maxFileSize = 65536;
const char* const shellFoldersKey =
    "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";

// Trims spaces and tabs only.
std::string Trim(const std::string& s) {
    size_t a = s.find_first_not_of(" \t");
    if (a == std::string::npos) return "";
    size_t b = s.find_last_not_of(" \t");
    return s.substr(a, b - a + 1);
}

// A name ends at its first NUL byte, as the system's strings do: a NUL inside would cut the
// file name built from it short (no ".desktop").
std::string CutAtNul(const std::string& s) {
    return s.substr(0, s.find('\0'));
}

std::string Lower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    return s;
}

// `"title", command,,0,, "folder"`; the command is what lies between the title's comma and
// the folder, less the ",,0,," of the empty fields (else up to the first comma).
bool ParseItem(const std::string& line, PlatGroupItem* item) {
    // Traced: `"Ed", ED.EXE /x,,0,, "C:\APP"` gives title Ed, command `ED.EXE /x` and folder
    // `C:\APP`. `"T", A.EXE,1, "F"` does not end in the empty fields, so the command is cut at its
    // first comma, leaving `A.EXE`. The title ends at its first closing quote.
    if (line.size() < 2 || line[0] != '"') return false;
    size_t titleEnd = line.find('"', 1);
    if (titleEnd == std::string::npos) return false;
    std::string rest = Trim(line.substr(titleEnd + 1));
    if (rest.empty() || rest[0] != ',') return false;
    rest = Trim(rest.substr(1));
    if (rest.size() < 2 || rest.back() != '"') return false;
    size_t folderStart = rest.rfind('"', rest.size() - 2);
    if (folderStart == std::string::npos) return false;
    std::string command = Trim(rest.substr(0, folderStart));
    const std::string fields = ",,0,,";
    if (command.size() >= fields.size() &&
        command.compare(command.size() - fields.size(), fields.size(), fields) == 0) {
        command = Trim(command.substr(0, command.size() - fields.size()));
    } else {
        command = Trim(command.substr(0, command.find(',')));
    }
    if (command.empty()) return false;
    item->title = CutAtNul(line.substr(1, titleEnd - 1));
    item->command = command;
    item->folder = rest.substr(folderStart + 1, rest.size() - folderStart - 2);
    return true;
}

// A title or group name as one file name: '/' and '\' become '-'; "" when nothing is left.
std::string FileName(const std::string& name) {
    std::string out = name;
    for (char& c : out)
        if (c == '/' || c == '\\') c = '-';
    if (out == "." || out == "..") return "";
    return out;
}

// A string value of a desktop entry.
std::string EscapeValue(const std::string& s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        char c = s[i];
        if (c == '\\')
            out += "\\\\";
        else if (c == '\n')
            out += "\\n";
        else if (c == '\t')
            out += "\\t";
        else if (c == '\r')
            out += "\\r";
        else if (c == ' ' && i == 0)
            out += "\\s";
        else
            out += c;
    }
    return out;
}

// One argument of Exec, in double quotes with its reserved characters escaped.
std::string ExecArgument(const std::string& arg) {
    std::string out = "\"";
    for (char c : arg) {
        if (c == '"' || c == '`' || c == '$' || c == '\\') out += '\\';
        if (c == '%') out += '%';
        out += c;
    }
    return out + "\"";
}

// Each byte outside the unreserved set and '/' becomes %XX in upper-case hex, so a space becomes
// %20 and each byte of a UTF-8 character is encoded on its own.
std::string FileUrl(const std::string& host) {
    static const char hex[] = "0123456789ABCDEF";
    std::string out = "file://";
    for (unsigned char c : host) {
        bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                     c == '-' || c == '.' || c == '_' || c == '~' || c == '/';
        if (plain) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

// The program part of a command: up to and with the first ".EXE" that ends a word.
bool SplitProgram(const std::string& command, std::string* program, std::string* switches) {
    const std::string lower = Lower(command);
    for (size_t at = lower.find(".exe"); at != std::string::npos; at = lower.find(".exe", at + 1)) {
        size_t end = at + 4;
        if (end == command.size() || command[end] == ' ') {
            *program = command.substr(0, end);
            *switches = end < command.size() ? command.substr(end + 1) : "";
            return true;
        }
    }
    return false;
}

// The change limit is checked before the file is opened. The parent folder's cache entry is
// dropped even when the write fails, so the next look-up rereads the folder.
bool WriteHostFile(const std::string& path, const std::string& text) {
    if (!PlatChangeAllowed(path)) return false;
    std::FILE* f = PlatOpenHostFile(path, "wb");
    if (!f) return false;
    bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    ok = std::fclose(f) == 0 && ok;
    PlatForgetFolderIndex(PlatHostParent(path));
    return ok;
}

// An existing path is accepted only if it is a directory, and no change check is made for it.
// Otherwise the limit is checked before the folders are created.
bool MakeFolder(const std::string& host) {
    struct stat st {};
    if (stat(host.c_str(), &st) == 0) return S_ISDIR(st.st_mode);
    if (!PlatChangeAllowed(host) || !PlatMakeHostFolders(host)) return false;
    PlatForgetFolderIndex(PlatHostParent(host));
    return true;
}

}  // namespace

// Lines in [progman.groups] map a section key to a group name. A later section whose name, in any
// case, equals a key opens a group, and the lines below it become items. A section that appears
// before its mapping line is ignored, lines in other sections are ignored, and a section repeated
// after its mapping opens another group.
std::vector<PlatProgramGroup> PlatParseProgramGroups(const char* text, size_t size) {
    std::vector<std::pair<std::string, std::string>> names;  // section, group name
    std::vector<PlatProgramGroup> groups;
    std::string section;
    size_t group = 0;  // 1 + the index of the group whose section this is; 0 none
    size_t i = 0;
    while (i < size) {
        size_t end = i;
        while (end < size && text[end] != '\n') ++end;
        std::string line = Trim(std::string(text + i, end - i));
        i = end + 1;
        if (!line.empty() && line.back() == '\r') line = Trim(line.substr(0, line.size() - 1));
        if (line.empty()) continue;
        if (line[0] == '[' && line.back() == ']') {
            section = Lower(line.substr(1, line.size() - 2));
            group = 0;
            for (auto& [key, name] : names) {
                // When several mappings share a key, only the first one makes a group.
                if (key != section || group) continue;
                groups.push_back({name, {}, 0});
                group = groups.size();
            }
            continue;
        }
        if (section == "progman.groups") {
            size_t eq = line.find('=');
            if (eq != std::string::npos)
                names.push_back(
                    {Lower(Trim(line.substr(0, eq))), CutAtNul(Trim(line.substr(eq + 1)))});
        } else if (group) {
            PlatGroupItem item;
            if (ParseItem(line, &item))
                groups[group - 1].items.push_back(item);
            else
                groups[group - 1].badItems++;
        }
    }
    return groups;
}

// A command containing an .EXE program becomes an Application entry with Exec and Path. Any other
// command becomes a Link to the file URL of its mapped path. `text` holds the header even when
// false is returned.
bool PlatDesktopEntry(const PlatGroupItem& item, std::string* text) {
    std::string program, switches, host;
    *text = "[Desktop Entry]\n";
    if (SplitProgram(item.command, &program, &switches)) {
        std::string folder;
        if (!PlatMapToHost(program.c_str(), &host) || !PlatMapToHost(item.folder.c_str(), &folder))
            return false;
        // Switches are split on spaces and each is quoted; a run of spaces gives no empty
        // argument. EscapeValue is applied on top of Exec quoting, so each backslash in a host
        // path ends up as four in the file.
        std::string exec = ExecArgument(host);
        size_t a = 0;
        while (a < switches.size()) {
            size_t b = switches.find(' ', a);
            if (b == std::string::npos) b = switches.size();
            if (b > a) {
                exec += ' ';
                exec += ExecArgument(switches.substr(a, b - a));
            }
            a = b + 1;
        }
        for (const std::string& part :
             {std::string("Type=Application\nName="), EscapeValue(item.title),
              std::string("\nExec="), EscapeValue(exec), std::string("\nPath="),
              EscapeValue(folder), std::string("\nTerminal=false\n")})
            *text += part;
        return true;
    }
    if (!PlatMapToHost(item.command.c_str(), &host)) return false;
    for (const std::string& part : {std::string("Type=Link\nName="), EscapeValue(item.title),
                                    std::string("\nURL="), FileUrl(host), std::string("\n")})
        *text += part;
    return true;
}

// Reads SETUP.INI from the Windows folder and takes the Programs folder from the registry, which
// must map to the host and lie in the user folder. Each group becomes a folder and each item a
// ".desktop" file named after its title. Work goes on past failures, and the result is false if
// any group or item failed or had unparsed lines.
bool PlatConvertProgramGroups() {
    char windows[PLAT_MAX_PATH], programs[PLAT_MAX_PATH];
    if (!PlatGetWindowsFolder(windows, sizeof windows)) return false;
    std::string ini = windows;
    // One trailing separator is dropped so that "C:\WINDOWS\" does not produce a doubled
    // separator.
    if (!ini.empty() && (ini.back() == '\\' || ini.back() == '/')) ini.pop_back();
    ini += "\\SETUP.INI";
    std::FILE* f = PlatOpenFile(ini.c_str(), "rb");
    if (!f) return false;
    std::vector<char> data(maxFileSize);
    size_t size = std::fread(data.data(), 1, data.size(), f);
    // The file counts as whole only when end-of-file was reached within the buffer without a read
    // error.
    bool whole = std::feof(f) && !std::ferror(f);
    std::fclose(f);
    if (!whole) return false;  // unreadable, or longer than any group file we write

    std::string programsHost;
    if (PlatRegReadString(hkCurrentUser, shellFoldersKey, "Programs", programs, sizeof programs) !=
            regOk ||
        !PlatMapToHost(programs, &programsHost) || !PlatInUserFolder(programs))
        return false;

    bool ok = true;
    for (const PlatProgramGroup& group : PlatParseProgramGroups(data.data(), size)) {
        const std::string name = FileName(group.name);
        if (name.empty() || !MakeFolder(programsHost + "/" + name)) {
            ok = false;
            continue;
        }
        ok = ok && group.badItems == 0;
        for (const PlatGroupItem& item : group.items) {
            std::string text;
            const std::string file = FileName(item.title);
            // `ok` is tested last, so every item is still written after an earlier failure, where
            // testing it first would skip the writes.
            ok = !file.empty() && PlatDesktopEntry(item, &text) &&
                 WriteHostFile(programsHost + "/" + name + "/" + file + ".desktop", text) && ok;
        }
    }
    return ok;
}
