// Item descriptions by the story state, the description box of the current line, and
// what a held item does to an item in the panel: every rule of the combinations with its
// line, sound and changes, the default reply for the rest, and the right click that
// examines.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/display_list.h"
#include "engine/game_clock.h"
#include "engine/main_loop.h"
#include "engine/sound.h"
#include "items/inventory_objects.h"
#include "items/inventory_panel.h"
#include "items/item_combinations.h"
#include "items/item_descriptions.h"
#include "items/item_uses_words.h"
#include "runtime/frame_input.h"
#include "runtime/game_tick.h"
#include "runtime/inventory.h"
#include "runtime/lines.h"
#include "runtime/scene_runner_words.h"
#include "scenes/colony/departure_words.h"
#include "scenes/colony/preachers_room_words.h"
#include "scenes/first/sphere_hall_words.h"
#include "scenes/first/wake_room_words.h"
#include "scenes/late/astrodrome_words.h"
#include "tests/runtime/items_test_env.h"
#include "tests/support/story_word_rows.h"

namespace {

// Both the current and the next scene are set to this number; a line built as (testScene << 22) +
// n belongs to this scene, as in the grey-implant case below.
constexpr int32_t testScene = 902;

// Collects each sound the listener hears, in order, so a case can expect exactly one sound or
// none; SetUp and each case clear it.
std::vector<ResourceNumber> soundsHeard;

class ItemUses : public ItemsTest {
protected:
    void SetUp() override {
        // The two combination sounds are handed to the base fixture before its own SetUp runs.
        extraSounds = {itemFitSound, crystalInSound};
        ItemsTest::SetUp();
        currentScene = nextScene = testScene;
        soundsHeard.clear();
        // Only the resource number is kept; the other four arguments are ignored.
        soundEffectListener = [](ResourceNumber sound, int32_t, int32_t, int32_t, int32_t) {
            soundsHeard.push_back(sound);
        };
    }
    void TearDown() override {
        // The listener is removed before the base teardown, so no later test appends into
        // soundsHeard.
        soundEffectListener = nullptr;
        ResetInventoryPanel();
        ItemsTest::TearDown();
    }
    // A missing description becomes the text "(none)", so null and real texts compare as strings
    // in one EXPECT_EQ.
    static std::string Text(int32_t id) {
        const char* text = ItemDescription(id);
        return text ? text : "(none)";
    }
};

// The jammer is the one item left without a description; every other item must have one before its
// text is counted.
TEST_F(ItemUses, EveryItemButTheJammerIsDescribed) {
    std::set<std::string> texts;
    for (const InventoryObject& o : inventoryObjects) {
        if (o.id == itemJammer) continue;
        ASSERT_NE(ItemDescription(o.id), nullptr) << o.label;
        texts.insert(ItemDescription(o.id));
    }
    EXPECT_EQ(ItemDescription(itemJammer), nullptr);
    EXPECT_EQ(ItemDescription(0x100201), nullptr);
    // Shared texts: the two implants, Marshall's card and paper, the four data readers,
    // the maintenance keys, the cutters, the communicators, the microjacks, the two cards,
    // and the blood samples (one test on their range).
    const std::vector<std::vector<int32_t>> shared = {
        {itemImplant138, itemImplant142},
        {itemMarshallsCard, itemMarshallsPaper},
        {itemDataReader137, itemDataReader169, itemDataReader170, itemDataReader171},
        {itemMaintenanceKey165, itemMaintenanceKey166},
        {itemCutter158, itemCutter162},
        {itemCommunicator160, itemCommunicator161},
        {itemYMicrojack167, itemYMicrojack168},
        {itemACard, itemCardFromHall},
        {itemBloodSample1, itemBloodSample2, itemBloodSample3, itemBloodSample4},
    };
    // Each group adds its size less one, since its members share the first one's text:
    // 1+1+3+1+1+1+1+1+3 = 13, so the set should hold inventoryObjectCount - 14 texts once the
    // jammer is left out.
    size_t sharing = 0;
    for (const std::vector<int32_t>& group : shared) {
        for (int32_t id : group) EXPECT_EQ(Text(id), Text(group[0]));
        sharing += group.size() - 1;
    }
    EXPECT_EQ(texts.size(), inventoryObjectCount - 1 - sharing);  // the others are all different
}

TEST_F(ItemUses, SomeDescriptionsFollowTheStoryState) {
    // A case names the item, the story word its text reads, the value written into that word and
    // the expected text, with "(none)" for no text.
    struct Case {
        int32_t item;
        int32_t* word;
        int32_t value;
        const char* text;
    };
    // A local the loop can write and reset for itemBiocontainer9, whose text here depends on no
    // story word.
    int32_t noWord = 0;
    const Case cases[] = {
        {itemGamblersCard, &gamblersCardKnown, 0,
         "An old access card. I wonder which door it opens."},
        {itemGamblersCard, &gamblersCardKnown, 1, "It opens the chamber next to mine."},
        {itemFuse, &fuseMelted, 1, "The fuse has melted. It is no good now."},
        {itemBloodSample3, &broadcastSeen, 0, "Somebody's blood sample."},
        {itemBloodSample3, &broadcastSeen, 1, "A sample of blood. Maybe my own."},
        {itemMemorizer, &broadcastSeen, 0, "It looks like an overgrown pocket calculator."},
        {itemCrystalCone, &broadcastSeen, 1,
         "The crystal is vital for the mission.|I must keep it hidden."},
        {itemBiocontainer8, &broadcastSeen, 0, "It holds the crystal."},
        {itemBiocontainer1, &broadcastSeen, 0,
         "A hollow mass of live tissue.|It pulses in my hand."},
        {itemGun, &gunCharged, 0, "A laser gun. Not charged."},
        {itemGun, &gunCharged, 1, "A laser gun. Charged and ready."},
        {itemGun, &gunCharged, 2, "(none)"},
        {itemNecklace, &necklaceState, 1, "It is stuck around my neck, and it chafes."},
        {itemNecklace, &necklaceState, 2, "It is off, but it is still working."},
        {itemNecklace, &necklaceState, 3, "(none)"},
        {itemImplantGun, &implantGunLoad, 0, "An implant gun. Empty."},
        {itemImplantGun, &implantGunLoad, itemTrackingImplant,
         "An implant gun, with a trace implant inside."},
        {itemImplantGun, &implantGunLoad, itemImplant142,
         "An implant gun, loaded with a control implant."},
        {itemImplantGun, &implantGunLoad, itemSpecialImplant,
         "An implant gun, with the special control implant inside."},
        {itemBiocontainer9, &noWord, 0, "It is inside me. I had better find a way to get it out."},
    };
    // Each case sets its word, reads the text and puts the word back to 0, so cases do not leak
    // into each other; a value with no text, such as gunCharged 2, reads as "(none)".
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        *c.word = c.value;
        EXPECT_EQ(Text(c.item), c.text);
        *c.word = 0;
    }
    // After the mission is known the two biocontainers share the pouch text, and the
    // worn necklace would give the hero away.
    broadcastSeen = 1;
    EXPECT_EQ(Text(itemBiocontainer8), Text(itemBiocontainer1));
    EXPECT_EQ(Text(itemNecklace), "I should get this thing off|before it gives me away.");
    // With broadcastSeen 1 and fuseMelted back at 0, the fuse text starts with FUSE:, and only
    // that prefix is checked.
    EXPECT_EQ(Text(itemFuse).substr(0, 5), "FUSE:");
    // Having the memorizer in the list changes the text of itemBiocontainer9.
    SetList({itemMemorizer});
    EXPECT_EQ(Text(itemBiocontainer9), "It is inside me. Only the memorizer can get it out.");
}

