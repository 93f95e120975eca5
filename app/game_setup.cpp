/*
 * Fills the hook tables through which the engine, the runtime, the front end, the chapters and the
 * conversation trees call upward, in one pass at start-up. It first restores the shell table, then
 * wires sound, text, colour tables, the scene runtime and the save engine. Each chapter then
 * registers its scenes into the shared gameScenes registry, along with its colours and its
 * per-frame ticks. Many entries are lambdas or addresses of variables, so callers read state
 * current at call time rather than at install.
 */
#include "app/game_setup.h"

#include "app/colony_hooks.h"
#include "app/save_engine_hooks.h"
#include "engine/cutscene.h"
#include "engine/figure.h"
#include "engine/font_text.h"
#include "engine/resource.h"
#include "engine/shell_hooks.h"
#include "engine/shell_state.h"
#include "engine/sound_service.h"
#include "engine/switches.h"
#include "frontend/cutscene_screen.h"
#include "frontend/front_end.h"
#include "frontend/main_menu_words.h"
#include "frontend/save_load_screen.h"
#include "frontend/setup_screen.h"
#include "frontend/text_pager_words.h"
#include "items/conversation_trees.h"
#include "items/conversation_trees_words.h"
#include "items/inventory_objects.h"
#include "items/inventory_panel.h"
#include "items/item_colours.h"
#include "items/item_uses_words.h"
#include "items/memorizer_texts.h"
#include "runtime/colour_tables.h"
#include "runtime/conversation.h"
#include "runtime/disc.h"
#include "runtime/font_metrics.h"
#include "runtime/music_themes.h"
#include "runtime/positional_sound.h"
#include "runtime/random.h"
#include "runtime/runtime_hooks.h"
#include "runtime/scene_registry.h"
#include "runtime/scene_runner.h"
#include "runtime/screen_aids.h"
#include "runtime/screen_effects.h"
#include "runtime/speech_colours.h"
#include "runtime/text_colours.h"
#include "runtime/walk_area.h"
#include "scenes/colony/colony.h"
#include "scenes/first/first_chapter.h"
#include "scenes/first/laser_fight_words.h"
#include "scenes/first/tile_puzzle_words.h"
#include "scenes/first/vent_drones.h"
#include "scenes/late/astrodrome.h"
#include "scenes/late/crystal_network.h"
#include "scenes/late/hibernation_room_words.h"
#include "scenes/late/late_chapter.h"
#include "scenes/late/ship_chapter.h"
#include "scenes/late/ship_chapter_words.h"
#include "state/settings_file.h"
#include "state/slot_files.h"

