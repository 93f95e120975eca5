/*
 * Turns a ResourceFixture into RESDIR.DAT, library files and loose files, then points the engine's
 * resource manager at them. Directory builds the entries. Write stores them and joins each
 * library's data in the same add order, so the computed offsets match the files. Install runs
 * Write, then UseResourceFolder. The other helpers reset the manager's globals, make temporary
 * folders and write raw or headered files.
 */
#include "tests/support/resource_fixture.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <stdexcept>

#include "engine/resource_internal.h"
#include "platform/files.h"
#include "tests/support/sprite_fixture.h"

namespace fs = std::filesystem;

namespace {

// Eight uppercase hex digits plus ".RES" make 12 characters; number 5, for example, gives
// 00000005.RES.
std::string DefaultLooseName(ResourceNumber number) {
    char name[16];
    std::snprintf(name, sizeof name, "%08X.RES", number);
    return name;
}

}  // namespace

FixtureResource& ResourceFixture::Add(ResourceNumber number, std::vector<uint8_t> data,
                                      int library) {
    FixtureResource resource;
    resource.number = number;
    resource.data = std::move(data);
    resource.library = library;
    resources.push_back(std::move(resource));
    return resources.back();
}

std::vector<ResourceDirEntry> ResourceFixture::Directory() const {
    std::vector<ResourceDirEntry> entries;
    std::map<int, uint32_t> libraryEnd;
    for (const FixtureResource& r : resources) {
        ResourceDirEntry e{};
        e.number = r.number;
        e.library = static_cast<uint8_t>(r.library);
        e.size = r.sizeInDirectory ? static_cast<uint32_t>(r.data.size()) : 0;
        // A library entry's offset is the total size of the earlier resources in that library:
        // 100-byte and 50-byte resources in library 1 get offsets 0 and 100.
        if (r.library != 0) {
            e.offset = libraryEnd[r.library];
            libraryEnd[r.library] += static_cast<uint32_t>(r.data.size());
        } else {
            std::string name = r.file.empty() ? DefaultLooseName(r.number) : r.file;
            // At most 13 characters are copied, with no terminator; e{} leaves the rest of the
            // name zero.
            if (name.size() > 13) throw std::invalid_argument("loose file name too long: " + name);
            std::memcpy(e.name, name.c_str(), name.size());
        }
        entries.push_back(e);
    }
    // Filler indexes count up from 0. With 3 resources and minEntries 10, fillers 0 to 6 are
    // added, each with zero size, library and name.
    for (uint32_t k = 0; entries.size() < static_cast<size_t>(minEntries); k++) {
        ResourceDirEntry e{};
        e.number = MakeResourceNumber(1023, 63, k);
        entries.push_back(e);
    }
    // The sort is stable, so entries with the same number keep their add order; patchDirectory
    // then sees the sorted list and may change anything in it.
    std::stable_sort(
        entries.begin(), entries.end(),
        [](const ResourceDirEntry& a, const ResourceDirEntry& b) { return a.number < b.number; });
    if (patchDirectory) patchDirectory(entries);
    return entries;
}

void ResourceFixture::Write(const std::string& folder) const {
    fs::create_directories(folder);
    std::vector<ResourceDirEntry> entries = Directory();
    std::vector<uint8_t> dir(entries.size() * sizeof(ResourceDirEntry) + trailingBytes, 0xEE);
    std::memcpy(dir.data(), entries.data(), entries.size() * sizeof(ResourceDirEntry));
    WriteFixtureFile(folder + "/RESDIR.DAT", dir);

    // Libraries are kept in order of their number, and each one's bytes are appended in the same
    // add order that Directory used for the offsets.
    std::map<int, std::vector<uint8_t>> libraries;
    for (const FixtureResource& r : resources) {
        if (r.library != 0) {
            std::vector<uint8_t>& lib = libraries[r.library];
            lib.insert(lib.end(), r.data.begin(), r.data.end());
        } else {
            std::string name = r.file.empty() ? DefaultLooseName(r.number) : r.file;
            WriteLooseResourceFile(folder + "/" + name, r.number, r.data, r.headerTag,
                                   r.headerStorage);
        }
    }
    for (const auto& [number, bytes] : libraries) {
        char name[16];
        std::snprintf(name, sizeof name, "QUIL%03d.RES", number);
        WriteFixtureFile(folder + "/" + name, bytes);
    }
}

