/*
 * Runs the laser fight from the fight's story words, so its state carries across scenes. Each tick
 * with laserFightMode nonzero, LaserFightTick steps the alien through wait (1), peek (2) and shoot
 * (3). It fires alien shots into a three-slot ring while the alien is fully out, and volleys of 5
 * to 8 shots into a six-slot ring, with an aimed shot that can kill the hero. Each shot records
 * its start time, pan and first beam frame; the sound functions pan from those for the current
 * scene. DrawLaserFight draws the alien and the beams and advances each beam, clearing its frame
 * to 0 when the run ends.
 */
#include "scenes/first/laser_fight.h"

#include "engine/display_list.h"
#include "engine/game_clock.h"
#include "engine/shell_state.h"
#include "engine/sound.h"
#include "runtime/actor_records.h"
#include "runtime/random.h"
#include "scenes/first/chapter.h"
#include "scenes/first/sample_lab_words.h"

namespace {

constexpr int32_t alienShotSlots = 3;
constexpr int32_t volleySlots = 6;
constexpr int32_t beamStep = 0xCCD;   // a twentieth of a second
constexpr int32_t shotStep = 0x3333;  // a fifth of a second

// Alien-shot beams by (clock AND 0x300) >> 8: start frame, pan in 108, pan in 109.
struct ShotRow {
    int32_t frame, pan108, pan109;
};
// Each row's start frame is where the previous row's run stops in DrawLaserFight (6, 11, 16, then
// 21), so every alien beam plays five frames. Example: clock 0x1234 ANDed with 0x300 and shifted
// gives row 2, frame 11.
constexpr ShotRow alienShots[4] = {
    {1, -10000, 2000}, {6, -1000, 2000}, {11, -2000, 2000}, {16, -10000, 2000}};

// Volley beams by k (0, 1, 2, 11, 12; the row index is k, or k - 8 for 11 and 12).
struct VolleyRow {
    int32_t frame108, pan108, frame109, pan109;
};
// Rows 0 to 2 start 10-frame runs that end at 40, 50 and 60 and are drawn at frontDepth. Rows 3
// and 4 run 20 to 24 and 25 to 28 at depth 150, and they carry frames 24 and 28, which
// SoundVolleys turns into impacts.
constexpr VolleyRow volleyShots[5] = {
    {30, 1000, 30, -2000}, {40, 2000, 40, 0},     {50, 10000, 50, -10000},
    {20, 1000, 20, 10000}, {25, 1000, 25, 10000},
};

// Where a scene hears the fight from: the pan the sounds start at, their volume.
struct Listener {
    bool hears;
    int32_t pan, volume;
};

// Scenes other than 105, 107, 108 and 109 hear nothing; in 105 the volume depends on whether
// sampleLabDoorFrame is below 2.
Listener AlienShotListener() {
    switch (currentScene) {
        case 108:
            return {true, 0, 0};
        case 109:
            return {true, 2000, 0};
        case 105:
            return {true, -1000, sampleLabDoorFrame < 2 ? -2000 : -1000};
        case 107:
            return {true, -1000, -515};
        default:
            return {false, 0, 0};
    }
}

Listener VolleyListener() {
    switch (currentScene) {
        case 108:
            return {true, -1000, 0};
        case 109:
            return {true, 2000, 0};
        case 105:
            return {true, -1000, sampleLabDoorFrame < 2 ? -2000 : -1000};
        case 107:
            return {true, -1000, -1000};
        default:
            return {false, 0, 0};
    }
}

// The pan a shot's sound has reached `elapsed` units after the shot: from the listener's
// point to the shot's own pan within `glide` seconds, truncated.
int32_t GlidePan(const Listener& l, int32_t elapsed, double glide, int32_t target) {
    // Example: a volley heard in 108 starts at pan -1000. With row 1's pan 2000 and 0x6666 units
    // elapsed (0.4 s of a 0.8 s glide), part is 0.5 and the pan is -1000 + 1500 = 500.
    const double part = static_cast<double>(elapsed) / 65536.0 / glide;
    return l.pan + static_cast<int32_t>(part * (target - l.pan));
}

// The slot indexes are saved: one outside its ring (a damaged save) names no slot.
bool InRing(int32_t slot, int32_t slots) {
    return slot >= 0 && slot < slots;
}

// ---- The alien's cycle.

void StepAlienWait() {
    if (laserAlienWaitEnd < 1) laserAlienWaitEnd = ClockPlus(0x20000);
    if (GameTimeDiff(gameClock, laserAlienWaitEnd) <= 0) return;
    laserAlienState = laserAlienNextState;
    laserAlienStepTime = ClockPlus(0xCCD);
    laserAlienStepDir = 1;
    laserAlienNextState = 0;
    // Next state 0 leaves the choice to the clock: with bit 0x1000 set the alien peeks, with it
    // clear it shoots.
    if (laserAlienState == 0) laserAlienState = (gameClock & 0x1000) ? 2 : 3;
    if (laserFightMode == 2) laserAlienState = 1;  // the wait end stays past: waits on
}

void StepAlienPeek() {
    // One frame per twentieth of a second: the alien climbs to 16, holds 0.3 s, falls back to 1,
    // then waits 0.3 s.
    StepFrames(laserAlienStepTime, 0xCCD, true, [] {
        Stepped(laserAlienPeekFrame) += Stepped(laserAlienStepDir);
        if (laserAlienPeekFrame >= 16) {
            laserAlienStepDir = -1;
            laserAlienStepTime = ClockPlus(0x4CCD);  // fully out for 0.3 s
        }
        if (laserAlienPeekFrame < 1) {
            laserAlienPeekFrame = 1;
            laserAlienState = 1;
            laserAlienNextState = 3;  // a peek is always followed by a shoot
            laserAlienWaitEnd = ClockPlus(0x4CCD);
            return false;
        }
        return true;
    });
}

void StepAlienShoot() {
    StepFrames(laserAlienStepTime, 0xA3D, true, [] {
        Stepped(laserAlienShootFrame) += Stepped(laserAlienStepDir);
        // Frame 16 is the only frame at which LaserFightTick fires, so the randomised hold set
        // here is how long the alien keeps shooting, with shots a fifth of a second apart.
        if (laserAlienShootFrame >= 16) {
            laserAlienShotTime = 0;  // the first shot at once
            laserAlienStepDir = -1;
            laserAlienStepTime = ClockPlus(0x199A + RandomMixed(0xE666));
        }
        if (laserAlienShootFrame < 1) {
            laserAlienShootFrame = 1;
            laserAlienState = 1;
            laserAlienNextState = 0;
            // After a shoot the alien waits 0x30000 units (three seconds) plus
            // RandomMixed(0x20000), and next state 0 leaves its next move to the clock.
            laserAlienWaitEnd = ClockPlus(0x30000 + RandomMixed(0x20000));
            return false;
        }
        return true;
    });
}

void FireAlienShots() {
    const ShotRow& row = alienShots[(gameClock & 0x300) >> 8];
    StepFrames(laserAlienShotTime, shotStep, true, [&row] {
        const int32_t slot = laserAlienShotSlot;
        if (!InRing(slot, alienShotSlots)) {
            laserAlienShotSlot = 0;  // no free slot: this shot has no beam
            return true;
        }
        int32_t pan = -10000, frame = 1;
        if (currentScene == 108 || currentScene == 109) {
            frame = row.frame;
            pan = currentScene == 108 ? row.pan108 : row.pan109;
        }
        laserAlienShotFrame[slot] = frame;
        laserAlienShotStepTime[slot] = ClockPlus(beamStep);
        laserAlienShotStart[slot] = gameClock;
        laserAlienShotPan[slot] = pan;
        laserAlienShotSlot = (slot + 1) % alienShotSlots;
        return true;
    });
}

// Two of the three slots sound. A slot with no start time (cleared by a load) is silent.
void SoundAlienShots() {
    const Listener l = AlienShotListener();
    if (!l.hears) return;
    for (int32_t slot = 0; slot < 2; slot++) {
        if (laserAlienShotStart[slot] == 0) continue;
        const int32_t e = GameTimeDiff(gameClock, laserAlienShotStart[slot]);
        // A shot sounds only within 0x999A units (about 0.6 s, the glide time) of firing; the last
        // argument is 0 for the first 0x199A units (about 0.1 s) and -1 after.
        if (e < 0 || e > 0x999A) continue;
        PlaySoundEffect(laserAlienShotSound + static_cast<ResourceNumber>(slot), l.volume, -1,
                        GlidePan(l, e, 0.6, laserAlienShotPan[slot]), e < 0x199A ? 0 : -1);
    }
}

// ---- The volleys.

// The aimed shot at the volley's last but one shot. True when the hero is hit.
bool AimedShot() {
    // Exposure is recorded as 1 in 108 and as 2 in 109; any other scene records 0, which clears
    // laserExposure.
    int32_t exposed = 0;
    const int32_t zone = playerActor.zone;
    if (currentScene == 108) {
        if (zone == 1 || zone == 3 || zone == 7) exposed = 1;
    } else if (currentScene == 109) {
        if (zone == 1 || zone == 3 || zone == 7 || zone == 8 || zone == 10) exposed = 2;
        if (playerActor.y < 405.0f) {
            laserExposure = 2;  // in the open: certain death
            exposed = 2;
        }
    }
    // A hero already exposed at the previous aimed shot dies for certain; otherwise only a
    // Random(4) result of 1 kills.
    if (exposed > 0 && (laserExposure != 0 || Random(4) == 1)) {
        Die(laserDeathLine, laserDeathFilm);
        return true;
    }
    laserExposure = exposed;
    return false;
}

// Starts and fires the volleys. False when the aimed shot hit the hero.
bool StepVolleys() {
    // Only mode 1 starts a volley. The first waits two seconds, later ones the time set when the
    // previous volley ended. The shot count comes from clock bits 7 and 8: clock 0x0100 gives
    // (0x100 >> 7) + 5 = 7.
    if (laserVolleyCount < 1) {
        if (laserVolleyTime < 1) laserVolleyTime = ClockPlus(0x20000);
        if (GameTimeDiff(gameClock, laserVolleyTime) > 0 && laserFightMode == 1) {
            laserVolleyCount = ((gameClock & 0x180) >> 7) + 5;
            laserVolleyTime = 0;
        }
    }
    if (laserVolleyCount < 1) return true;
    bool hit = false;
    StepFrames(laserVolleyTime, shotStep, true, [&hit] {
        // Values of (clock >> 8) mod 13 below 11 fold to rows 0 to 2, and 11 and 12 map to rows 3
        // and 4. Example: 7 gives row 1, 12 gives row 4.
        int32_t k = static_cast<int32_t>((static_cast<uint32_t>(gameClock) >> 8) % 13);
        if (k < 11) k %= 3;
        const VolleyRow& row = volleyShots[k < 11 ? k : k - 8];
        int32_t frame = 30, pan = -10000;
        if (currentScene == 108) {
            frame = row.frame108;
            pan = row.pan108;
        } else if (currentScene == 109) {
            frame = row.frame109;
            pan = row.pan109;
        }
        const int32_t slot = laserVolleySlot;
        if (InRing(slot, volleySlots)) {
            laserVolleyFrame[slot] = frame;
            laserVolleyStepTime[slot] = ClockPlus(beamStep);
            laserVolleyStart[slot] = gameClock;
            laserVolleyPan[slot] = pan;
            laserVolleySlot = (slot + 1) % volleySlots;
        } else {
            laserVolleySlot = 0;  // no free slot: this shot has no beam
        }
        if (laserVolleyCount > 1 && currentScene == 107) laserFlashPending = 1;
        // Example with 6 shots: the count falls from 6 to 1 over five shots, and the fifth makes
        // the aimed check. The sixth brings it to 0 and schedules the next volley two seconds plus
        // RandomMixed(0x40000) ahead.
        laserVolleyCount--;
        if (laserVolleyCount == 1 && AimedShot()) {
            hit = true;
            return false;
        }
        if (laserVolleyCount == 0) {
            laserVolleyTime = ClockPlus(0x20000 + RandomMixed(0x40000));
            return false;
        }
        return true;
    });
    return !hit;
}

void SoundVolleys() {
    const Listener l = VolleyListener();
    if (!l.hears) return;
    for (int32_t slot = 0; slot < volleySlots; slot++) {
        if (laserVolleyStart[slot] == 0) continue;
        const int32_t e = GameTimeDiff(gameClock, laserVolleyStart[slot]);
        if (e < 0 || e > 0xCCCD) continue;
        const int32_t pan = GlidePan(l, e, 0.8, laserVolleyPan[slot]);
        PlaySoundEffect(laserVolleySound + static_cast<ResourceNumber>(slot), l.volume, -1, pan,
                        e < 0x199A ? 0 : -1);
        // Impact frames 24 and 28 belong to rows 3 and 4; the slot's parity picks which of the two
        // impact sounds plays.
        if (laserVolleyFrame[slot] == 24 || laserVolleyFrame[slot] == 28)
            PlaySoundEffect(laserImpactSound + static_cast<ResourceNumber>(slot % 2), l.volume, -1,
                            pan, 0);
    }
}

}  // namespace