// An item line draws exactly one boxed text, its description, and with nothing held inputActivity
// stays 0.
TEST_F(ItemUses, TheCurrentLinesDescriptionIsDrawnEveryFrame) {
    currentLine = itemGun;
    lineX = 100;
    lineY = 100;
    DrawItemDescription();
    std::vector<std::string> lines;
    for (int i = 0; i < displayListCount; i++)
        if (displayList[i].op == opTextInBox) lines.push_back(displayList[i].text);
    EXPECT_EQ(lines, std::vector<std::string>{"A laser gun. Not charged."});
    EXPECT_EQ(inputActivity, 0);

    // None of these lines draws anything: the jammer has no text, neither does 0x100201, a line of
    // this scene is not an item even with the gun's id in its low bits, and 0 draws nothing.
    for (int32_t line : {itemJammer, 0x100201, (testScene << 22) + itemGun, 0}) {
        // The display list is emptied each round, so any entry would have to come from this call.
        displayListCount = 0;
        currentLine = line;
        heldItem = itemBlade;
        DrawItemDescription();
        EXPECT_EQ(displayListCount, 0) << line;
        EXPECT_EQ(inputActivity, 1);  // a held item keeps the player from idling
    }
}

// One row of the combination table, filled by position; fields left out of a row stay 0 or empty.
struct Use {
    const char* name;
    int32_t held, target;
    std::vector<int32_t> list;
    // Put into implantGunLoad, dataReaderCard, colonyLeft and greyImplanted before the click.
    int32_t load = 0, card = 0, left = 0, grey = 0;
    // What follows: the line said (0 none), the reply countdown, the hand, the list, the
    // sound, the gun's load and the reader's card.
    int32_t line = 0, countdown = 0, hand = 0;
    std::vector<int32_t> listAfter;
    int32_t sound = 0, loadAfter = 0, cardAfter = 0;
};

