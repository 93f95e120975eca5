// The second visit's dock (411) and astrodrome (410), and the implant-gun shot over the
// inventory panel: the guards' scene, the grey's clicks, the implant and film 18, the shot's
// frames, its exchange and its failures.
#include "scenes/late/astrodrome.h"
#include "items/item_uses_words.h"
#include "runtime/disc.h"
#include "runtime/game_tick.h"
#include "scenes/late/astrodrome_words.h"
#include "scenes/late/implant_gun_words.h"
#include "scenes/late/speeder_dock_words.h"
#include "tests/scenes/city_env.h"

#include "items/ship_crew_conversation_words.h"
#include "runtime/screen_aids_words.h"

namespace {

class DockGame : public FirstChapterGame {
public:
    DockGame() : FirstChapterGame(true, {401, 402, 410, 411}) {}
};

constexpr int32_t shotSprite = (7 << 16) | 30401;
constexpr int32_t shotAlpha = (7 << 16) | 30402;

// The shot's start as the player makes it: in 410 after film 18, the IMPLANT GUN (holding
// the SPECIAL IMPLANT) taken from the panel and clicked on the BIOCONTAINER.
void StartShot(DockGame& game) {
    game.EnterScene(
        410, {{"colonyLeft", 1}, {"greyImplanted", 1}, {"implantGunLoad", itemSpecialImplant}});
    PlacePlayer(320, 400, 0);
    inventoryEnabled = 1;
    AddInventoryItem(itemBiocontainer1);
    AddInventoryItem(itemImplantGun);
    game.RunFrames(2);
    game.UseInPanel(itemImplantGun, itemBiocontainer1);
    ASSERT_NE(implantShotFrame, 0) << "the shot did not start";
}

DLREC ShotRecord(const DockGame& game) {
    const std::vector<DLREC> drawn = game.Sprites(static_cast<ResourceNumber>(shotSprite));
    EXPECT_EQ(drawn.size(), 1u);
    return drawn.empty() ? DLREC{} : drawn[0];
}

TEST(ImplantShot, APositionOffTheScreenIsClampedStoredAndDrawnWithItsAlpha) {
    DockGame game;
    StartShot(game);
    implantShotFrame = 1;
    implantShotX = 600;
    implantShotY = -5;
    implantShotTime = GameTimeAdd(gameClock, 60000);  // no step in this tick
    ImplantGunTick();                                 // the record as the tick adds it
    EXPECT_EQ(implantShotX, 540);
    EXPECT_EQ(implantShotY, 0);
    ASSERT_NE(lastDisplayRecord, nullptr);
    const DLREC r = *lastDisplayRecord;
    EXPECT_EQ(static_cast<int32_t>(r.no), shotSprite);
    EXPECT_EQ(r.Z, 10256);
    EXPECT_EQ(r.x1, 540);
    EXPECT_EQ(r.y1, 0);
    EXPECT_EQ(r.fr, 0);
    EXPECT_EQ(static_cast<int32_t>(r.alphaNo), shotAlpha);
    EXPECT_EQ(r.alphaFr, 0);
    EXPECT_EQ(cursorMode, -1);
    EXPECT_EQ(heldItem, 0);
    EXPECT_EQ(movingItem, 0);
}

TEST(ImplantShot, TheExchangeComesInTheTickThatDrawsFrame13) {
    DockGame game;
    StartShot(game);
    EXPECT_EQ(heldItem, 0);
    EXPECT_EQ(inputLocked, 1);
    EXPECT_EQ(sequenceActive, 1);
    // Frame by frame until the tick draws sprite frame 13.
    for (int i = 0; i < 200 && implantShotFrame != 14; i++) {
        game.RunFrames(1);
        ASSERT_EQ(FindInventoryItem(itemWithImplant), -1)
            << "too early, frame " << implantShotFrame;
    }
    ASSERT_EQ(implantShotFrame, 14);
    implantShotTime = GameTimeAdd(gameClock, 1);  // the next frame steps once
    const int32_t index = FindInventoryItem(itemBiocontainer1);
    game.RunFrames(1);
    EXPECT_EQ(ShotRecord(game).fr, 13);
    EXPECT_EQ(implantShotFrame, 15);
    EXPECT_EQ(FindInventoryItem(itemWithImplant), index) << "in the BIOCONTAINER's place";
    EXPECT_EQ(FindInventoryItem(itemBiocontainer1), -1);
    EXPECT_EQ(implantGunLoad, 0);
    EXPECT_EQ(countdownEnd, gameSeconds + 180);
    EXPECT_EQ(intruderDeadline, countdownEnd);
}

TEST(ImplantShot, ACaughtUpTickPassesFrame15OnceAndExchangesOnce) {
    DockGame game;
    StartShot(game);
    implantShotFrame = 12;
    implantShotTime = GameTimeAdd(gameClock, -20000);
    ImplantGunTick();
    EXPECT_EQ(implantShotFrame, 19);
    ASSERT_NE(FindInventoryItem(itemWithImplant), -1);
    const int32_t deadline = countdownEnd;
    // A fresh BIOCONTAINER and implant: any later pass through frame 15 would exchange.
    AddInventoryItem(itemBiocontainer1);
    implantGunLoad = itemSpecialImplant;
    game.RunUntil([] { return implantShotFrame == 0; }, 100, "the shot's end");
    EXPECT_NE(FindInventoryItem(itemBiocontainer1), -1) << "exchanged once only";
    EXPECT_EQ(countdownEnd, deadline);
}

TEST(ImplantShot, WithTheBiocontainerGoneOrAnotherImplantNothingChangesAndTheGunComesBack) {
    for (const int k : {0, 1}) {
        SCOPED_TRACE(k == 0 ? "biocontainer gone" : "another implant");
        DockGame game;
        StartShot(game);
        if (k == 0)
            EraseInventoryEntry(itemBiocontainer1);
        else
            implantGunLoad = itemImplant138;
        const int32_t load = implantGunLoad;
        countdownEnd = 0;
        for (int i = 0; i < 21; i++) {
            implantShotTime = GameTimeAdd(gameClock, 1);
            game.RunFrames(1);
        }
        EXPECT_EQ(implantShotFrame, 0);
        EXPECT_EQ(countdownEnd, 0);
        EXPECT_EQ(FindInventoryItem(itemWithImplant), -1);
        EXPECT_EQ(implantGunLoad, load);
        EXPECT_EQ(inputLocked, 0);
        EXPECT_EQ(sequenceActive, 0);
        EXPECT_EQ(heldItem, itemImplantGun);
    }
}

}  // namespace
