#include "tools/play/ship_road_c.h"

#include "runtime/disc.h"
#include "runtime/scene_runner.h"
#include "runtime/scene_runner_words.h"
#include "scenes/late/cargo_bay_words.h"
#include "scenes/late/landing_words.h"
#include "scenes/late/scanner_door_words.h"
#include "scenes/late/ship_chapter_words.h"

// A step's wait, or a check, that ends the stage when it fails.
#define WAIT(...) \
    if (game.RunUntil(__VA_ARGS__) < 0) return false
#define REQUIRE(ok, what) \
    if (!game.Check((ok), what)) return false
// A milestone: what came before kept, the stage ended if a step failed on the way.
#define MILESTONE(name) \
    keep(name);         \
    if (game.failed) return false

namespace ship_c {

bool TheLandingAndTheHunt(GameDriver& game, const Milestone& keep) {
    REQUIRE(shipPhase == 5 && scannerSequence != 0, "the scan raised the alarm");
    // The passage walks WALKER through the right door; the landing shows the crewman first.
    WAIT([] { return currentScene == 509; }, 900, "the landing");
    REQUIRE(landingSequence == 101, "the crewman at the elevator");
    MILESTONE("the landing's first pass");
    // He follows the implant's signal to the container.
    WAIT([] { return currentScene == 502; }, 900, "the cargo bay");
    REQUIRE(cargoTrapStep == 110, "the hunt");
    MILESTONE("the hunt");
    WAIT([] { return currentScene == 511; }, 3000, "film 27 into the vitrifax room");
    REQUIRE(lastCutscene == 27, "film 27 played");
    REQUIRE(shipActor2Post == 1, "the crewman overcome in the cargo bay");
    MILESTONE("film 27 into 511");
    return true;
}

}  // namespace ship_c