TEST_F(ItemUses, AHeldItemClickedOnAnItemInThePanel) {
    // Rows are positional. Traced examples: a card held on the reader in the panel takes the
    // reader into the hand and leaves the card inside it. The load on the gun empties the hand,
    // says the gun's own line and plays the fit sound. Swapping implants puts the old one,
    // itemImplant138, into the hand. The crystal turns itemBiocontainer1 into itemBiocontainer8 in
    // the same place in the list. Pairs with no rule give countdown 2 and no line, and keep the
    // hand.
    const Use uses[] = {
        {"a card already in the reader",
         itemDataReader137,
         itemGun,
         {itemGun},
         0,
         itemPagersCard,
         0,
         0,
         0x100502,
         0,
         itemDataReader137,
         {itemGun},
         0,
         0,
         itemPagersCard},
        {"a card into the held reader",
         itemDataReader137,
         itemPersonalCard,
         {itemBlade, itemPersonalCard},
         0,
         0,
         0,
         0,
         0,
         0,
         itemDataReader137,
         {itemBlade},
         0,
         0,
         itemPersonalCard},
        {"the reader on something else",
         itemDataReader137,
         itemBlade,
         {itemBlade},
         0,
         0,
         0,
         0,
         0,
         2,
         itemDataReader137,
         {itemBlade}},
        {"a card on the reader in a slot",
         itemGamblersCard,
         itemDataReader137,
         {itemDataReader137, itemBlade},
         0,
         0,
         0,
         0,
         0,
         0,
         itemDataReader137,
         {itemBlade},
         0,
         0,
         itemGamblersCard},
        {"a card on the reader with a card inside",
         itemGamblersCard,
         itemDataReader137,
         {itemDataReader137},
         0,
         itemPreachersCard,
         0,
         0,
         0x100502,
         0,
         itemGamblersCard,
         {itemDataReader137},
         0,
         0,
         itemPreachersCard},
        {"the blade on the reader",
         itemBlade,
         itemDataReader137,
         {itemDataReader137},
         0,
         0,
         0,
         0,
         0,
         2,
         itemBlade,
         {itemDataReader137}},
        {"the load into the gun",
         itemGunLoad,
         itemGun,
         {itemGun},
         0,
         0,
         0,
         0,
         itemGun,
         0,
         0,
         {itemGun},
         itemFitSound},
        {"an implant into the empty gun",
         itemTrackingImplant,
         itemImplantGun,
         {itemImplantGun},
         0,
         0,
         0,
         0,
         0x100218,
         0,
         0,
         {itemImplantGun},
         itemFitSound,
         itemTrackingImplant},
        {"an implant swapped for another",
         itemTrackingImplant,
         itemImplantGun,
         {itemImplantGun},
         itemImplant138,
         0,
         0,
         0,
         0x100217,
         0,
         itemImplant138,
         {itemImplantGun},
         itemFitSound,
         itemTrackingImplant},
        {"the blade on the implant gun",
         itemBlade,
         itemImplantGun,
         {itemImplantGun},
         itemImplant138,
         0,
         0,
         0,
         0,
         2,
         itemBlade,
         {itemImplantGun},
         0,
         itemImplant138},
        {"the shot before the colony is left",
         itemImplantGun,
         itemBiocontainer1,
         {itemBiocontainer1},
         itemSpecialImplant,
         0,
         0,
         1,
         0,
         2,
         itemImplantGun,
         {itemBiocontainer1},
         0,
         itemSpecialImplant},
        {"the shot before the grey is implanted",
         itemImplantGun,
         itemBiocontainer1,
         {itemBiocontainer1},
         itemSpecialImplant,
         0,
         1,
         0,
         (testScene << 22) + 93,
         0,
         itemImplantGun,
         {itemBiocontainer1},
         0,
         itemSpecialImplant},
        {"the shot with another implant",
         itemImplantGun,
         itemBiocontainer1,
         {itemBiocontainer1},
         itemImplant142,
         0,
         1,
         1,
         0,
         2,
         itemImplantGun,
         {itemBiocontainer1},
         0,
         itemImplant142},
        {"the crystal into the biocontainer",
         itemCrystalCone,
         itemBiocontainer1,
         {itemBlade, itemBiocontainer1},
         0,
         0,
         0,
         0,
         itemBiocontainer8,
         0,
         0,
         {itemBlade, itemBiocontainer8},
         crystalInSound},
        {"the gun on the biocontainer",
         itemGun,
         itemBiocontainer1,
         {itemBiocontainer1},
         0,
         0,
         0,
         0,
         0x10021A,
         0,
         itemGun,
         {itemBiocontainer1}},
        {"the gun on the one inside",
         itemGun,
         itemBiocontainer9,
         {itemBiocontainer9},
         0,
         0,
         0,
         0,
         0x10021B,
         0,
         itemGun,
         {itemBiocontainer9}},
        {"any other pair",
         itemBlade,
         itemMask,
         {itemMask},
         0,
         0,
         0,
         0,
         0,
         2,
         itemBlade,
         {itemMask}},
    };
    // Each row sets the panel, the hand and the four story words from scratch, then makes one left
    // click.
    for (const Use& u : uses) {
        SCOPED_TRACE(u.name);
        SetList(u.list);
        // The panel state is set to 1 for every row, and the held item is also the cursor shape.
        inventoryPanelState = 1;
        heldItem = cursorShape = u.held;
        hoveredItem = u.target;
        implantGunLoad = u.load;
        dataReaderCard = u.card;
        colonyLeft = u.left;
        greyImplanted = u.grey;
        // Every result word is zeroed before each row, so a row cannot pass on a value left by the
        // one before.
        currentLine = noUseCountdown = itemUsedOnItem = gunCharged = biocontainerContent = 0;
        cardSlideFrom = cardSlideTo = cardSlideStart = 0;
        leftClick = 1;
        soundsHeard.clear();
        ExamineAndCombine();
        // Every row, the default reply included, uses up the left click and sets itemUsedOnItem.
        EXPECT_EQ(leftClick, 0);
        EXPECT_EQ(itemUsedOnItem, 1);
        EXPECT_EQ(currentLine, u.line);
        EXPECT_EQ(noUseCountdown, u.countdown);
        EXPECT_EQ(heldItem, u.hand);
        EXPECT_EQ(List(), u.listAfter);
        EXPECT_EQ(soundsHeard,
                  u.sound ? std::vector<ResourceNumber>{static_cast<ResourceNumber>(u.sound)}
                          : std::vector<ResourceNumber>{});
        EXPECT_EQ(implantGunLoad, u.loadAfter);
        EXPECT_EQ(dataReaderCard, u.cardAfter);
        if (u.cardAfter != u.card) {  // a card went in: it slides from 170 to 90 from now
            EXPECT_EQ(cardSlideFrom, 170);
            EXPECT_EQ(cardSlideTo, 90);
            EXPECT_EQ(cardSlideStart, gameClock);
        }
    }
    EXPECT_EQ(gunCharged, 0);
    // The charge and the crystal leave their marks.
    SetList({itemGun});
    heldItem = cursorShape = itemGunLoad;
    hoveredItem = itemGun;
    leftClick = 1;
    ExamineAndCombine();
    EXPECT_EQ(gunCharged, 1);
    EXPECT_EQ(cursorShape, 0);
    // The crystal rule also writes 2 into biocontainerContent, a mark the table rows reset but
    // never check.
    SetList({itemBiocontainer1});
    heldItem = cursorShape = itemCrystalCone;
    hoveredItem = itemBiocontainer1;
    leftClick = 1;
    ExamineAndCombine();
    EXPECT_EQ(biocontainerContent, 2);
}

