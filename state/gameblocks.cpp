#include "state/gameblocks.h"

#include <algorithm>
#include <cstring>

#include "engine/fatal_error.h"
#include "state/save_request.h"

int32_t gameBlockCount = 0;
uint32_t gameBlockKeyBase = 0;
int32_t gameBlocksRefused = 0;

void ClearGameBlockStore() {
    std::memset(saveBuffer.gameBlocks, 0, sizeof saveBuffer.gameBlocks);
    gameBlockCount = 0;
    gameBlocksRefused = 0;
}

static bool Saving() {
    return saveLoadRequest == saveLoadSave;
}

// Gameblocks a load may look at: never more than the store holds.
static int32_t BlocksInUse() {
    return std::clamp(gameBlockCount, 0, gameBlockCapacity);
}

// True when the appends fit; otherwise the refusal is reported and remembered.
static bool RoomFor(bool fits) {
    if (fits && gameBlockCount >= 0) return true;
    gameBlocksRefused = 1;
    FatalError("No more free gameblocks");
    return false;
}

// The data bytes of a gameblock: 8 in a chain's head, 12 in a continuation.
static uint8_t* HeadData(GameBlock& b) {
    return reinterpret_cast<uint8_t*>(&b) + 8;
}
static uint8_t* NextData(GameBlock& b) {
    return reinterpret_cast<uint8_t*>(&b) + 4;
}
static const uint8_t* HeadData(const GameBlock& b) {
    return reinterpret_cast<const uint8_t*>(&b) + 8;
}

static void Append(uint32_t key, uint32_t key2, uint32_t key3, uint32_t value) {
    saveBuffer.gameBlocks[gameBlockCount++] = GameBlock{key, key2, key3, value};
}

// The last gameblock in use with this key, or nullptr.
static const GameBlock* FindLast(uint32_t key, uint32_t key2, uint32_t key3) {
    for (int32_t i = BlocksInUse() - 1; i >= 0; i--) {
        const GameBlock& b = saveBuffer.gameBlocks[i];
        if (b.key == key && b.key2 == key2 && b.key3 == key3) return &b;
    }
    return nullptr;
}

static void SyncWord(uint32_t key, uint32_t key2, uint32_t key3, uint32_t& word) {
    if (closingAfterError) return;
    if (Saving()) {
        if (RoomFor(gameBlockCount + 3 <= gameBlockCapacity)) Append(key, key2, key3, word);
        return;
    }
    if (const GameBlock* b = FindLast(key, key2, key3)) word = b->value;
}

void SyncSavedVariable(uint32_t key, uint32_t key2, uint32_t key3, int32_t& variable) {
    uint32_t word = static_cast<uint32_t>(variable);
    SyncWord(key, key2, key3, word);
    variable = static_cast<int32_t>(word);
}

void SyncGameBlock(uint32_t id, int32_t& variable) {
    SyncSavedVariable(gameBlockKeyBase + id, 0, 0, variable);
}

void SyncGameBlockFloat(uint32_t id, float& variable) {
    uint32_t word;
    std::memcpy(&word, &variable, 4);
    SyncWord(gameBlockKeyBase + id, 0, 0, word);
    std::memcpy(&variable, &word, 4);
}

void SyncGameBlockData(uint32_t id, void* field, int32_t size) {
    if (closingAfterError || size < 0) return;
    uint8_t* bytes = static_cast<uint8_t*>(field);
    const uint32_t key = gameBlockKeyBase + id;
    if (Saving()) {
        // The first test is the game's own margin; the second makes sure a long
        // field can never run past the store.
        if (!RoomFor(gameBlockCount + 5 + size / 16 <= gameBlockCapacity &&
                     gameBlockCount + GameBlockDataBlocks(size) <= gameBlockCapacity))
            return;
        GameBlock head{key, static_cast<uint32_t>(size), 0, 0};
        int32_t done = std::min(size, 8);
        if (done > 0) std::memcpy(HeadData(head), bytes, done);
        saveBuffer.gameBlocks[gameBlockCount++] = head;
        while (done < size) {
            GameBlock next{};
            int32_t n = std::min(size - done, 12);
            std::memcpy(NextData(next), bytes + done, n);
            saveBuffer.gameBlocks[gameBlockCount++] = next;
            done += n;
        }
        return;
    }
    // Load: the first chain with this key; the copy stops at the blocks in use.
    const int32_t inUse = BlocksInUse();
    for (int32_t i = 0; i < inUse; i++) {
        const GameBlock& head = saveBuffer.gameBlocks[i];
        if (head.key != key) continue;
        const int32_t total =
            static_cast<int32_t>(std::min<uint32_t>(static_cast<uint32_t>(size), head.key2));
        int32_t done = std::min(total, 8);
        if (done > 0) std::memcpy(bytes, HeadData(head), done);
        for (int32_t j = i + 1; j < inUse && done < total; j++) {
            int32_t n = std::min(total - done, 12);
            std::memcpy(bytes + done, NextData(saveBuffer.gameBlocks[j]), n);
            done += n;
        }
        return;
    }
}
