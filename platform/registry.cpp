// The registry: in memory, optionally kept in a small text file.
//
// File format, one record a line, fields separated by tabs, with \\, \t, \n
// and \r escaped in names and texts:
//   key    HKLM|HKCU  path
//   str    HKLM|HKCU  path  name  text
//   dword  HKLM|HKCU  path  name  decimal
#include "platform/registry.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace {

// One value of a key; isDword tells whether number or text holds its data, and the other field
// keeps its default.
struct RegValue {
    std::string name;  // as first written
    bool isDword = false;
    std::string text;
    uint32_t number = 0;
};

// One key; hive and path are stored with it so the store file can be written back from the map
// alone.
struct RegKey {
    int hive = 0;
    std::string path;                        // as first written
    std::map<std::string, RegValue> values;  // by lower-case name; "" is the default value
};

// Guards keys, storeFile and both failure counters. Each public call takes it once; SaveLocked,
// CreateKeyLocked, FindKey and LoadLine expect it already held.
std::mutex regMutex;
// Ordered by id, so a parent such as "2:a" is saved before its child "2:a\\b", and a key's subkeys
// are the ids that begin with its id and a backslash.
std::map<std::string, RegKey> keys;  // by "<hive>:<lower-case path>"
std::string storeFile;               // empty: memory only
// Both counters act on value writes only; creating or deleting keys is never refused by them.
int failingWrites = 0;               // value writes still to refuse
int writesBeforeFailing = 0;         // value writes to let through first

// Only ASCII A to Z are folded; every other byte, UTF-8 included, must match exactly.
std::string LowerText(const std::string& s) {
    std::string out = s;
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    return out;
}

bool ValidHive(int hive) {
    return hive == hkLocalMachine || hive == hkCurrentUser;
}

// Trims separators; false for an empty or bad path.
bool CleanPath(const char* key, std::string* out) {
    if (!key) return false;
    std::string p = key;
    // Forward slashes count as separators too, so "/Software/Game/" is cleaned to
    // "Software\\Game".
    for (char& c : p)
        if (c == '/') c = '\\';
    size_t a = p.find_first_not_of('\\');
    // An empty path, or one of separators only, names no key.
    if (a == std::string::npos) return false;
    size_t b = p.find_last_not_of('\\');
    p = p.substr(a, b - a + 1);
    // A doubled separator inside, as in "A\\\\B", would leave an empty key part between them, so
    // the path is refused.
    if (p.find("\\\\") != std::string::npos) return false;
    *out = p;
    return true;
}

// Hive 2 and "Software\\Game" give "2:software\\game", so spellings that differ only in case find
// the same key.
std::string KeyId(int hive, const std::string& path) {
    return std::to_string(hive) + ":" + LowerText(path);
}

// Keeps tabs and line breaks from splitting a record's fields or lines; Unescape reverses it.
std::string Escape(const std::string& s) {
    std::string out;
    for (char c : s) {
        switch (c) {
            case '\\':
                out += "\\\\";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            default:
                out += c;
        }
    }
    return out;
}

bool Unescape(const std::string& s, std::string* out) {
    out->clear();
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '\\') {
            *out += s[i];
            continue;
        }
        // A backslash at the field's end, or one before any character but t, n, r or another
        // backslash, makes the whole field bad.
        if (++i >= s.size()) return false;
        switch (s[i]) {
            case '\\':
                *out += '\\';
                break;
            case 't':
                *out += '\t';
                break;
            case 'n':
                *out += '\n';
                break;
            case 'r':
                *out += '\r';
                break;
            default:
                return false;
        }
    }
    return true;
}

const char* HiveName(int hive) {
    // Any hive but hkLocalMachine prints as HKCU; keys only ever hold the two hives ValidHive and
    // LoadLine accept.
    return hive == hkLocalMachine ? "HKLM" : "HKCU";
}

bool SaveLocked() {
    if (storeFile.empty()) return true;
    std::string temp = storeFile + ".tmp";
    std::FILE* f = std::fopen(temp.c_str(), "wb");
    if (!f) return false;
    bool ok = true;
    // Every key gets a key record even when it has values, so keys without values survive a
    // reload.
    for (auto& [id, key] : keys) {
        std::string path = Escape(key.path);
        // Each record prints at least its tag, so a count of 0 or less means the write failed.
        ok &= std::fprintf(f, "key\t%s\t%s\n", HiveName(key.hive), path.c_str()) > 0;
        for (auto& [lower, v] : key.values) {
            std::string name = Escape(v.name);
            if (v.isDword)
                ok &= std::fprintf(f, "dword\t%s\t%s\t%s\t%u\n", HiveName(key.hive), path.c_str(),
                                   name.c_str(), v.number) > 0;
            else
                ok &= std::fprintf(f, "str\t%s\t%s\t%s\t%s\n", HiveName(key.hive), path.c_str(),
                                   name.c_str(), Escape(v.text).c_str()) > 0;
        }
    }
    ok &= std::fclose(f) == 0;
    if (!ok || std::rename(temp.c_str(), storeFile.c_str()) != 0) {
        std::remove(temp.c_str());
        return false;
    }
    return true;
}