// The data reader takes the five cards (personal, gambler's, pager's, marshall's, preacher's)
// both ways round: held on the card, or the card held on it. Other cards get the default reply.
TEST_F(ItemUses, TheDataReaderTakesTheFiveCardsAndNoOther) {
    struct Case {
        int32_t card;
        bool accepted;
    } cases[] = {
        {itemPersonalCard, true},  {itemGamblersCard, true},  {itemPagersCard, true},
        {itemMarshallsCard, true}, {itemPreachersCard, true}, {itemACard, false},
        {itemHalfACard, false},    {itemImplantCard, false},  {itemStdCard, false},
        {itemSecCard, false},
    };
    for (const Case& c : cases) {
        for (bool readerHeld : {true, false}) {
            SCOPED_TRACE(c.card);
            SCOPED_TRACE(readerHeld);
            // The panel holds only the item clicked on, so when a card is taken the list ends
            // empty either way: the reader stays in the hand or comes into it from the panel.
            SetList({readerHeld ? c.card : itemDataReader137});
            inventoryPanelState = 1;
            heldItem = cursorShape = readerHeld ? itemDataReader137 : c.card;
            hoveredItem = readerHeld ? c.card : itemDataReader137;
            // The reader's card, the line and the countdown are cleared each round, since both
            // ways of trying a card share the same words.
            dataReaderCard = currentLine = noUseCountdown = 0;
            leftClick = 1;
            ExamineAndCombine();
            EXPECT_EQ(dataReaderCard, c.accepted ? c.card : 0);
            // A refused card gets the default reply, countdown 2, and the reader stays empty.
            EXPECT_EQ(noUseCountdown, c.accepted ? 0 : 2);
            if (c.accepted) {
                EXPECT_EQ(heldItem, itemDataReader137);
                EXPECT_TRUE(List().empty());
            }
        }
    }
}

