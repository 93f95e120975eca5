// The placeholder data set: every resource the game can ask for, in the engine's formats,
// made from the scene manifests, the story constants written as RES(...), the runtime's
// computed numbers and fixed tables (fonts, music pieces, films). Deterministic: no clock, no
// seed but the numbers themselves.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "runtime/scene_manifest.h"
#include "tests/support/resource_fixture.h"
#include "tools/greybox/labels.h"

inline constexpr const char* greyboxFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
inline constexpr const char* greyboxLayoutFile = "greybox-layout.txt";

struct GreyboxOptions {
    // Backgrounds only for these scenes (empty: every scene); scenes named here that the scene
    // table and the manifests do not know get their data too.
    std::vector<int32_t> scenes;
    bool films = true;
    int musicMilliseconds = 2000;
    std::string fontFile = greyboxFontFile;
};

struct GreyboxSet {
    ResourceFixture resources;  // RESDIR.DAT and one loose file per resource
    std::vector<std::pair<std::string, std::vector<uint8_t>>> files;  // films, the layout file
    std::vector<std::string> errors;  // what could not be made (the set is then incomplete)
    // The labels drawn on each background (zone labels and the buttons' pictured labels are
    // kept apart: see PlaceLabels).
    std::map<ResourceNumber, std::vector<PlacedLabel>> labels;

    FixtureResource* Find(ResourceNumber number);
    void Remove(ResourceNumber number);
    void Replace(ResourceNumber number, std::vector<uint8_t> data);
};

// Builds the set from the manifests (RegisterStoryManifests adds every story module's).
// False when something could not be made (see set->errors).
bool BuildGreybox(const SceneManifestRegistry& manifests, const GreyboxOptions& options,
                  GreyboxSet* set);

// Writes the set into a host folder; first removes the files an earlier set wrote there
// (resource files, RESDIR.DAT, films, the layout file), keeping everything else (saves,
// THEQUIL.INI).
void WriteGreybox(const GreyboxSet& set, const std::string& folder);

// The disc layout of the set-up: <folder>/QUILCD with the files of the table of installed
// files (the resources in three libraries as the install levels split them: QUIL002.RES the
// backgrounds, QUIL101.RES the music, QUIL001.RES the rest, named by RESDIR.DAT; the two
// films; THEQUIL.EXE a copy of `program`; a short MANUAL.DOC; an empty QUILDEMO.LST; empty
// QUIL005-010.SAV and QDMO005-010.SAV), the disc tag QUILCD.TAG ("1") and a link
// <folder>/SETUP.EXE to `program`, which starts the set-up. Throws on a failed write.
void WriteGreyboxDisc(const GreyboxSet& set, const std::string& folder, const std::string& program);
