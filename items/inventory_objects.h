// The 77 inventory objects: each one's item id (the ItemIds words), its label and its
// icon frame, and the per-frame pass that labels, animates and draws them: hovered in
// the panel, held on the cursor, flying, or resting in a visible panel slot.
#pragma once
#include <cstdint>

#include "items/inventory_objects_words.h"

constexpr int32_t inventoryObjectCount = 77;
constexpr int32_t lastIconFrame = 29;   // frames 0-29
constexpr int32_t lastTarotFrame = 30;  // the tarot cards' 0-30

struct InventoryObject {
    int32_t id;          // the ItemIds word's value: icon sprite 0.7.(10000 + k)
    const char* label;   // items 103 and 104 show the gadgets' card labels instead
    int32_t* iconFrame;  // saved
    int32_t lastFrame;
};

// In ascending k: 1, 2, 7, 8, 9, 101 ... 172.
inline constexpr InventoryObject inventoryObjects[inventoryObjectCount] = {
    {itemBiocontainer1, "BIOCONTAINER", &biocontainer1IconFrame, lastIconFrame},
    {itemMemorizer, "MEMORIZER", &memorizerIconFrame, lastIconFrame},
    {itemScrewdriver, "SCREWDRIVER", &screwdriverIconFrame, lastIconFrame},
    {itemBiocontainer8, "BIOCONTAINER", &biocontainer8IconFrame, lastIconFrame},
    {itemBiocontainer9, "BIOCONTAINER", &biocontainer9IconFrame, lastIconFrame},
    {itemGlowingLens, "GLOWING LENS", &glowingLensIconFrame, lastIconFrame},
    {itemBlade, "BLADE", &bladeIconFrame, lastIconFrame},
    {itemACard, "A CARD", &aCardIconFrame, lastIconFrame},
    {itemCardFromHall, "CARD FROM HALL", &cardFromHallIconFrame, lastIconFrame},
    {itemGun, "GUN", &gunIconFrame, lastIconFrame},
    {itemJammer, "JAMMER", &jammerIconFrame, lastIconFrame},
    {itemNecklace, "NECKLACE", &necklaceIconFrame, lastIconFrame},
    {itemStonePlate, "STONE PLATE", &stonePlateIconFrame, lastIconFrame},
    {itemTiles109, "TILES", &tiles109IconFrame, lastIconFrame},
    {itemGunLoad, "GUN LOAD", &gunLoadIconFrame, lastIconFrame},
    {itemRedRing, "RED RING", &redRingIconFrame, lastIconFrame},
    {itemGreenRing, "GREEN RING", &greenRingIconFrame, lastIconFrame},
    {itemBlueRing, "BLUE RING", &blueRingIconFrame, lastIconFrame},
    {itemCyanRing, "CYAN RING", &cyanRingIconFrame, lastIconFrame},
    {itemRobotHand, "ROBOT HAND", &robotHandIconFrame, lastIconFrame},
    {itemMask, "MASK", &maskIconFrame, lastIconFrame},
    {itemOxygenTank, "OXYGEN TANK", &oxygenTankIconFrame, lastIconFrame},
    {itemCrystalCone, "CRYSTAL CONE", &crystalConeIconFrame, lastIconFrame},
    {itemSecretSign, "SECRET SIGN", &secretSignIconFrame, lastIconFrame},
    {itemPersonalCard, "PERSONAL CARD", &personalCardIconFrame, lastIconFrame},
    {itemRolex, "ROLEX", &rolexIconFrame, lastIconFrame},
    {itemCSMModel, "C.S.M. MODEL", &csmModelIconFrame, lastIconFrame},
    {itemGamblersCard, "GAMBLER'S CARD", &gamblersCardIconFrame, lastIconFrame},
    {itemGoldenRing, "GOLDEN RING", &goldenRingIconFrame, lastIconFrame},
    {itemSilverDollar, "SILVER DOLLAR", &silverDollarIconFrame, lastIconFrame},
    {itemHalfACard, "HALF A CARD", &halfACardIconFrame, lastIconFrame},
    {itemBloodSample1, "BLOOD SAMPLE #1", &bloodSample1IconFrame, lastIconFrame},
    {itemBloodSample2, "BLOOD SAMPLE #2", &bloodSample2IconFrame, lastIconFrame},
    {itemBloodSample3, "BLOOD SAMPLE #3", &bloodSample3IconFrame, lastIconFrame},
    {itemBloodSample4, "BLOOD SAMPLE #4", &bloodSample4IconFrame, lastIconFrame},
    {itemOtherHalf, "OTHER HALF", &otherHalfIconFrame, lastIconFrame},
    {itemMessage, "MESSAGE", &messageIconFrame, lastIconFrame},
    {itemPagersCard, "PAGER'S CARD", &pagersCardIconFrame, lastIconFrame},
    {itemFuse, "FUSE", &fuseIconFrame, lastIconFrame},
    {itemFreezer, "FREEZER", &freezerIconFrame, lastIconFrame},
    {itemPager, "PAGER", &pagerIconFrame, lastIconFrame},
    {itemDataReader137, "DATA READER", &dataReader137IconFrame, lastIconFrame},
    {itemImplant138, "IMPLANT", &implant138IconFrame, lastIconFrame},
    {itemMarshallsCard, "MARSHALL'S CARD", &marshallsCardIconFrame, lastIconFrame},
    {itemMarshallsPaper, "MARSHALL'S PAPER", &marshallsPaperIconFrame, lastIconFrame},
    {itemTrackingImplant, "TRACKING IMPLANT", &trackingImplantIconFrame, lastIconFrame},
    {itemImplant142, "IMPLANT", &implant142IconFrame, lastIconFrame},
    {itemSketch, "SKETCH", &sketchIconFrame, lastIconFrame},
    {itemImplantGun, "IMPLANT GUN", &implantGunIconFrame, lastIconFrame},
    {itemTarotCard145, "TAROT CARD", &tarotCard145IconFrame, lastTarotFrame},
    {itemTarotCard146, "TAROT CARD", &tarotCard146IconFrame, lastTarotFrame},
    {itemTarotCard147, "TAROT CARD", &tarotCard147IconFrame, lastTarotFrame},
    {itemPreachersCard, "PREACHER'S CARD", &preachersCardIconFrame, lastIconFrame},
    {itemPsiComm, "PSI COMM", &psiCommIconFrame, lastIconFrame},
    {itemTiles150, "TILES", &tiles150IconFrame, lastIconFrame},
    {itemObject, "OBJECT", &objectIconFrame, lastIconFrame},
    {itemNotebook152, "NOTEBOOK", &notebook152IconFrame, lastIconFrame},
    {itemNotebook153, "NOTEBOOK", &notebook153IconFrame, lastIconFrame},
    {itemHolomaskControl, "HOLOMASK CONTROL", &holomaskControlIconFrame, lastIconFrame},
    {itemImplantCard, "IMPLANT CARD", &implantCardIconFrame, lastIconFrame},
    {itemSpecialImplant, "SPECIAL IMPLANT", &specialImplantIconFrame, lastIconFrame},
    {itemWithImplant, "WITH IMPLANT", &withImplantIconFrame, lastIconFrame},
    {itemCutter158, "CUTTER", &cutter158IconFrame, lastIconFrame},
    {itemStdCard, "STD.CARD", &stdCardIconFrame, lastIconFrame},
    {itemCommunicator160, "COMMUNICATOR", &communicator160IconFrame, lastIconFrame},
    {itemCommunicator161, "COMMUNICATOR", &communicator161IconFrame, lastIconFrame},
    {itemCutter162, "CUTTER", &cutter162IconFrame, lastIconFrame},
    {itemEmptyGasTank, "EMPTY GAS TANK", &emptyGasTankIconFrame, lastIconFrame},
    {itemFullGasTank, "FULL GAS TANK", &fullGasTankIconFrame, lastIconFrame},
    {itemMaintenanceKey165, "MAINTENANCE KEY", &maintenanceKey165IconFrame, lastIconFrame},
    {itemMaintenanceKey166, "MAINTENANCE KEY", &maintenanceKey166IconFrame, lastIconFrame},
    {itemYMicrojack167, "Y-MICROJACK", &yMicrojack167IconFrame, lastIconFrame},
    {itemYMicrojack168, "Y-MICROJACK", &yMicrojack168IconFrame, lastIconFrame},
    {itemDataReader169, "DATA READER", &dataReader169IconFrame, lastIconFrame},
    {itemDataReader170, "DATA READER", &dataReader170IconFrame, lastIconFrame},
    {itemDataReader171, "DATA READER", &dataReader171IconFrame, lastIconFrame},
    {itemSecCard, "SEC.CARD", &secCardIconFrame, lastIconFrame},
};

// Display depths of the icons: in a panel slot, and at the cursor or in flight.
constexpr int32_t slotIconDepth = 10246;
constexpr int32_t cursorIconDepth = 10254;
constexpr int32_t itemMaskOffset = 2000;  // an icon's alpha mask is its id + 2000

// The object with this id, or null.
const InventoryObject* FindInventoryObject(int32_t id);
// The label the player sees for the item (the card labels for 103 and 104); "" for an
// unknown id.
const char* InventoryObjectLabel(int32_t id);

// The pass over all objects, once a frame after the scene script: the hovered object's
// label on the sentence line, the held object's name for it, the animation of the
// hovered, held and flying icons (item 9 also while it shows in the panel), and the icons
// at the cursor (with their masks) or in their panel slots.
void UpdateInventoryObjects();