// A right click on a hovered item makes that item the current line, which draws its description,
// and it does not count as using one item on another.
TEST_F(ItemUses, ARightClickExaminesAnItem) {
    SetList({itemBlade});
    inventoryPanelState = 1;
    hoveredItem = itemBlade;
    rightClick = 1;
    ExamineAndCombine();
    EXPECT_EQ(currentLine, itemBlade);
    EXPECT_EQ(itemUsedOnItem, 0);

    // The right click the tick used to cut a line does the same; a running default reply
    // answers instead.
    currentLine = rightClick = 0;
    // With the flag set and noUseCountdown at 3, no line starts and the countdown drops to 1; once
    // it is 0, the same call examines the item.
    lineCutByRightClick = 1;
    noUseCountdown = 3;
    ExamineAndCombine();
    EXPECT_EQ(currentLine, 0);
    EXPECT_EQ(noUseCountdown, 1);
    noUseCountdown = 0;
    ExamineAndCombine();
    EXPECT_EQ(currentLine, itemBlade);
    // The flag is cleared again so that the plain click below is judged on its own.
    lineCutByRightClick = 0;

    // A plain click on an item does nothing here (the sentence line takes it out).
    currentLine = 0;
    // Nothing is held, so the click is not consumed and stays at 1.
    leftClick = 1;
    ExamineAndCombine();
    EXPECT_EQ(leftClick, 1);
    EXPECT_EQ(currentLine, 0);
}

// The combinations' story words with their class and new-game value, and their two sounds.
TEST_F(ItemUses, StoryWordsAndSounds) {
    // Rows are name, class and new-game value; cardSlideStart is the only transient one and is set
    // from gameClock when a card slides in, while the two sounds are constants.
    ExpectStoryWords({
        {"gamblersCardKnown", swSaved, 0},
        {"gunCharged", swSaved, 0},
        {"implantGunLoad", swSaved, 0},
        {"biocontainerContent", swSaved, 0},
        {"dataReaderCard", swSaved, 0},
        {"cardSlideFrom", swSaved, 0},
        {"cardSlideTo", swSaved, 0},
        {"cardSlideStart", swTransient, 0},
        {"fuseMelted", swSaved, 0},
        {"necklaceState", swSaved, 0},
        {"itemFitSound", swConstant, StoryResourceNumber(111, 8, 4)},     // a load or an implant
        {"crystalInSound", swConstant, StoryResourceNumber(105, 8, 13)},  // the crystal goes in
    });
}

}  // namespace
