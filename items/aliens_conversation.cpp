// The aliens' conversation in the sphere hall (scene 117): their lines at the fixed place,
// the communicator and the ammunition handed over, and the menu that ends with "Anything
// else?" and checkpoint 3.
#include <string>

#include "engine/shell_state.h"
#include "engine/sound.h"
#include "items/aliens_conversation_words.h"
#include "items/conversation_trees.h"
#include "items/inventory_objects_words.h"
#include "runtime/conversation.h"
#include "runtime/dialog_choices.h"
#include "runtime/inventory.h"
#include "runtime/scene_registry.h"
#include "runtime/sentence_line.h"
#include "runtime/show_item.h"
#include "runtime/speakers.h"

namespace {

// HandOver passes this point to PickUpItemFrom for every item it gives.
constexpr int32_t handOverX = 125, handOverY = 377;
// Passed to PlaySoundEffect as its fourth argument for each hand-over sound.
constexpr int32_t handOverPan = -2000;
// AliensMenu makes this checkpoint only when the show-object choice is the only one left, and
// skips it if memorySnapshot already equals 3.
constexpr int32_t finalCheckpoint = 3;

// The question ids match the BeginSection numbers below. Choice 90 is added only by the closing
// branch of AliensMenu.
constexpr TreeChoice aliensChoices[] = {
    {20, "Who is the Nexus?"},
    {30, "Why do you call me the Quil?"},
    {40, "What vessel are you talking about?"},
    {50, "What is this bio-container?"},
    {90, "Anything else?"},
};

// Lines are keyed by step, with steps 11 to 13 belonging to section 10, 21 to 23 to section 20,
// and so on. The second text, when it is not null, is the reply that ReplyTo plays. Step 7001 is
// the brush-off line.
constexpr TreeLine aliensLines[] = {
    {7001, "There is no time for talk now. Go.", nullptr},
    {11, "...hear us... Do you hear us now? Do not be afraid. We mean you no harm.",
     "What... what is going on? Who is speaking?"},
    {12,
     "The implant we gave you lets you understand us. You are far from your home, on a "
     "world your people call Epsilon Eridani Four.",
     "Epsilon Eridani? That can't be. How did I get here?"},
    {13, "We expected you. The Nexus foretold your coming long before you woke.", nullptr},
    {21, "The Nexus is a code name. He is a man you must find inside a Reptoid base.",
     "Who is he?"},
    {22, "He is your contact. You will know him by this.", "What is it?"},
    {23, "A communicator. Show it to no one but the Nexus.", nullptr},
    {31, "You are the Quil. That is what you are to us.", "My name is Walker. Just Walker."},
    {32, "Our technology knows your core better than your name does.", "What does that mean?"},
    {33,
     "You will learn it later. Your body took in an essence that was never meant for a "
     "human.",
     "And the fighting in this base? Who is shooting at whom?"},
    {34, "Our faction fights to keep you alive. The others want you dead. You must go on.",
     "Then help me. I can't get through this alone."},
    {35, "Take this ammunition. Your weapon will need it.", nullptr},
    {41, "A spacecraft leaves this base soon. You must board it without being seen.",
     "How do I get on board?"},
    {42, "Containers wait at the hangar entry to be lifted aboard. Find a way into one.", nullptr},
    {51,
     "The bio-container keeps what is alive in you alive. It must be preserved, whatever "
     "happens.",
     nullptr},
    {91,
     "Keep the memorizer close: it holds the codes of this base. Use the facilities we "
     "left open to you.",
     nullptr},
};

// The show-item answers, by item (the four rings share one).
constexpr const char* biocontainerAnswer = "Make it work for you. Your DNA is the key.";
constexpr const char* ringAnswer =
    "You got through our security with these. You learn faster than we hoped.";
constexpr const char* greyBloodAnswer = "This blood is Grey. It is not human.";
constexpr const char* genericAnswer = "There is no time for that now.";

// Pairs an item with the answer spoken when that item is shown.
struct ItemAnswer {
    int32_t item;
    const char* answer;
};
// The loop in AliensConversation asks about the items in this order. The shared answers all point
// to the same string.
constexpr ItemAnswer itemAnswers[] = {
    {itemBiocontainer1, biocontainerAnswer},
    {itemBiocontainer8, biocontainerAnswer},
    {itemMemorizer, "It manages codes. Remember the comm links it keeps."},
    {itemScrewdriver, "Keep the tool. It will be useful."},
    {itemGlowingLens, "You have begun to master our technology."},
    {itemBlade, "A weapon made from what lay at hand. Well done."},
    {itemCardFromHall, "It opens the gateways of this base."},
    {itemACard, "It works our medical support."},
    {itemGun, "Press the side of the grip to wake it. It fires only when charged."},
    {itemGunLoad, "Defence needs energy. This is its energy."},
    {itemRedRing, ringAnswer},
    {itemGreenRing, ringAnswer},
    {itemBlueRing, ringAnswer},
    {itemCyanRing, ringAnswer},
    {itemCrystalCone, "Guard it. All our lives depend on it."},
    {itemSecretSign, "Show it only to the Nexus."},
    {itemBloodSample1, "Human blood, two days old."},
    {itemBloodSample3, "Human blood."},
    {itemBloodSample2, greyBloodAnswer},
    {itemBloodSample4, greyBloodAnswer},
};

// Speaks a step's line and returns DialogLineFixed's result, which callers compare with 1 to
// trigger a hand-over.
int32_t Say(int32_t step) {
    return DialogLineFixed(FindTreeLine(aliensLines, step).line);
}

// A line and the player's reply to it.
int32_t SayAndHear(int32_t step) {
    // The reply comes after the line is started, and the result returned is the line's result, not
    // the reply's.
    const int32_t started = Say(step);
    ReplyTo(FindTreeLine(aliensLines, step));
    return started;
}

// Builds the choice list from empty. Each topic whose flag equals 1 adds its question, and the
// show-object choice is added after them every time.
void AliensMenu() {
    conversationMenuUp = 1;
    dialogChoiceCount = 0;
    const std::pair<const int32_t*, int32_t> topics[] = {{&aliensTopicNexus, 20},
                                                         {&aliensTopicQuil, 30},
                                                         {&aliensTopicVessel, 40},
                                                         {&aliensTopicBiocontainer, 50}};
    // Each section below increments its flag once it is answered, so a flag of 1 becomes 2 and its
    // question is no longer offered.
    for (const auto& [flag, id] : topics)
        if (*flag == 1) AddDialogChoice(id, FindTreeChoice(aliensChoices, id));
    AddDialogChoice(showObjectChoice, showObjectText);
    hoverCharacterName = "ALIENS";
    // A count above one means at least one topic is still open, so the closing branch runs only
    // when the show-object choice stands alone.
    if (dialogChoiceCount > 1) return;
    if (memorySnapshot != finalCheckpoint) MakeCheckpoint(finalCheckpoint);
    AddDialogChoice(90, FindTreeChoice(aliensChoices, 90));
}

// Takes the item from the fixed hand-over point and plays its sound once.
void HandOver(int32_t item, int32_t sound) {
    PickUpItemFrom(item, handOverX, handOverY);
    PlaySoundEffect(static_cast<ResourceNumber>(sound), 0, -1, handOverPan, soundOnce);
}

}  // namespace

