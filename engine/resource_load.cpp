// Library files and the readers that turn one directory entry into a block or a stream.
#include <algorithm>
#include <cstring>

#include "engine/fatal_error.h"
#include "engine/memory.h"
#include "engine/resource.h"
#include "engine/resource_internal.h"
#include "platform/files.h"

std::FILE* libraryStreams[maxLibraries];
int64_t libraryFileSizes[maxLibraries];
char libraryPath[260];

namespace {

// Opens a loose file by its directory name, first in the language folder while a language
// is set; nullptr when the name is not a proper text or no file opens.
std::FILE* OpenLooseFile(const ResourceDirEntry& entry, bool useLanguage) {
    if (std::memchr(entry.name, 0, sizeof entry.name) == nullptr) return nullptr;
    if (useLanguage && languageNumber != 0) {
        char path[64];
        std::snprintf(path, sizeof path, "S\\%.3s\\%s", languageFolder, entry.name);
        if (std::FILE* file = PlatOpenFile(path, "rb")) return file;
    }
    return PlatOpenFile(entry.name, "rb");
}

// Opens the entry's file and puts it at the first data byte. Every field taken from the
// directory or a loose header is checked against the file's size first. A library entry is
// read through the cached library stream unless `ownStream` asks for a handle of its own.
// On success `*owned` tells whether the caller must close the stream.
std::FILE* OpenEntryData(ResourceDirEntry* entry, bool useLanguage, bool ownStream, bool* owned) {
    if (entry->size == 0) entry->library = 0;

    std::FILE* file;
    int64_t fileSize;
    int64_t dataStart;
    if (entry->library != 0) {
        if (ownStream) {
            file = OpenLibraryFile(entry->library, &fileSize);
        } else {
            file = OpenResourceLibrary(entry->library);
            fileSize = libraryFileSizes[entry->library];
        }
        if (file == nullptr) return nullptr;
        *owned = ownStream;
        dataStart = entry->offset;
    } else {
        file = OpenLooseFile(*entry, useLanguage);
        if (file == nullptr) {
            resourceError = resErrOpen;
            return nullptr;
        }
        *owned = true;
        fileSize = StreamFileSize(file);
        if (fileSize < 0) {
            resourceError = resErrSeek;
            std::fclose(file);
            return nullptr;
        }
        if (entry->size == 0) {
            LooseResourceHeader header;
            if (std::fread(&header, sizeof header, 1, file) != 1) {
                resourceError = resErrRead;
                std::fclose(file);
                return nullptr;
            }
            if (std::memcmp(header.tag, "RES", 3) != 0) {
                resourceError = resErrBadHeader;
                std::fclose(file);
                return nullptr;
            }
            // The entry is completed first, so a failed read reports the header's size.
            if (entry->number == 0) entry->number = header.number;
            entry->storage = header.storage;
            entry->size = header.size;
            entry->offset = 0;
            dataStart = sizeof header;
        } else {
            dataStart = entry->offset == 0 ? sizeof(LooseResourceHeader) : entry->offset;
        }
    }

    // Always seek: a cached library stream stands wherever the last read left it, so an
    // entry at offset 0 must be sought as well.
    if (dataStart > fileSize || std::fseek(file, static_cast<long>(dataStart), SEEK_SET) != 0) {
        resourceError = resErrSeek;
        if (*owned) std::fclose(file);
        return nullptr;
    }
    if (static_cast<int64_t>(entry->size) > fileSize - dataStart) {
        resourceError = resErrRead;  // the data would run past the end of the file
        if (*owned) std::fclose(file);
        return nullptr;
    }
    return file;
}

}  // namespace

std::FILE* OpenLibraryFile(int library, int64_t* sizeOut) {
    char name[16];
    std::snprintf(name, sizeof name, "QUIL%03d.RES", library);
    char prefix[200] = "";
    if (resourceHooks.getFilePathPrefix != nullptr) {
        resourceHooks.getFilePathPrefix(name, prefix, sizeof prefix);
    }
    std::snprintf(libraryPath, sizeof libraryPath, "%s%s", prefix, name);
    std::FILE* file = PlatOpenFile(libraryPath, "rb");
    int64_t size = file != nullptr ? StreamFileSize(file) : -1;
    if (size < 0) {
        if (file != nullptr) std::fclose(file);
        resourceError = resErrOpen;
        FatalError("ResLib %s fopen err   RES=%d.%d.%d", libraryPath,
                   ResourceGroup(lastResourceNumber), ResourceType(lastResourceNumber),
                   ResourceIndex(lastResourceNumber));
        return nullptr;
    }
    *sizeOut = size;
    return file;
}

std::FILE* OpenResourceLibrary(int library) {
    if (library < 1 || library >= maxLibraries) return nullptr;
    SoundLockScope lock;
    if (libraryStreams[library] == nullptr) {
        libraryStreams[library] = OpenLibraryFile(library, &libraryFileSizes[library]);
    }
    return libraryStreams[library];
}

void CloseResourceLibrary(int library) {
    if (library < 1 || library >= maxLibraries) return;
    SoundLockScope lock;
    if (libraryStreams[library] != nullptr) std::fclose(libraryStreams[library]);
    libraryStreams[library] = nullptr;
    libraryFileSizes[library] = -1;
}

void CloseResourceLibraries() {
    for (int library = 1; library < maxLibraries; library++) CloseResourceLibrary(library);
}

uint8_t* LoadResourceEntry(ResourceDirEntry* entry) {
    SoundLockScope lock;
    bool owned = false;
    std::FILE* file = OpenEntryData(entry, true, false, &owned);
    if (file == nullptr) return nullptr;

    auto* block = static_cast<uint8_t*>(AllocMemory(entry->size));
    const char* failed = nullptr;
    if (block == nullptr) {
        resourceError = resErrNoMemory;
        failed = "memory";
    } else if (entry->storage != 0) {
        resourceError = resErrStored;
        failed = "storage";
    } else {
        // Read in chunks and let the music stream on between them.
        uint32_t done = 0;
        while (done < entry->size) {
            uint32_t chunk = std::min(entry->size - done, readChunkSize);
            if (std::fread(block + done, 1, chunk, file) != chunk) {
                resourceError = resErrRead;
                failed = "read";
                break;
            }
            done += chunk;
            if (done < entry->size) RunResourceSoundService();
        }
    }
    if (owned) std::fclose(file);
    if (failed != nullptr) {
        FreeMemory(block);
        return nullptr;
    }
    if (EntryIsScrambled(*entry)) UnscrambleEntryData(*entry, block, entry->size);
    return block;
}

std::FILE* OpenResourceEntry(ResourceNumber number, uint32_t* sizeOut) {
    SoundLockScope lock;
    int index = SearchResourceDirectory(number);
    if (index < 0) return nullptr;
    ResourceDirEntry* entry = &resourceDirectory[index];
    bool owned = false;
    std::FILE* file = OpenEntryData(entry, false, true, &owned);
    if (file == nullptr) return nullptr;
    if (entry->storage != 0) {
        resourceError = resErrStored;
        std::fclose(file);
        return nullptr;
    }
    if (sizeOut != nullptr) *sizeOut = entry->size;
    return file;
}
