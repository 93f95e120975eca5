/*
 * Implements the helpers from late_frame.h that late-scene scripts call each frame: looping
 * animations through StepFrames, random ambient sounds, two-stage item actions, walk-zone
 * blocking, a scene's own lines, fade-phase tests, conversation starts and one-shot sounds. None
 * keeps state of its own. Each reads or writes runtime globals such as walkAction, disabledZones,
 * currentLine, the fade counters and dialoguePosition, or the caller's referenced fields.
 */
#include "scenes/late/late_frame.h"

#include "engine/sound.h"
#include "engine/zone_map.h"
#include "runtime/actors.h"
#include "runtime/conversation.h"
#include "runtime/gestures.h"
#include "runtime/lines.h"
#include "runtime/random.h"
#include "runtime/scene_runner.h"
#include "runtime/screen_effects.h"
#include "runtime/speakers.h"

#include "runtime/conversation_words.h"
#include "runtime/lines_words.h"

void StepCycle(int32_t& frame, int32_t& time, int32_t step, int32_t last) {
    StepFrames(time, step, true, [&] {
        // Wraps to 1 after last. With last 4 the frames run 1, 2, 3, 4, 1. A frame already above
        // last, such as 7, also goes to 1.
        frame = frame >= last ? 1 : frame + 1;
        return true;
    });
}

bool PickAmbience(int32_t& time, int32_t& last, ResourceNumber first, int32_t count, int32_t base,
                  int32_t range) {
    if (!DeadlinePassed(time)) return false;
    time = NextDeadline(base, range);
    // RandomOtherThan keeps one sound from playing twice in a row; storing k in last lets the next
    // pick avoid it.
    const int32_t k = RandomOtherThan(static_cast<uint32_t>(count), last);
    last = k;
    // Volume falls between 0 and -1000, and pan between -2000 and 2000.
    const int32_t volume = -Random(1001);
    const int32_t pan = Random(4001) - 2000;
    PlaySoundEffect(first + static_cast<ResourceNumber>(k), volume, -1, pan, soundOnce);
    return true;
}

void ItemFirstStage(int32_t item, int32_t n) {
    if (Holding(item)) {
        // Keeps the zone in the low byte and adds 0x100 for the second stage, so 0x07 becomes
        // 0x107.
        walkAction = 0x100 + (walkAction & 0xFF);
    } else {
        SayLineOrDefaultReply(n);
        walkAction = 0;
    }
}

bool GestureTurningPoint(int32_t facing, int32_t hold) {
    return PlayPlayerGesture3(facing, hold) != 0;
}

void BlockWalkZone(int32_t zone, bool blocked) {
    // Zone 0 and zones outside the map's count are ignored.
    if (zone > 0 && zone < zoneCount) disabledZones[zone] = blocked ? 1 : 0;
}

void SpeakOwnLines(std::span<const OwnLine> lines) {
    // currentLine carries its scene above bit 22 and the line's own number in the low 22 bits. A
    // line of any other scene is left alone.
    if (currentLine == 0 || (currentLine >> 22) != currentScene) return;
    const char* text = OwnLineText(lines, currentLine & 0x3FFFFF);
    if (text != nullptr) SpeakAsPlayer(text);
}

bool FadeHoldingBlack() {
    return fadeOutStep == 0 && fadeHoldTime != 0;
}

bool FadeOutOver() {
    return fadeOutStep == 0 && fadeHoldTime == 0;
}

void StartTalk(int32_t id, int32_t position, int32_t& topicStep, int32_t topicValue) {
    StartConversation(id);
    dialoguePosition = position;
    topicStep = topicValue;
}

void PlayOnce(ResourceNumber sound, int32_t pan) {
    PlaySoundEffect(sound, 0, -1, pan, soundOnce);
}
