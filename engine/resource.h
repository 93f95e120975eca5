// Resources: numbers and types, the directory RESDIR.DAT, the libraries QUIL%03d.RES,
// loose "RES" files, the cache of loaded blocks with its purge, and read streams.
#pragma once
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdio>

static_assert(std::endian::native == std::endian::little, "resource files are little-endian");

// ---- Resource numbers: group in bits 22-31, type in bits 16-21, index in bits 0-15.

using ResourceNumber = uint32_t;

constexpr ResourceNumber MakeResourceNumber(uint32_t group, uint32_t type, uint32_t index) {
    return (group << 22) | ((type & 0x3F) << 16) | (index & 0xFFFF);
}
constexpr int ResourceGroup(ResourceNumber number) {
    return static_cast<int>(number >> 22);
}
constexpr int ResourceType(ResourceNumber number) {
    return static_cast<int>((number >> 16) & 0x3F);
}
constexpr int ResourceIndex(ResourceNumber number) {
    return static_cast<int>(number & 0xFFFF);
}

enum : int {
    rtBackground = 3,
    rtZoneMap = 4,
    rtLocalized = 6,
    rtSprite = 7,
    rtSound = 8,
    rtTextList = 10,
    rtConversation = 45,  // identifiers only, never loaded
    rtCharacter = 46,     // identifiers only, never loaded
};

// ---- Files.

// One 32-byte entry of RESDIR.DAT, kept in memory exactly as read.
struct ResourceDirEntry {
    uint32_t number;  // ResourceNumber
    char name[14];    // loose-file name, NUL-terminated; empty for library entries
    uint8_t storage;  // 0 = stored plainly; anything else cannot be loaded
    uint8_t library;  // 0 = loose file; 1-255 = QUIL%03d.RES
    uint32_t offset;  // data offset in the library; for a loose file 0 means 16
    uint32_t size;    // data size; 0 = take it from the loose file's header
    uint32_t reserved;
};
static_assert(sizeof(ResourceDirEntry) == 32);

// An empty name whose second byte is this marks data to unscramble after loading.
constexpr uint8_t scrambleMarker = 0xB6;

// The 16-byte header at the start of every loose resource file; the data follows.
struct LooseResourceHeader {
    char tag[3];      // "RES"
    uint8_t storage;  // 0 = plain
    uint32_t number;  // ResourceNumber
    uint32_t size;    // data size in bytes
    uint32_t spare;
};
static_assert(sizeof(LooseResourceHeader) == 16);

// ---- Errors: the code of the last failed resource operation (set, never cleared).

enum : uint16_t {
    resErrNoMemory = 0x3001,
    resErrNotFound = 0x3002,
    resErrBadHeader = 0x3005,
    resErrStored = 0x3006,
    resErrOpen = 0x300B,
    resErrRead = 0x300C,
    resErrSeek = 0x300D,
};
extern uint16_t resourceError;

// ---- Hooks into services that live in higher layers or later modules. A null hook does
// nothing (getFilePathPrefix: empty prefix, the current folder).

struct ResourceHooks {
    void (*initGameState)();    // start-up game state, run by InitResource
    void (*runSoundService)();  // one pass of the sound service
    // Folder from which a library file is opened (ends with '\' or is empty).
    void (*getFilePathPrefix)(const char* fileName, char* outPath, size_t outSize);
    void (*debugPrint)(const char* text);
};
extern ResourceHooks resourceHooks;

// ---- Directory and libraries.

constexpr int maxLibraries = 256;
constexpr uint32_t readChunkSize = 0x80000;

extern ResourceDirEntry* resourceDirectory;
extern int32_t resourceCount;
extern std::FILE* libraryStreams[maxLibraries];  // cached, slot 0 unused
extern char libraryPath[260];
extern int32_t languageNumber;        // 0: no per-language variants
extern char languageFolder[4];        // "ENG"
extern uint32_t directoryKeySlot[4];  // K1..K4; the placeholder leaves RESDIR.DAT as read
extern ResourceNumber lastResourceNumber;
extern int32_t lastResourceIndex;

void InitResource();
int ReadResourceDirectory();                  // 1 on success, 0 on failure
std::FILE* OpenResourceLibrary(int library);  // the cached stream; stays open
void CloseResourceLibrary(int library);
void CloseResourceLibraries();
uint8_t* LoadResourceEntry(ResourceDirEntry* entry);  // caller frees with FreeMemory
// A stream of its own at the entry's first data byte (library entries too, so that it never
// shares a position with the loader); the caller closes it. sizeOut: the data size.
std::FILE* OpenResourceEntry(ResourceNumber number, uint32_t* sizeOut = nullptr);
int SearchResourceDirectory(ResourceNumber number);  // index, or -1 (resErrNotFound)

void UnscrambleResourceData(uint32_t* block, uint32_t words, uint16_t seed1, uint16_t seed2,
                            uint16_t seed3);
void UnscrambleResourceBlock(uint32_t* block, uint32_t words, uint32_t k1, uint32_t k2, uint32_t k3,
                             uint32_t k4);

// ---- Cache.

constexpr int maxLocalizedMisses = 20;

extern uint8_t** resourceBlocks;  // per entry: loaded block or null
extern int32_t* resourceLastUse;  // per entry: game time of the last fetch
extern int32_t loadedResourceCount;
extern int32_t purgeReferenceTime;  // ages are measured from here; 0 or below: resourceClock
extern int32_t resourceLoadedFromDisk;
extern ResourceNumber localizedMissList[maxLocalizedMisses];
extern int32_t localizedMissCount;
extern int32_t resourceQuiet;  // one-shot: the next GetResource does not report a missing number
extern int32_t streamFromLibrary;  // library of the entry OpenResource opened last (0 = loose)

// The one way game code gets resource data. The block stays valid until a later fetch may
// purge it (blocks fetched since the scene's first frame are never purged). When sizeOut is
// given it receives the block's size in bytes (0 when there is no block).
uint8_t* GetResource(ResourceNumber number, uint32_t* sizeOut = nullptr);
uint8_t* FetchResource(ResourceNumber number);  // reports nothing; sets resourceError
// A read stream at the resource's data (a handle of its own), or nullptr; reports nothing.
// sizeOut receives the data size, so readers can keep within the resource.
std::FILE* OpenResource(ResourceNumber number, uint32_t* sizeOut = nullptr);
void CloseResource(std::FILE* stream);  // closes any stream OpenResource handed out
void FreeAllResources();
void DumpResourceTimes();

// Releases the directory, its tables, every block and every library stream (exit and tests).
void ReleaseResources();
