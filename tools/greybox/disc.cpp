// The set-up's disc: the data set as the table of installed files names it.
#include <filesystem>
#include <stdexcept>
#include <string>

#include "tools/greybox/greybox.h"

namespace {

namespace fs = std::filesystem;

// Library numbers that LibraryOf gives each resource. The copied resources carry them when
// written.
constexpr int restLibrary = 1;
constexpr int backgroundLibrary = 2;  // on the hard disk from "2. Medium"
constexpr int musicLibrary = 101;     // from "3. Large"

const char* const manualText =
    "THE QUIL - MANUAL (placeholder edition)\r\n"
    "\r\n"
    "Walk with a left click, look and use with the pointer, carry what you find.\r\n"
    "Esc saves the game and returns to the menu; S and L open the load/save screen.\r\n"
    "\r\n"
    "Uninstall or reinstall through \"Uninstall/Reinstall\" in the program group.\r\n";

// Compares lengths first, then each byte as lower case, so "trailer.avi" matches "TRAILER.AVI".
bool SameName(const std::string& a, const char* b) {
    if (a.size() != std::char_traits<char>::length(b)) return false;
    for (size_t i = 0; i < a.size(); i++)
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// Returns the bytes of the set's first file whose name matches. It throws when there is none, so
// the set needs both films, which the builder adds only when options.films is set.
const std::vector<uint8_t>& Film(const GreyboxSet& set, const char* name) {
    for (const auto& [file, bytes] : set.files)
        if (SameName(file, name)) return bytes;
    throw std::runtime_error(std::string("the set has no film ") + name);
}

// Backgrounds go to library 2. Group-0 sounds of index 10000 and up go to library 101, the same
// test PlanDefault uses for music. Everything else goes to library 1.
int LibraryOf(ResourceNumber n) {
    if (ResourceType(n) == rtBackground) return backgroundLibrary;
    if (ResourceType(n) == rtSound && ResourceGroup(n) == 0 && ResourceIndex(n) >= 10000)
        return musicLibrary;
    return restLibrary;
}

void Empty(const std::string& path) {
    WriteFixtureFile(path, {});
}

}  // namespace

void WriteGreyboxDisc(const GreyboxSet& set, const std::string& folder,
                      const std::string& program) {
    const std::string data = folder + "/QUILCD";
    fs::create_directories(data);
    // A copy, so the set's own resources keep their library numbers.
    ResourceFixture libraries = set.resources;
    for (FixtureResource& r : libraries.resources) r.library = LibraryOf(r.number);
    libraries.Write(data);
    WriteFixtureFile(data + "/TRAILER.AVI", Film(set, "TRAILER.AVI"));
    WriteFixtureFile(data + "/DTHLASER.AVI", Film(set, "DTHLASER.AVI"));
    const fs::path exe = data + "/THEQUIL.EXE";
    // Overwrites the program of an earlier run. The permissions come out as read, write and
    // execute for the owner and read and execute for all others.
    fs::copy_file(program, exe, fs::copy_options::overwrite_existing);
    fs::permissions(exe, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                             fs::perms::others_read | fs::perms::others_exec);
    const std::string manual = manualText;
    WriteFixtureFile(data + "/MANUAL.DOC", std::vector<uint8_t>(manual.begin(), manual.end()));
    Empty(data + "/QUILDEMO.LST");
    for (int slot = 5; slot <= 10; slot++) {
        char name[24];
        // %03d gives names QUIL005.SAV to QUIL010.SAV, and the same for QDMO.
        std::snprintf(name, sizeof name, "/QUIL%03d.SAV", slot);
        Empty(data + name);
        std::snprintf(name, sizeof name, "/QDMO%03d.SAV", slot);
        Empty(data + name);
    }
    WriteFixtureFile(folder + "/QUILCD.TAG", {'1'});
    const fs::path link = folder + "/SETUP.EXE";
    std::error_code ec;
    // Any old link is removed first and its error ignored, since create_symlink fails when the
    // name exists. The target is made absolute so the link works from any directory.
    fs::remove(link, ec);
    fs::create_symlink(fs::absolute(program), link);
}