RegKey* FindKey(int hive, const std::string& path) {
    auto it = keys.find(KeyId(hive, path));
    return it == keys.end() ? nullptr : &it->second;
}

// Walks the path one separator at a time so every ancestor exists: "A\\B\\C" makes "A", "A\\B" and
// "A\\B\\C" where missing. Existing keys keep their first spelling; the deepest key is returned,
// never null.
RegKey* CreateKeyLocked(int hive, const std::string& path) {
    RegKey* key = nullptr;
    size_t i = 0;
    while (true) {
        size_t j = path.find('\\', i);
        std::string part = path.substr(0, j);
        std::string id = KeyId(hive, part);
        auto it = keys.find(id);
        if (it == keys.end()) {
            RegKey k;
            k.hive = hive;
            k.path = part;
            it = keys.emplace(id, std::move(k)).first;
        }
        key = &it->second;
        if (j == std::string::npos) break;
        i = j + 1;
    }
    return key;
}

// Parses one line of the store file; false when it is not a good record.
bool LoadLine(const std::string& line) {
    // Empty fields are kept: "str\tHKCU\tA\t\tx" splits into five fields, the fourth, an empty
    // name, meaning the default value.
    std::vector<std::string> fields;
    size_t i = 0;
    while (true) {
        size_t j = line.find('\t', i);
        fields.push_back(line.substr(i, j == std::string::npos ? std::string::npos : j - i));
        if (j == std::string::npos) break;
        i = j + 1;
    }
    if (fields.size() < 3) return false;
    // Any hive text but HKLM or HKCU gives 0, which refuses the line.
    int hive = fields[1] == "HKLM" ? hkLocalMachine : fields[1] == "HKCU" ? hkCurrentUser : 0;
    std::string raw, path;
    if (!hive || !Unescape(fields[2], &raw) || !CleanPath(raw.c_str(), &path)) return false;
    // A key record has exactly three fields; a longer "key" line reaches the type checks below and
    // is refused.
    if (fields[0] == "key" && fields.size() == 3) {
        CreateKeyLocked(hive, path);
        return true;
    }
    if (fields.size() != 5) return false;
    std::string name, text;
    if (!Unescape(fields[3], &name) || !Unescape(fields[4], &text)) return false;
    RegValue v;
    v.name = name;
    if (fields[0] == "dword") {
        char* end = nullptr;
        // Plain decimal only: an empty field, trailing characters or a number above 32 bits refuse
        // the line.
        unsigned long n = std::strtoul(text.c_str(), &end, 10);
        if (text.empty() || *end || n > UINT32_MAX) return false;
        v.isDword = true;
        v.number = static_cast<uint32_t>(n);
    } else if (fields[0] == "str") {
        v.text = text;
    } else {
        return false;
    }
    // Creates the key and its parents; a later record for the same name replaces the earlier one,
    // its spelling included.
    CreateKeyLocked(hive, path)->values[LowerText(name)] = v;
    return true;
}

// Finds a value for reading.
int ReadValue(int hive, const char* key, const char* value, RegValue* out) {
    std::string path;
    if (!ValidHive(hive) || !CleanPath(key, &path)) return regInvalid;
    std::lock_guard<std::mutex> hold(regMutex);
    RegKey* k = FindKey(hive, path);
    if (!k) return regNotFound;
    auto it = k->values.find(LowerText(value ? value : ""));
    if (it == k->values.end()) return regNotFound;
    *out = it->second;
    return regOk;
}

int WriteValue(int hive, const char* key, const RegValue& v) {
    std::string path;
    if (!ValidHive(hive) || !CleanPath(key, &path)) return regInvalid;
    std::lock_guard<std::mutex> hold(regMutex);
    // While failures remain, the skip count is spent first: with count 2 and skip 1 the next write
    // goes through, the two after it return regAccessDenied unchanged, and later writes work
    // again.
    if (failingWrites > 0) {
        if (writesBeforeFailing > 0) {
            writesBeforeFailing--;
        } else {
            failingWrites--;
            return regAccessDenied;
        }
    }
    RegKey* k = CreateKeyLocked(hive, path);
    // Writing "Path" and then "PATH" stores the new data in one slot that keeps the name "Path".
    auto& slot = k->values[LowerText(v.name)];
    std::string keepName = slot.name.empty() ? v.name : slot.name;
    slot = v;
    slot.name = keepName;
    // The value is already in memory when saving fails, and the caller is told regAccessDenied.
    return SaveLocked() ? regOk : regAccessDenied;
}

}  // namespace

