// Owners of story words: one row per owning module, with the first key word (k1)
// of every saved word it declares. Append-only: a row's k1 never changes and a
// retired owner's k1 is never given to another. k1 is never 0 and never lies in
// 0xCC0000-0xCC31FF (the numbered and data gameblocks).
#pragma once
#include <cstdint>

// X(owner, k1)
#define STORY_OWNER_TABLE(X)         \
    X(lines, 0x51570001)             \
    X(inventory, 0x51570002)         \
    X(sceneRunner, 0x51570003)       \
    X(conversation, 0x51570004)      \
    X(gameTick, 0x51570005)          \
    X(globalKeys, 0x51570006)        \
    X(screenAids, 0x51570007)        \
    X(musicThemes, 0x51570008)       \
    X(settings, 0x51570009)          \
    X(actors, 0x5157000A)            \
    X(frontEnd, 0x51576001)          \
    X(baseScenes, 0x51571001)        \
    X(ventMaze, 0x51571002)          \
    X(inventoryObjects, 0x51572001)  \
    X(conversationTrees, 0x51575001) \
    X(memorizer, 0x51572002)         \
    X(colonyScenes, 0x51573001)      \
    X(cityScenes, 0x51574001)        \
    X(shipScenes, 0x51574002)        \
    X(crystalScenes, 0x51574003)

enum class StoryOwner : int16_t {
#define STORY_OWNER_ENUM(owner, k1) owner,
    STORY_OWNER_TABLE(STORY_OWNER_ENUM)
#undef STORY_OWNER_ENUM
};

struct StoryOwnerKey {
    const char* name;
    uint32_t key1;
};

inline constexpr StoryOwnerKey storyOwnerKeys[] = {
#define STORY_OWNER_ROW(owner, k1) {#owner, k1},
    STORY_OWNER_TABLE(STORY_OWNER_ROW)
#undef STORY_OWNER_ROW
};
inline constexpr int32_t storyOwnerCount = sizeof(storyOwnerKeys) / sizeof(storyOwnerKeys[0]);

constexpr bool StoryKey1Allowed(uint32_t k1) {
    return k1 != 0 && (k1 < 0xCC0000 || k1 > 0xCC31FF);
}

constexpr bool StoryOwnerKeysValid() {
    for (int32_t i = 0; i < storyOwnerCount; i++) {
        if (!StoryKey1Allowed(storyOwnerKeys[i].key1)) return false;
        for (int32_t j = 0; j < i; j++)
            if (storyOwnerKeys[j].key1 == storyOwnerKeys[i].key1) return false;
    }
    return true;
}
static_assert(StoryOwnerKeysValid(),
              "every owner needs its own k1, never 0 nor in 0xCC0000-0xCC31FF");
