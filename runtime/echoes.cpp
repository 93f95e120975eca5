/*
 * Keeps up to ten echo slots. StartEcho plays a sound and books a free slot, one whose sound is 0.
 * UpdateEchoes replays each due slot at a new pan and lower volume until its repeats run out, then
 * frees it. ClearEchoes frees every slot at once.
 */
#include "runtime/echoes.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "engine/game_clock.h"
#include "engine/sound.h"
#include "runtime/random.h"

EchoSlot echoSlots[echoSlotCount];

namespace {

constexpr int32_t shortestEcho = 3277;  // 0.05 s
constexpr int32_t echoSpan = 393216;    // 6 s over which the echoes are spread

}  // namespace

void StartEcho(ResourceNumber sound, int32_t volume, int32_t pan) {
    // The duplicate check runs before the play, so an already echoing sound is not played again.
    EchoSlot* free = nullptr;
    for (EchoSlot& slot : echoSlots) {
        if (static_cast<ResourceNumber>(slot.sound) == sound) return;
        if (slot.sound == 0 && free == nullptr) free = &slot;
    }
    if (free == nullptr) return;
    PlaySoundEffect(sound, volume, -1, pan, soundOnce);
    // lastSoundDuration must be read right after the play it describes.
    int32_t d = lastSoundDuration;
    if (d < shortestEcho) return;
    // Example: d = 65536 (1 s) gives interval 73728, count 393216 / 73728 = 5, step (volume +
    // 3000) / 5 and 4 repeats.
    int32_t interval = static_cast<int32_t>(std::min<int64_t>(int64_t{d} + d / 8, INT32_MAX));
    int32_t count = echoSpan / interval;
    if (count < 3) count = 3;
    if (count > 6) count = 5;
    *free = {.sound = static_cast<int32_t>(sound),
             .volume = volume,
             .volumeStep = (volume + 3000) / count,
             .pan = pan,
             .interval = interval,
             .nextTime = GameTimeAdd(gameClock, interval),
             .repeatsLeft = count - 1};
}

void UpdateEchoes() {
    for (EchoSlot& slot : echoSlots) {
        // Skips free slots and slots whose time has not passed.
        if (slot.sound == 0 || GameTimeDiff(gameClock, slot.nextTime) <= 0) continue;
        slot.nextTime = GameTimeAdd(gameClock, slot.interval);
        int32_t p = 0;
        // Draws until one lands more than 1000 from the last pan; after ten misses the tenth draw
        // is used.
        for (int32_t draw = 0; draw < 10; draw++) {
            p = Random(7001) - 3000;
            if (std::abs(p - slot.pan) > 1000) break;
        }
        // Each echo drops by twice the stored step.
        slot.volume -= 2 * slot.volumeStep;
        nextSoundVolumeTarget = slot.volume;
        nextSoundPanTarget = -p;
        PlaySoundEffect(static_cast<ResourceNumber>(slot.sound), slot.volume, -1, p, soundOnce);
        slot.pan = p;
        // The slot frees itself once its last repeat has played.
        if (--slot.repeatsLeft < 1) slot.sound = 0;
    }
}

void ClearEchoes() {
    for (EchoSlot& slot : echoSlots) slot.sound = 0;
}