void LaserFightTick() {
    if (laserFightMode == 0) return;
    switch (laserAlienState) {
        case 1:
            StepAlienWait();
            break;
        case 2:
            StepAlienPeek();
            break;
        case 3:
            StepAlienShoot();
            break;
        default:
            break;
    }
    if (laserAlienShootFrame == 16) FireAlienShots();
    SoundAlienShots();
    // After a fatal aimed shot the volleys are not sounded on this tick.
    if (!StepVolleys()) return;
    SoundVolleys();
}

void DrawLaserFight(const LaserFightSprites& s) {
    switch (laserAlienState) {
        case 3:
            AddSprite(130, s.shooting, laserAlienShootFrame, 0, 0);
            break;
        case 2:
            AddSprite(130, s.peeking, laserAlienPeekFrame, 0, 0);
            break;
        case 1:
            AddSprite(130, s.peeking, 1, 0, 0);
            break;
        default:
            break;
    }
    for (int32_t slot = 0; slot < alienShotSlots; slot++) {
        int32_t& frame = laserAlienShotFrame[slot];
        if (frame == 0) continue;
        AddSprite(140, s.beams, Stepped(frame) - 1, 0, 0);
        StepFrames(laserAlienShotStepTime[slot], beamStep, true, [&frame] {
            ++Stepped(frame);
            // Each run ends where the next alienShots row begins; a frame of 0 marks the slot
            // free, and the draw loop skips it.
            if (frame == 6 || frame == 11 || frame == 16 || frame >= 21) frame = 0;
            return frame != 0;
        });
    }
    for (int32_t slot = 0; slot < volleySlots; slot++) {
        int32_t& frame = laserVolleyFrame[slot];
        if (frame == 0) continue;
        AddSprite(frame < 30 ? 150 : s.frontDepth, s.beams, frame, 0, 0);
        StepFrames(laserVolleyStepTime[slot], beamStep, true, [&frame] {
            ++Stepped(frame);
            if (frame == 25 || frame == 29 || frame == 40 || frame == 50 || frame >= 60) frame = 0;
            return frame != 0;
        });
    }
}
