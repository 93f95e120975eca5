// The program-group converter, in place of the system's "grpconv -o" (nothing is started):
// reads SETUP.INI in the Windows folder (its [progman.groups] section naming groups, each
// group's own section listing items as `"title", command,,0,, "working folder"`) and makes
// each group a folder in the Start-menu Programs folder (the registry's "Programs" value)
// with one freedesktop desktop entry per item, named by its title ('/' becomes '-'). An item
// whose command names a .EXE program becomes an application (Exec: the program's host path
// quoted, then its switches; Path: the working folder), any other a link to the file.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

// True when every group and item of the file was written. False, with nothing written,
// when the file cannot be read, the Programs folder is unknown or lies outside the per-user
// folder; false too when an item cannot be understood or its entry cannot be written.
bool PlatConvertProgramGroups();

// The parts of a SETUP.INI, for the converter and its tests.
struct PlatGroupItem {
    std::string title, command, folder;
};
struct PlatProgramGroup {
    std::string name;
    std::vector<PlatGroupItem> items;
    int badItems = 0;  // lines of the group's section that are no item
};
std::vector<PlatProgramGroup> PlatParseProgramGroups(const char* text, size_t size);
// The desktop entry of an item (the file's text), with the host paths the item's game paths
// map to; false when one of them cannot be mapped.
bool PlatDesktopEntry(const PlatGroupItem& item, std::string* text);
