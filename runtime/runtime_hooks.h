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

// The words of one colony character that the speakers and StartConversation
// read and write (the character's own record is the colony's).
struct ColonyCharacterWords {
    int32_t* x;  // the feet, screen pixels
    int32_t* y;
    int32_t* scene;
    int32_t* state;           // 1 or less: idle, can be walked up to; 5 talking
    int32_t* previousState;   // the state to go back to after the conversation
    int32_t* animationClock;  // gameClock of its next animation frame
    int32_t* turnDirection;   // pose direction 0-3 it turns to
    int32_t* poseDirection;   // 0-3, the direction of its standing pose
    int32_t* facing;          // actor facing 0-11 while it turns or talks
};

// The colony characters, numbered as their speaker routines: 1 MARSHALL, 2
// SEBASTIAN, 3 JESSICA, 4 JEFFREY MORGAN, 5 JAKE, 6 RITA, 7 WEBBER, 8 HACKER, 9
// ROSA, 10 PREACHER, 11 MIKE SHIFFER, 12 GAMBLER, 13 SLASH.
constexpr int32_t colonyCharacterCount = 13;

constexpr int32_t miniGameStateCount = 8;
// The colony characters a conversation's partner can be: the thirteen above and RIPPER.
constexpr int32_t partnerHotspotCount = 14;

struct CharacterHotspot {
    const int32_t* conversationId;
    const int32_t* hotspotId;
};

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
    // Empties every colony scene's occupant list and puts each roaming character back to
    // its start (the enter cases of some scenes, and every load).
    void (*resetColonyCharacters)();

    // Inventory and gadgets: the game tick's passes (the conversations' blocks
    // are registered with RegisterConversationBlock).
    void (*runInventoryAndGadgets)();
    void (*updateInventoryObjects)();

    // Writes the settings file (SaveSettingsOnExit).
    void (*writeSettings)();
    // Reads the headers of the load/save screen's page from firstSlot (ReadSlotHeaders).
    int32_t (*readSlotHeaders)(int32_t firstSlot);

    // Colony characters 1-13: the id of the character's conversation (default 0,
    // no character has one), its words (default: words of no character, all 0),
    // the spot from which the player talks to it in a scene and its pose there
    // (defaults 0: none), and the facing of a pose direction 0-3 (9, 10, 3, 7).
    int32_t (*characterConversationId)(int32_t character);
    ColonyCharacterWords (*colonyCharacter)(int32_t character);
    int32_t (*getCharacterTalkSpot)(int32_t character, int32_t scene, int32_t* x, int32_t* y);
    int32_t (*getCharacterPose)(int32_t character, int32_t scene);
    int32_t (*poseDirectionToFacing)(int32_t direction);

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
    const int32_t* laserFightMode;        // the first chapter's laser fight: 0 over, 1 running (1)
    const int32_t* playerSpeechPlace324;  // the player's subtitles at a fixed place
    const int32_t* playerSpeechPlace314;

    // Words the game tick reads. The mini-game states of the scripts of scenes 312,
    // 318, 324, 329, 351, 352, 353 and 501, in that order (0: no mini-game): while one
    // is set a right click goes to the script.
    const int32_t* miniGameStates[miniGameStateCount];
    const int32_t* activeTile;  // scene 118's tile on the cursor: 0-4, -1 none, -2 not laid out
    const int32_t* gunCharged;  // 1 while the gun holds a charge
    // The fourteen colony characters: each one's conversation id and hotspot id.
    CharacterHotspot partnerHotspots[partnerHotspotCount];

    // The load/save screen's rows, which the quick corners point at the typed slot:
    // the row the keyboard starts from (0) and the selected row (-1 none).
    int32_t* lastSlotIndex;
    int32_t* selectedSlotIndex;
};

extern RuntimeHooks runtimeHooks;

// Every entry back to its default (and the default words to their values).
void ResetRuntimeHooks();