void AliensConversation() {
    // Both values at 0 mark the first entry, which starts at section 10.
    if (aliensTopicStep == 0 && dialoguePosition == 0) {
        aliensTopicStep = -1;
        dialoguePosition = 10;
        // Raised only if it is below 1, so a higher count from earlier talks is kept.
        if (aliensTalkCount < 1) aliensTalkCount = 1;
    } else if (aliensTopicStep == 1) {
        AliensMenu();
    }
    RunBrushOff(&aliensTopicStep, DialogLineFixed, FindTreeLine(aliensLines, 7001).line);

    // Each listed item gets its own ask, answer and end of show. After the loop, AskAboutHeldItem
    // is paired with the generic answer.
    for (const ItemAnswer& a : itemAnswers) {
        AskAboutItem(a.item);
        DialogLineFixed(a.answer);
        GotoTopicStepEndShow();
    }
    AskAboutHeldItem();
    DialogLineFixed(genericAnswer);
    GotoTopicStepEndShow();

    BeginSection(10);
    SayAndHear(11);
    SayAndHear(12);
    Say(13);
    // Taking step 1 back to the menu raises the talk count and offers three topics. The
    // bio-container topic is offered only from section 40.
    if (GotoTopicStep(1)) {
        aliensTalkCount++;
        RaiseToOffered(aliensTopicQuil);
        RaiseToOffered(aliensTopicNexus);
        RaiseToOffered(aliensTopicVessel);
    }

    BeginSection(20);
    SayAndHear(21);
    // The sign is handed over only when Say returns 1. SayAndHear is not used here because the
    // hand-over has to come between the line and the reply.
    if (Say(22) == 1) HandOver(itemSecretSign, aliensSignSound);
    ReplyTo(FindTreeLine(aliensLines, 22));
    Say(23);
    if (GotoTopicStep(1)) aliensTopicNexus++;

    BeginSection(30);
    // Steps 31 to 34 each have a reply. Step 35 has none and gives the gun and its load.
    for (int32_t step = 31; step <= 34; step++) SayAndHear(step);
    if (Say(35) == 1) {
        // The gun goes straight into the inventory, while the load is handed over with a sound.
        AddInventoryItem(itemGun);
        HandOver(itemGunLoad, aliensAmmunitionSound);
    }
    if (GotoTopicStep(1)) aliensTopicQuil++;

    BeginSection(40);
    SayAndHear(41);
    Say(42);
    if (GotoTopicStep(1)) {
        aliensTopicVessel++;
        // The bio-container question is offered only once the vessel topic has been answered.
        RaiseToOffered(aliensTopicBiocontainer);
    }

    BeginSection(50);
    Say(51);
    if (GotoTopicStep(1)) aliensTopicBiocontainer++;

    BeginSection(90);
    Say(91);
    // This section ends on topic step 2, where every other section ends on 1.
    GotoTopicStep(2);
}

// Gives the line and choice tables, in that order, as TreeTexts.
TreeTexts AliensTexts() {
    return {aliensLines, aliensChoices};
}
