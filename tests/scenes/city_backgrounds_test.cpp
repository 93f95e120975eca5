// The city's first scenes (401-405): the background pictures' frame cycles, paces and depths,
// and the far random sounds of the flying corridor and the abyss.
#include <map>

#include "tests/scenes/city_env.h"

namespace {

// Each looping picture shows its frames first to last, one step per `step` clock units, then
// starts again; a still picture shows frame 1. All at their depths.
TEST(CityBackgrounds, EachPictureCyclesItsFramesAtItsPaceAndDepth) {
    const struct {
        int32_t scene, index, last, step, depth;
    } pictures[] = {
        {401, 2, 8, 4369, 0},   // the traffic
        {402, 2, 9, 4369, 0},   // the lights
        {402, 50, 1, 0, 481},   // the rail
        {403, 1, 31, 4369, 0},  // the lights
        {404, 2, 3, 15000, 0},  // the beacon
        {404, 3, 31, 4369, 0},  // the lights
        {405, 50, 1, 0, 481},   // the foreground
    };
    for (const auto& p : pictures) {
        SCOPED_TRACE(testing::Message() << p.scene << ".7." << p.index);
        CityGame game;
        game.EnterScene(p.scene, {{"ledgeCaptureStep", 6}});
        const int32_t sprite = CityGame::Sprite(p.scene, p.index);
        const int32_t cycle = p.last * p.step;
        std::set<int32_t> shown, depths;
        std::vector<int32_t> wraps;  // the clock each time frame 1 follows the last
        int32_t before = 0;
        const int frames = p.step == 0 ? 10 : 3 * cycle / 2184 + 10;
        for (int i = 0; i < frames; i++) {
            game.RunFrames(1);
            const std::vector<DLREC> drawn = game.SpritesDrawn(static_cast<ResourceNumber>(sprite));
            ASSERT_EQ(drawn.size(), 1u) << "frame " << i;
            const int32_t now = drawn[0].fr;
            shown.insert(now);
            depths.insert(drawn[0].Z);
            if (before != 0 && now != before) {
                if (now == 1) {
                    EXPECT_EQ(before, p.last);
                    wraps.push_back(gameClock);
                } else {
                    EXPECT_EQ(now, before + 1);
                }
            }
            before = now;
        }
        std::set<int32_t> all;
        for (int32_t f = 1; f <= p.last; f++) all.insert(f);
        EXPECT_EQ(shown, all);
        EXPECT_EQ(depths, std::set<int32_t>{p.depth});
        if (p.step == 0) continue;
        ASSERT_GE(wraps.size(), 2u);
        EXPECT_NEAR(GameTimeDiff(wraps[1], wraps[0]), cycle, 2300);
    }
}

// 402 and 405: a far sound, one of 400.8.1 to 400.8.13 and never the last one again, every
// 196608 plus up to 327680 clock units, at a volume of 0 down to -1000 and a pan of -2000 to
// 2000, played once; the first 131072 plus up to 131072 units after entering.
TEST(CityBackgrounds, TheFarSoundsOf402And405) {
    struct Scene {
        int32_t scene;
        int32_t* time;
        int32_t* last;
    };
    for (const Scene s : {Scene{402, &corridorAmbienceTime, &corridorLastSound},
                          Scene{405, &abyssAmbienceTime, &abyssLastSound}}) {
        SCOPED_TRACE(s.scene);
        CityGame game;
        game.EnterScene(s.scene);
        const int32_t first = GameTimeDiff(*s.time, gameClock);
        EXPECT_GE(first, 131072 - 2300);
        EXPECT_LE(first, 262144);
        std::map<int32_t, int> heard;
        int32_t quietest = 0, loudest = -1000, left = 2000, right = -2000;
        int32_t nearest = INT32_MAX, farthest = INT32_MIN;
        for (int i = 0; i < 150; i++) {
            const int32_t lastIndex = *s.last;
            *s.time = GameTimeAdd(gameClock, -1);
            const int from = game.frame;
            game.RunFrames(1);
            std::vector<RecordedSound> far;
            for (const RecordedSound& r : game.sounds)
                if (r.frame >= from &&
                    r.sound >= static_cast<ResourceNumber>(CityGame::Sound(400, 1)) &&
                    r.sound <= static_cast<ResourceNumber>(CityGame::Sound(400, 13)))
                    far.push_back(r);
            ASSERT_EQ(far.size(), 1u) << "draw " << i;
            const int32_t index = static_cast<int32_t>(far[0].sound & 0xFFFF);
            EXPECT_NE(index, lastIndex + 1) << "the same sound twice";
            EXPECT_EQ(*s.last, index - 1);
            EXPECT_EQ(far[0].loop, 0);
            heard[index]++;
            quietest = std::min(quietest, far[0].volume);
            loudest = std::max(loudest, far[0].volume);
            left = std::min(left, far[0].pan);
            right = std::max(right, far[0].pan);
            const int32_t ahead = GameTimeDiff(*s.time, gameClock);
            nearest = std::min(nearest, ahead);
            farthest = std::max(farthest, ahead);
        }
        EXPECT_EQ(heard.size(), 13u);
        EXPECT_GE(quietest, -1000);
        EXPECT_LT(quietest, -900);
        EXPECT_LE(loudest, 0);
        EXPECT_GT(loudest, -100);
        EXPECT_GE(left, -2000);
        EXPECT_LT(left, -1800);
        EXPECT_LE(right, 2000);
        EXPECT_GT(right, 1800);
        EXPECT_GE(nearest, 196608 - 2300);
        EXPECT_LT(nearest, 196608 + 327680 / 8);
        EXPECT_LE(farthest, 196608 + 327680);
        EXPECT_GT(farthest, 196608 + 327680 * 3 / 4);
    }
}

}  // namespace