// Each Reset call here comes before every assignment to its table in this function, including
// those made inside InstallSaveEngine and InstallColonyHooks. Moving a reset below an assignment
// would let it overwrite an entry already set.
void InstallGameHooks() {
    ResetShellHooks();
    InstallSoundHooks();
    // The lambda reads noDiscMode each time it is called, not once at install.
    cutsceneHooks.noDiscMode = [] { return noDiscMode; };
    cutsceneHooks.setSequenceActive = [](int32_t on) { sequenceActive = on; };
    textHooks.getFontMetric = GetFontMetric;
    textHooks.isDialogConditionSet = IsDialogConditionSet;
    RegisterTextColourTables();
    RegisterSpeechColourTables();
    runtimeHooks.writeSettings = WriteSettings;
    // Returns whatever figureColourTable holds when the figure code asks, so a later change of
    // table is seen.
    figureHooks.sceneFigureColourTable = [] { return figureColourTable; };
    shellHooks.newMusicTheme = NewMusicTheme;
    // A demo's start, recorded and played alike: what the draws depend on, as at program start.
    shellHooks.demoTimeStarts = [] {
        RestartRandom();
        RestartMusicThemes();
        // Clears both footstep words, so footstep sounds start from the same state in recording
        // and in playback.
        lastFootstepSound = lastFootstepTime = 0;
    };

    // The scene runtime: the main loop's frame is the scene runner's.
    shellHooks.initGame = InitGame;
    shellHooks.runScene = RunScene;
    shellHooks.shutdownGame = ShutdownGame;
    shellHooks.convertColourTablesTo555 = ConvertColourTablesTo555;
    shellHooks.playCutscene = PlayCutscene;
    resourceHooks.getFilePathPrefix = GetFilePathPrefix;
    cutsceneHooks.getCutscenePathPrefix = GetCutscenePathPrefix;
    // As with the colour table, the figure code reads the current scene at each call.
    figureHooks.currentScene = [] { return currentScene; };
    RegisterScreenEffectColours();
    RegisterScreenAidColours();
    shellHooks.playTickSound = PlayTickSound;
    runtimeHooks.readSlotHeaders = ReadSlotHeaders;
    // Sets shell entries (save, request, thumbnail, initGameState) as well, so it must follow
    // ResetShellHooks above.
    InstallSaveEngine();

    // The story: the front-end screens.
    ResetFrontEndHooks();
    // All chapters add to the same gameScenes registry; the front end, first, colony and late
    // chapters register in that order.
    RegisterFrontEndScenes(gameScenes);
    RegisterFrontEndColours();
    runtimeHooks.menuPage = &menuPage;
    runtimeHooks.lastSlotIndex = &lastSlotIndex;
    runtimeHooks.selectedSlotIndex = &selectedSlotIndex;
    runtimeHooks.setupChapterTick = SetupChapterTick;
    runtimeHooks.pagerReturnScene = &pagerReturnScene;
    settingsHooks.sessionAvisMask = SessionAvisMask;

    // The first chapter.
    ResetFirstChapterHooks();
    // The first chapter's card labels and data names come from the shared memorizer texts, with
    // their sizes passed alongside.
    firstChapterHooks.firstCardLabel = memorizerTexts.firstCardLabel;
    firstChapterHooks.secondCardLabel = memorizerTexts.secondCardLabel;
    firstChapterHooks.cardLabelSize = cardLabelSize;
    firstChapterHooks.dataNames = memorizerTexts.dataNameList;
    firstChapterHooks.dataNameCount = dataNameSlots;
    RegisterFirstChapterScenes(gameScenes);
    RegisterFirstChapterColours();
    runtimeHooks.laserFightMode = &laserFightMode;
    runtimeHooks.baseChapterTick = BaseChapterTick;
    runtimeHooks.ventMazeTick = VentMazeTick;
    runtimeHooks.activeTile = &activeTile;

    // The colony chapter.
    RegisterColonyScenes(gameScenes);
    // Also sets frontEndHooks.clearColonyStages, which is why it runs after ResetFrontEndHooks.
    InstallColonyHooks();

    // The late chapters.
    ResetLateChapterHooks();
    RegisterLateChapterScenes(gameScenes);
    RegisterLateChapterColours();
    runtimeHooks.implantGunTick = ImplantGunTick;
    runtimeHooks.crystalSceneTick = CrystalSceneTick;
    // InstallColonyHooks fills indices 0 to 6, so the hibernation room takes the eighth slot.
    runtimeHooks.miniGameStates[7] = &heldWire;  // the hibernation room's wire end

    // The inventory: its two passes, the gun's charge for the default reply, the panel's
    // band for the sentence line.
    runtimeHooks.runInventoryAndGadgets = [] { RunInventoryAndGadgets(); };
    runtimeHooks.updateInventoryObjects = UpdateInventoryObjects;
    runtimeHooks.gunCharged = &gunCharged;
    runtimeHooks.inventoryPanelTop = &panelBandTopRow;
    runtimeHooks.inventoryPanelBottom = &panelBandBottomRow;
    runtimeHooks.inventoryPanelOffset = &panelOffset;
    RegisterItemColourTables();
    // The first chapter and the front end share one itemUsedOnItem variable through its address.
    firstChapterHooks.itemUsedOnItem = &itemUsedOnItem;
    frontEndHooks.itemUsedOnItem = &itemUsedOnItem;
    firstChapterHooks.cyanRamp = cyanTextRamp;
    firstChapterHooks.greenRamp = greenTextRamp;
    // The same green ramp serves both the first and the late chapter.
    lateChapterHooks.greenRamp = greenTextRamp;
    lateChapterHooks.shipStartMemorizer = ShipStartMemorizerTexts;

    // The conversation trees.
    RegisterConversationTrees();
    runtimeHooks.shipPartnerConversationId = &shipPartnerConversationId;
    runtimeHooks.activeCharacter = &activeCharacter;

    // The ship chapter's tick, and the main menu's reset of its alarm state.
    runtimeHooks.shipChapterTick = ShipChapterTick;
    // Pairs with the colony's clearColonyStages, so the main menu resets both chapters' stages.
    frontEndHooks.clearShipStages = ResetShipAlarmState;
}
