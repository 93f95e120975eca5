// Scene 316, the orange fountain plaza: the surveillance room's door locked and unlocked, the
// card tried on the lock, the left exit by the hero's height, the RIPPER's waiting spots.
#include <gtest/gtest.h>

#include "engine/zone_map.h"
#include "items/inventory_objects_words.h"
#include "runtime/scene_runner.h"
#include "scenes/colony/colony_characters.h"
#include "scenes/colony/orange_plaza_words.h"
#include "tests/scenes/colony_env.h"

namespace {

// Casts a scene word constant to the ResourceNumber type that SpritesDrawn takes.
ResourceNumber Res(int32_t constant) {
    return static_cast<ResourceNumber>(constant);
}

// Key of line n of scene 316, the form that currentLine and Said compare against.
int32_t Line(int32_t n) {
    return LineKeyOf(316, n);
}

// ColonyGame set up over the plaza, 316, and the scenes these tests enter it from or leave it for:
// 314, 315, 317 and 319.
struct OrangePlaza : ColonyGame {
    OrangePlaza() : ColonyGame({314, 315, 316, 317, 319}) {}
    // True only if some recorded change went from 316 to the given scene; changes into 316 or
    // between other scenes don't count.
    bool ChangedTo(int32_t scene) const {
        for (const RecordedSceneChange& c : sceneChanges)
            if (c.from == 316 && c.to == scene) return true;
        return false;
    }
};

TEST(OrangePlaza, TheLockedDoorStaysShutAndAnswersCards) {
    OrangePlaza game;
    game.EnterScene(316, {}, 319);  // even entered from 319 a locked door closes
    game.RunUntil([] { return orangePlazaDoorFrame == 1 && orangePlazaDoorMotion == 0; }, 200,
                  "the locked door shut");
    game.RunFrames(1);
    // With the door locked and shut, zones 5 and 11 are both disabled and the lock's light is
    // drawn once, at depth 1.
    EXPECT_EQ(disabledZones[5], 1);
    EXPECT_EQ(disabledZones[11], 1);
    const auto light = game.SpritesDrawn(Res(orangePlazaLockSprite));
    ASSERT_EQ(light.size(), 1u);
    EXPECT_EQ(light[0].Z, 1);

    // A card: gesture 3 facing 0, then line 92.
    game.Hold(itemGamblersCard);
    game.ClickWhenIdle(4);
    EXPECT_EQ(walkAction, 9);
    game.RunUntil([] { return walkAction == 0x109; }, 600, "the card action");
    game.RunUntil([] { return currentLine == LineKeyOf(316, 92); }, 200, "no effect");
    EXPECT_EQ(playerActor.facing, 0);
    EXPECT_EQ(orangePlazaDoorFrame, 1);
    game.RunUntil([] { return walkAction == 0; }, 200, "the gesture's end");

    // Empty-handed: "locked".
    game.RightClickItemBack();
    game.ClickWhenIdle(4);
    game.RunUntil([] { return walkAction == 0; }, 600, "the arrival");
    EXPECT_TRUE(game.Said(Line(91)));
    EXPECT_TRUE(game.fatalErrors.empty());
}

TEST(OrangePlaza, TheUnlockedDoorOpensAndLeadsTo319) {
    OrangePlaza game;
    AddInventoryItem(itemScrewdriver);
    // With surveillanceDoorUnlocked set, the door starts fully open at frame 16 with zone 5
    // enabled; standing in zone 1 then lets it close to frame 1.
    game.EnterScene(316, {{"surveillanceDoorUnlocked", 1}}, 319);
    game.RunFrames(1);
    EXPECT_EQ(orangePlazaDoorFrame, 16);
    EXPECT_EQ(disabledZones[5], 0);
    game.StandInZone(1);
    game.RunUntil([] { return orangePlazaDoorFrame == 1 && orangePlazaDoorMotion == 0; }, 200,
                  "the door shut");
    game.RunFrames(1);
    EXPECT_EQ(disabledZones[5], 1);
    EXPECT_TRUE(game.SpritesDrawn(Res(orangePlazaLockSprite)).empty());
    // The frame mark limits the sound check to what the opening plays, so exactly one call of
    // sound 21, with that volume and pan, is expected.
    const int from = game.frame;
    game.StandInZone(9);  // in front of it: it opens
    game.RunUntil([] { return orangePlazaDoorFrame == 16; }, 600, "the door open");
    const auto opening = game.SoundsOf(MakeResourceNumber(10, rtSound, 21), from);
    ASSERT_EQ(opening.size(), 1u);
    EXPECT_EQ(opening[0].volume, -318);
    EXPECT_EQ(opening[0].pan, 375);
    EXPECT_EQ(disabledZones[11], 0);
    game.RunFrames(1);
    game.ClickWhenIdle(4);  // now the arrow
    EXPECT_EQ(walkAction, 11);
    EXPECT_EQ(playerActor.destX, 339);  // to (339, 327), facing 0
    EXPECT_EQ(playerActor.destY, 327);
    EXPECT_EQ(playerActor.destFacing, 0);
    game.Arrive(11);  // (this placeholder floor's perspective sends long walks astray)
    game.RunUntil([&] { return game.ChangedTo(319); }, 300, "the way to 319");
    EXPECT_TRUE(game.fatalErrors.empty());
}

TEST(OrangePlaza, TheLeftExitTakesTheUpperOrLowerWay) {
    struct Case {
        int zone;
        int32_t entry;
    };
    // Zone 8 lies at y 286, above the 305 split, and takes the upper way (walkAction 6, entry 1);
    // zone 9, at y 329, takes walkAction 7 and entry 0.
    for (const Case c : {Case{8, 1}, Case{9, 0}}) {  // y 286 (< 305) and 329
        OrangePlaza game;
        // entryPoint starts at the opposite value, so the check after the change proves the exit
        // wrote it.
        entryPoint = 1 - c.entry;
        game.EnterScene(316, {}, 319);
        game.StandInZone(c.zone);
        game.ClickWhenIdle(6);
        EXPECT_EQ(walkAction, c.entry != 0 ? 6 : 7) << c.zone;
        game.RunUntil([&] { return game.ChangedTo(315); }, 600, "the way left");
        EXPECT_EQ(entryPoint, c.entry) << c.zone;
    }
}

TEST(OrangePlaza, TheRipperWaitsAtHisStages) {
    struct Case {
        int32_t from, stage;
        int x, y;
    };
    for (const Case c :
         {Case{314, 31630, 519, 400}, Case{315, 31601, 49, 290}, Case{317, 31610, 223, 297}}) {
        OrangePlaza game;
        // entryPoint is reset to 0 first, so seeing 1 after entering at stage 31601 shows that
        // this stage set it, along with the player's x of 5.
        entryPoint = 0;
        game.EnterScene(316, {{"ripperState", c.stage}}, c.from);
        EXPECT_EQ(colonyActor1.x, c.x) << c.stage;
        EXPECT_EQ(colonyActor1.y, c.y) << c.stage;
        if (c.stage == 31601) {
            EXPECT_EQ(entryPoint, 1);
            EXPECT_EQ(playerActor.x, 5);
        }
    }
}

TEST(OrangePlaza, TheFountainRemarksTakeTurns) {
    OrangePlaza game;
    game.EnterScene(316, {}, 319);
    for (int32_t n : {21, 22, 21}) {
        game.ClickWhenIdle(10);
        game.RunUntil([&] { return currentLine == Line(n); }, 600, "the remark");
        game.RunUntil([] { return currentLine == 0; }, 600, "its end");
    }
}

}  // namespace