int PlatRegReadString(int hive, const char* key, const char* value, char* buf, size_t size) {
    if (!buf || !size) return regInvalid;
    // Cleared first, so the buffer holds an empty string on every later failure.
    buf[0] = 0;
    RegValue v;
    int r = ReadValue(hive, key, value, &v);
    if (r != regOk) return r;
    // A number value is not turned into text.
    if (v.isDword) return regInvalid;
    // The terminator must fit as well: "abc" needs size 4, and size 3 gives regMoreData.
    if (v.text.size() + 1 > size) return regMoreData;
    std::memcpy(buf, v.text.c_str(), v.text.size() + 1);
    return regOk;
}

int PlatRegWriteString(int hive, const char* key, const char* value, const char* text) {
    if (!text) return regInvalid;
    RegValue v;
    v.name = value ? value : "";
    v.text = text;
    return WriteValue(hive, key, v);
}

int PlatRegReadDword(int hive, const char* key, const char* value, uint32_t* out) {
    RegValue v;
    int r = ReadValue(hive, key, value, &v);
    if (r != regOk) return r;
    // A string value is not parsed; out is checked only after the value is found, so a missing
    // value still gives regNotFound.
    if (!v.isDword || !out) return regInvalid;
    *out = v.number;
    return regOk;
}

int PlatRegWriteDword(int hive, const char* key, const char* value, uint32_t number) {
    RegValue v;
    v.name = value ? value : "";
    v.isDword = true;
    v.number = number;
    return WriteValue(hive, key, v);
}

int PlatRegCreateKey(int hive, const char* key) {
    std::string path;
    if (!ValidHive(hive) || !CleanPath(key, &path)) return regInvalid;
    std::lock_guard<std::mutex> hold(regMutex);
    // An existing key returns regOk without rewriting the file.
    if (FindKey(hive, path)) return regOk;
    CreateKeyLocked(hive, path);
    return SaveLocked() ? regOk : regAccessDenied;
}

int PlatRegDeleteKey(int hive, const char* key) {
    std::string path;
    if (!ValidHive(hive) || !CleanPath(key, &path)) return regInvalid;
    std::lock_guard<std::mutex> hold(regMutex);
    std::string id = KeyId(hive, path);
    if (keys.find(id) == keys.end()) return regNotFound;
    // Deleting "Software\\Game" also removes "Software\\Game\\Saves" but not "Software\\GameX",
    // since the prefix includes the backslash.
    std::string below = id + "\\";
    for (auto it = keys.begin(); it != keys.end();) {
        if (it->first == id || it->first.compare(0, below.size(), below) == 0)
            it = keys.erase(it);
        else
            ++it;
    }
    return SaveLocked() ? regOk : regAccessDenied;
}

bool PlatRegKeyExists(int hive, const char* key) {
    std::string path;
    if (!ValidHive(hive) || !CleanPath(key, &path)) return false;
    std::lock_guard<std::mutex> hold(regMutex);
    return FindKey(hive, path) != nullptr;
}

// Forgets the file too, so later changes are kept in memory only.
void PlatRegUseMemory() {
    std::lock_guard<std::mutex> hold(regMutex);
    keys.clear();
    storeFile.clear();
    failingWrites = writesBeforeFailing = 0;
}

void PlatInjectRegistryWriteFailure(int count, int skip) {
    std::lock_guard<std::mutex> hold(regMutex);
    failingWrites = count < 0 ? 0 : count;
    writesBeforeFailing = skip < 0 ? 0 : skip;
}

bool PlatRegUseFile(const char* hostPath) {
    std::lock_guard<std::mutex> hold(regMutex);
    // The old store is dropped before the path is checked, so a null or empty path leaves an empty
    // memory-only store and returns false.
    keys.clear();
    storeFile.clear();
    failingWrites = writesBeforeFailing = 0;
    if (!hostPath || !*hostPath) return false;
    storeFile = hostPath;
    std::FILE* f = std::fopen(hostPath, "rb");
    // The path is kept, so the first change creates the file.
    if (!f) return true;  // a new store
    std::string line;
    bool overlong = false;  // a line past the limit is dropped, never loaded cut short
    int c;
    // Read byte by byte so a line can be bounded at 65536 bytes without a fixed buffer.
    while ((c = std::fgetc(f)) != EOF) {
        if (c == '\n') {
            if (!overlong) LoadLine(line);  // bad lines are dropped
            line.clear();
            overlong = false;
        } else if (line.size() < 65536) {
            line += static_cast<char>(c);
        } else {
            overlong = true;
        }
    }
    // A last line without a newline is still loaded.
    if (!line.empty() && !overlong) LoadLine(line);
    std::fclose(f);
    return true;
}
