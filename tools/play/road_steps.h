// The steps of a road played through the game driver: a stage returns false once a step
// failed (the driver holds why); `keep` runs at each of its milestones.
#pragma once
#include <functional>

#include "tools/play/game_driver.h"

using Milestone = std::function<void()>;

// A step's wait, or a check, that ends the stage when it fails.
#define WAIT(...) \
    if (game.RunUntil(__VA_ARGS__) < 0) return false
#define REQUIRE(ok, what) \
    if (!game.Check((ok), what)) return false
// A milestone: what came before kept, the stage ended if a step failed on the way.
#define MILESTONE() \
    keep();         \
    if (game.failed) return false
// The same for roads whose milestones carry their names.
#define NAMED_MILESTONE(name) \
    keep(name);               \
    if (game.failed) return false
