// Builds a folder of resource data for tests: RESDIR.DAT (entries sorted by number),
// libraries QUIL%03d.RES and loose files with the 16-byte "RES" header.
//
// Typical use:
//
//     ResourceFixture fixture;
//     fixture.Add(MakeResourceNumber(101, rtSprite, 1), spriteBytes, 1);  // in QUIL001.RES
//     fixture.Add(MakeResourceNumber(0, rtSound, 5), soundBytes);          // loose "00000005.RES"
//     ResourceFixtureFolder folder;        // a fresh temporary folder, removed at the end
//     fixture.Install(folder.path);        // write, make it the current folder, read RESDIR.DAT
//     uint8_t* block = GetResource(MakeResourceNumber(101, rtSprite, 1));
//
// Library data are laid out in the order resources were added, the first at offset 0.
// The directory is padded with entries that are never fetched (group 1023, type 63) up to
// `minEntries`, since the game refuses a directory of fewer than 10 entries.
#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "engine/resource.h"

struct FixtureResource {
    ResourceNumber number = 0;
    std::vector<uint8_t> data;
    int library = 0;              // 1-255: stored in QUIL%03d.RES; 0: a loose file
    std::string file;             // loose file name (default: the number as "%08X.RES")
    bool sizeInDirectory = true;  // false: the directory says 0, the loose header gives the size
    // Loose header fields, for making bad files.
    std::string headerTag = "RES";
    uint8_t headerStorage = 0;
};

struct ResourceFixture {
    std::deque<FixtureResource> resources;  // a deque: references from Add stay valid
    int minEntries = 10;                    // filler entries are added up to this count
    size_t trailingBytes = 0;               // bytes written after the last directory entry
    // Runs on the finished, sorted entries just before RESDIR.DAT is written.
    std::function<void(std::vector<ResourceDirEntry>&)> patchDirectory;

    // Adds a resource and returns it for further changes (the reference stays valid).
    FixtureResource& Add(ResourceNumber number, std::vector<uint8_t> data, int library = 0);

    // The directory entries as Write would store them (sorted, padded, patched).
    std::vector<ResourceDirEntry> Directory() const;

    // Writes RESDIR.DAT, the libraries and the loose files into a host folder.
    void Write(const std::string& folder) const;

    // Write, then make `folder` the current folder and read the directory (ReleaseResources
    // first, so a test may install several fixtures). Returns ReadResourceDirectory's result.
    int Install(const std::string& folder) const;
};

// Adds what every start and every load of the game fetches (the hero's twelve walk sprites
// 0.7.20000 to 0.7.20011, one small frame each, in library 1): a data folder without them
// ends at start-up on "Resource not defined".
void AddStartUpResources(ResourceFixture& fixture);

// Makes `folder` the current folder and reads its RESDIR.DAT (after ReleaseResources), for
// tests that change the written files before the game sees them. ReadResourceDirectory's result.
int UseResourceFolder(const std::string& folder);

// A fresh temporary host folder, removed with everything in it when the object goes.
struct ResourceFixtureFolder {
    std::string path;
    ResourceFixtureFolder();
    ~ResourceFixtureFolder();
    ResourceFixtureFolder(const ResourceFixtureFolder&) = delete;
    ResourceFixtureFolder& operator=(const ResourceFixtureFolder&) = delete;
};

// Puts the resource manager back to its state at start: releases the directory, blocks and
// library streams, clears the hooks, the error code, the language, the miss list and the
// one-shot flags, and restores the placeholder in the directory key slot.
void ResetResourceState();

// `size` bytes of a pattern that depends on `seed`, so data read back can be compared.
std::vector<uint8_t> FixtureBytes(size_t size, uint32_t seed);

// Writes one loose resource file: the 16-byte header and the data.
void WriteLooseResourceFile(const std::string& hostPath, ResourceNumber number,
                            const std::vector<uint8_t>& data, const std::string& tag = "RES",
                            uint8_t storage = 0);

// Writes any bytes to a host file (folders are created).
void WriteFixtureFile(const std::string& hostPath, const std::vector<uint8_t>& bytes);
