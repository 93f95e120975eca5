// Calls from the runtime up into the chapters, the inventory, the conversations
// and the settings file, and words of theirs that the runtime reads. One table,
// filled once from app/ (tests fill it with recorders); every entry has a
// harmless default, so the runtime links and runs without the layers above.
//
// Later modules add entries here: functions with a default that does nothing,
// and word pointers whose default points at a private word holding the word's
// new-game value.
#pragma once
#include <cstdint>

struct RuntimeHooks {
    // Chapter ticks, one fixed slot each, run by the game tick in this order
    // (the runtime's own ResetLoadScreenFlag runs between the first two).
    void (*setupChapterTick)();
    void (*laserFightTick)();
    void (*baseChapterTick)();
    void (*ventMazeTick)();
    void (*colonyChapterTick)();
    void (*implantGunTick)();
    void (*shipChapterTick)();
    void (*crystalSceneTick)();

    // Colony characters: the one under the cursor claims cursorHotspot (1 when it
    // did; default 0); the two drawing passes; the roaming simulation.
    int32_t (*findCharacterAtCursor)();
    void (*updateColonyCharactersB)();
    void (*updateColonyCharactersA)();
    void (*updateRoamingCharacters)();

    // Inventory, gadgets and conversations: the game tick's passes.
    void (*runInventoryAndGadgets)();
    void (*updateInventoryObjects)();
    void (*runConversations)();

    // Writes the settings file (SaveSettingsOnExit).
    void (*writeSettings)();

    // Words of the layers above, read only. Defaults: the words' new-game values.
    // The inventory panel's band, top and bottom rows (355, 469), and the offset it
    // is drawn at (0); the sentence line keeps clear of the panel.
    const int32_t* inventoryPanelTop;
    const int32_t* inventoryPanelBottom;
    const int32_t* inventoryPanelOffset;
    const int32_t* menuPage;                   // page of the main menu: 0 the main page
    const int32_t* preacherPhase;              // the PREACHER's story phase
    const int32_t* activeCharacter;            // 0 WALKER is played, 1 BLOOM
    const int32_t* shipPartnerConversationId;  // the other hero's conversation id
    const int32_t* pagerReturnScene;           // scene the text pager was opened from
    // Cut masks over the figures: scene 327's wall passage (0 none) and its mask
    // frame; scene 404's cut selector (1 WALKER, 2 the follower) and its frame.
    const int32_t* wallPassageState;
    const int32_t* wallPassageFrame;
    const int32_t* scene404CutActor;
    const int32_t* scene404CutFrame;
    const int32_t* laserFightMode;  // the first chapter's laser fight: 0 over, 1 running (1)
};

extern RuntimeHooks runtimeHooks;

// Every entry back to its default (and the default words to their values).
void ResetRuntimeHooks();