int ResourceFixture::Install(const std::string& folder) const {
    Write(folder);
    return UseResourceFolder(folder);
}

int UseResourceFolder(const std::string& folder) {
    // The current blocks and directory are released before the folder changes; if the change
    // fails, 0 is returned and no directory is read.
    ReleaseResources();
    PlatForgetFileIndex();
    if (!PlatChangeFolder(folder.c_str())) return 0;
    return ReadResourceDirectory();
}

ResourceFixtureFolder::ResourceFixtureFolder() {
    // mkdtemp replaces the XXXXXX in place, so it needs a writable, zero-terminated copy of the
    // pattern.
    std::string pattern = (fs::temp_directory_path() / "quil-res-XXXXXX").string();
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back(0);
    if (mkdtemp(buffer.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path = buffer.data();
}

ResourceFixtureFolder::~ResourceFixtureFolder() {
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    fs::remove_all(path, ignored);
}

void ResetResourceState() {
    ReleaseResources();
    resourceHooks = ResourceHooks{};
    resourceError = 0;
    languageNumber = 0;
    std::memcpy(languageFolder, "ENG", 4);
    std::memcpy(directoryKeySlot, directoryKeyPlaceholder, sizeof directoryKeySlot);
    localizedMissCount = 0;
    resourceQuiet = 0;
    purgeReferenceTime = 0;
    resourceLoadedFromDisk = 0;
    streamFromLibrary = 0;
    lastResourceNumber = 0;
    lastResourceIndex = 0;
}

std::vector<uint8_t> FixtureBytes(size_t size, uint32_t seed) {
    std::vector<uint8_t> bytes(size);
    // The seed is scrambled once; after that, each linear congruential step gives bits 16 to 23 as
    // the next byte, so equal size and seed always give equal bytes.
    uint32_t x = seed * 2654435761u + 12345;
    for (size_t i = 0; i < size; i++) {
        x = x * 1103515245u + 12345;
        bytes[i] = static_cast<uint8_t>(x >> 16);
    }
    return bytes;
}

void WriteLooseResourceFile(const std::string& hostPath, ResourceNumber number,
                            const std::vector<uint8_t>& data, const std::string& tag,
                            uint8_t storage) {
    LooseResourceHeader header{};
    // A tag longer than 3 bytes is cut, and a shorter one leaves zero bytes; the header is written
    // as its in-memory bytes.
    std::memcpy(header.tag, tag.data(), std::min<size_t>(tag.size(), 3));
    header.storage = storage;
    header.number = number;
    header.size = static_cast<uint32_t>(data.size());
    std::vector<uint8_t> bytes(sizeof header);
    std::memcpy(bytes.data(), &header, sizeof header);
    bytes.insert(bytes.end(), data.begin(), data.end());
    WriteFixtureFile(hostPath, bytes);
}

void WriteFixtureFile(const std::string& hostPath, const std::vector<uint8_t>& bytes) {
    fs::path p(hostPath);
    if (p.has_parent_path()) fs::create_directories(p.parent_path());
    std::ofstream out(hostPath, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + hostPath);
}

void AddStartUpResources(ResourceFixture& fixture) {
    // Each sprite's single 2 by 2 frame has its own grey, from 0x8410 for 20000 up to 0x841B for
    // 20011.
    for (uint32_t i = 0; i < 12; i++) {
        const uint16_t grey = static_cast<uint16_t>(0x8410 + i);
        fixture.Add(MakeResourceNumber(0, rtSprite, 20000 + i),
                    BuildSpriteResource(31, {Direct16Frame(2, 2, {grey, grey, grey, grey})}), 1);
    }
}
