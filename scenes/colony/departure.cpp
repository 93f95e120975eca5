// Scene 372, the colony departure: Gowddeln's call runs over two figures that talk in turn.
// Declined, the player goes back to the scene he came from as he left it; accepted, the colony
// is emptied of its characters and their stories, a narration shows over black, the colony's
// objects are taken away and the game goes on in 401.
#include "scenes/colony/departure.h"

#include <algorithm>

#include "engine/display_list.h"
#include "engine/game_clock.h"
#include "engine/shell_state.h"
#include "items/conversation_trees_words.h"
#include "items/gowddeln_conversation_words.h"
#include "items/inventory_objects_words.h"
#include "items/inventory_panel_words.h"
#include "runtime/actor_records.h"
#include "runtime/actors.h"
#include "runtime/conversation.h"
#include "runtime/inventory.h"
#include "runtime/lines.h"
#include "runtime/music_themes.h"
#include "runtime/scene_runner_words.h"
#include "runtime/screen_effects.h"
#include "scenes/colony/colony_characters.h"
#include "scenes/colony/colony_routines.h"
#include "scenes/colony/departure_words.h"

#include "runtime/conversation_words.h"

namespace {

constexpr int32_t talking = 0, leaving = 1, shortTalk = 18, goingBack = 19;
constexpr int32_t firstCall = 2000, laterCall = 2030, lastWord = 2050;
constexpr int32_t figureStep = 4369;  // 1/15 s
constexpr int32_t stepCap = 24576;
constexpr int32_t heroFirst = 1, heroLast = 11, partnerFirst = 12, partnerLast = 22;
constexpr int32_t farewellTheme = 3157;
constexpr int32_t fadeTime = 65536, blackTime = 327680;
constexpr int32_t afterColony = 401;
constexpr int32_t fountainPlaza = 315;
constexpr int32_t playerSpeaks = 1;  // speakerStarted of the player's line (speaker 0 + 1)

constexpr const char* farewellNarration = "You leave the colony for the last time.";

// What the colony keeps: taken away in this order.
constexpr int32_t colonyObjects[] = {
    itemBlade,         itemRobotHand,     itemSecretSign,     itemPersonalCard, itemGamblersCard,
    itemGoldenRing,    itemSilverDollar,  itemMessage,        itemFuse,         itemPager,
    itemDataReader137, itemMarshallsCard, itemMarshallsPaper, itemSketch,       itemTarotCard145,
    itemTarotCard146,  itemTarotCard147,  itemPreachersCard,  itemTiles150,     itemNotebook152,
    itemNotebook153,
};

void EnterScene372(int32_t) {
    const bool walkedIn = currentScene > 100;  // not a load or the menu
    if (walkedIn) {
        departureSavedPlayerState = playerActor.state;
        departureSavedInventoryEnabled = inventoryEnabled;
        departureReturnScene = currentScene;
        if (!HasItem(itemObject)) sequenceActive = 1;
        ReturnHeldItem();
        int32_t start = IsTopicActive(gowddelnFirstCallDone) ? laterCall : firstCall;
        departureStage = talking;
        if (IsTopicActive(gowddelnCityAgreed)) {
            departureStage = shortTalk;
            start = lastWord;
        }
        StartConversation(gowddelnConversationId);
        gowddelnTopicStep = -1;
        dialoguePosition = start;
    }
    playerActor.state = 0;  // the close-up does not show him
    if (walkedIn) {
        departureFrameA = heroFirst;
        departureStepA = 0;
        departureFrameB = partnerFirst;
        departureStepB = +1;
    }
}

// A figure that has run to an end frame stays there.
void StopAtEnds(int32_t& frame, int32_t& step, int32_t first, int32_t last) {
    if (frame >= last) {
        frame = last;
        step = 0;
    }
    if (frame <= first) {
        frame = first;
        step = 0;
    }
}

void StepFigures() {
    // Saved frames and steps within the figures' frames and one frame a step.
    departureFrameA = std::clamp(departureFrameA, heroFirst, heroLast);
    departureFrameB = std::clamp(departureFrameB, partnerFirst, partnerLast);
    departureStepA = std::clamp(departureStepA, -1, 1);
    departureStepB = std::clamp(departureStepB, -1, 1);
    if (speakerStarted == playerSpeaks) {
        departureStepA = +1;
        departureStepB = -1;
    } else if (speakerStarted > playerSpeaks) {
        departureStepA = -1;
        departureStepB = +1;
    }
    StepFramesCapped(departureAnimTimer, figureStep, stepCap, [] {
        departureFrameA += departureStepA;
        departureFrameB += departureStepB;
        StopAtEnds(departureFrameA, departureStepA, heroFirst, heroLast);
        StopAtEnds(departureFrameB, departureStepB, partnerFirst, partnerLast);
        return true;
    });
}

// The talk has ended with the city agreed: everyone's story in the colony ends here.
void StartFarewell() {
    playerActor.state = colonyActor1.state = followerActor.state = partnerActor.state =
        colonyActor2.state = 0;
    HidePlayer();
    ripperState = 0;
    ResetColonyCharacters();
    for (const ColonyCharacter* c :
         {&hackerCharacter, &professorCharacter, &ritaCharacter, &jakeCharacter, &preacherCharacter,
          &doctorCharacter, &rosaCharacter, &jessicaCharacter})
        c->phase = 0;
    gamblerGoesHome = slashCallsPlayer = marshallHunt = 0;
    SetMusicTheme(farewellTheme);
    StartFadeOutInHold(fadeTime, blackTime);
    departureStage = leaving;
}

void Farewell() {
    if (fadeOutStep != 0) return;
    if (fadeHoldTime != 0) {
        textBoxStyle = 1;
        ShowTextBox(10320, 10240, farewellNarration);
        AddInventoryItem(itemRolex);  // once: later calls find it listed
        return;
    }
    colonyLeft = 1;
    ResetColonyCharacters();
    for (ActorRecord* a : {&colonyActor2, &followerActor, &colonyActor1}) a->state = a->scene = 0;
    for (int32_t item : colonyObjects) RemoveInventoryItem(item);
    AddInventoryItem(itemRolex);
    AddInventoryItem(itemPagersCard);
    inventoryEnabled = 0;
    sequenceActive = 1;
    nextScene = afterColony;
}

// The saved scene to go back to; one that does not exist (a save's word) would stop the game
// for good, so the plaza at the colony's exit stands in for it.
int32_t WayBack() {
    const int32_t scene = departureReturnScene;
    if (scene > 0 && scene < sceneNumberLimit && FindSceneCase(*sceneRegistry, scene) != nullptr)
        return scene;
    return fountainPlaza;
}

int32_t Scene372() {
    AddSprite(0, departureSprite, departureFrameA, 0, 0);
    AddSprite(0, departureSprite, departureFrameB, 0, 0);
    StepFigures();
    inventoryEnabled = 0;
    inventoryPanelState = 0;
    switch (departureStage) {
        case talking:
            if (conversation != 0) break;
            if (gowddelnCityAgreed == 0) {
                departureStage = goingBack;
            } else {
                StartFarewell();
            }
            break;
        case leaving:
            Farewell();
            break;
        case shortTalk:
            if (conversation == 0) departureStage = goingBack;
            break;
        case goingBack:
            playerActor.state = departureSavedPlayerState;
            inventoryEnabled = departureSavedInventoryEnabled;
            sequenceActive = 0;
            nextScene = WayBack();
            break;
        default:
            break;
    }
    return 0;
}

}  // namespace

void RegisterDeparture(SceneRegistry& registry) {
    RegisterScene(registry, 372, EnterScene372, Scene372);
}
