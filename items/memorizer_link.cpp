// The memorizer's comm.link: the greeting exchange, which devices answer where, receiving
// and sending data, and the signals transmitted to the air.
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "engine/game_clock.h"
#include "engine/shell_state.h"
#include "items/closeup_frame.h"
#include "items/gadget_closeups.h"
#include "items/inventory_objects_words.h"
#include "items/item_uses_words.h"
#include "items/memorizer_closeup.h"
#include "items/memorizer_texts.h"
#include "runtime/inventory.h"
#include "runtime/lines.h"
#include "runtime/memorizer_codes.h"
#include "runtime/random.h"
#include "runtime/runtime_hooks.h"
#include "runtime/scene_runner.h"
#include "runtime/screen_aids_words.h"
#include "scenes/first/hangar_words.h"
#include "scenes/first/sample_lab_words.h"
#include "scenes/first/vent_drones_words.h"
#include "scenes/late/cargo_bay_words.h"
#include "scenes/late/implant_gun_words.h"
#include "scenes/late/ship_chapter_words.h"

namespace {

// The first step waits greetingTime. Each later step waits stepTime plus 0, 0x1000, 0x2000 or
// 0x3000, chosen by clock bits in AdvanceHandshake.
constexpr int32_t greetingTime = 0x5000, stepTime = 0x4000, stepSpread = 0x3000;
constexpr int32_t linkVolume = -1000;
constexpr int32_t greetingRepeats = 3;
// Scenes where a device can answer: the sphere in sphereRoom, the container in the hangar and the
// cargo bay.
constexpr int32_t sphereRoom = 101, hangar = 155, cargoBay = 502;
constexpr int32_t robotRoutes = 229, robotSeen = 262, robotFar1 = 260, robotFar2 = 261;
// The robot answers outside its route scene only while it stands exactly on this spot.
constexpr int32_t robotSpotX = 224, robotSpotY = 205;
// Passed as openAbove: a container opening past this frame may be closed again by a signal.
constexpr int32_t containerOpen = 29, lidOpen = 29;
constexpr int32_t securitySettled = 100;
constexpr int32_t implantCountdown = 60;
constexpr int32_t humanSample = 3;
constexpr int32_t reliefLine = 0x100216, insideLine = 0x100214, notIntegratedLine = 0x100215;
// Same value as in the close-up file; both decode the sending lists 11-14 with it.
constexpr int32_t sendingLists = 10;

bool Handshaking(int32_t message) {
    // True for the first three handshake steps only, not for msgReadingIndex.
    return message == msgGreeting || message == msgWaiting || message == msgRequestIndex;
}

void EndLink(int32_t message, bool abortSoundPlain) {
    memorizerMessage = message;
    memorizerLinkTarget = 0;
    memorizerList = 0;
    memorizerMessageEnd = 0;
    // Plain means PlayGadgetSound with no vent echo; CheckSphere uses it for ACCESS DENIED.
    if (abortSoundPlain)
        PlayGadgetSound(memorizerAbortSound);
    else
        PlayMemorizerSound(memorizerAbortSound);
}

// A device that does not answer: the greeting is repeated three times, then the link ends.
void Fail(int32_t message) {
    // Greeting and Waiting steps never fail. At the index request the greeting restarts up to
    // three times, since StartLink sets memorizerLinkRetries to 0 first; the fourth failure there
    // ends the link. A failure at any other point, including in an open data view (message 0) or
    // at msgReadingIndex, ends the link at once.
    if (memorizerMessage == msgGreeting || memorizerMessage == msgWaiting) return;
    if (memorizerMessage == msgRequestIndex && memorizerLinkRetries < greetingRepeats) {
        memorizerLinkRetries++;
        memorizerMessage = msgGreeting;
        return;
    }
    EndLink(message, false);
}

bool RobotAtSpot() {
    return maintenanceRobotX == robotSpotX && maintenanceRobotY == robotSpotY;
}

void CheckSphere() {
    // In the hangar the sphere lets the handshake run, but once its data view is open (or at
    // msgReadingIndex) it ends the link with ACCESS DENIED.
    if (currentScene == sphereRoom) return;
    if (currentScene != hangar) {
        Fail(linkFailMessage);
        return;
    }
    if (!Handshaking(memorizerMessage)) EndLink(msgAccessDenied, true);
}

void CheckRobot() {
    if (currentScene == robotRoutes || (currentScene == robotSeen && RobotAtSpot())) return;
    // In scenes 260 and 261 a robot standing on its spot is reported as too far rather than out of
    // range.
    if ((currentScene == robotFar1 || currentScene == robotFar2) && RobotAtSpot())
        Fail(msgTooFar);
    else
        Fail(linkFailMessage);
}

void CheckContainer() {
    const bool here = currentScene == hangar || currentScene == cargoBay;
    // The hangar reads containerFrame and the cargo bay reads containerLidFrame; any frame from 1
    // up counts as answering.
    const int32_t opening = currentScene == hangar ? containerFrame : containerLidFrame;
    if (here && opening >= 1) return;
    // A closed container in its own scene rejects an open data view without sound and without
    // ending a pending link; with a link pending it goes through Fail instead.
    if (here && memorizerLinkTarget == 0) {
        memorizerList = 0;
        memorizerMessage = msgLinkRejected;
        return;
    }
    Fail(linkFailMessage);
}

bool Equal(const char* a, const char* b) {
    return std::strcmp(a, b) == 0;
}

int32_t FindLocalCode(const char* text) {
    // The search starts at entry 0, so a text equal to a fixed comm.link entry also counts as
    // found.
    const int32_t count = std::clamp(localCodeCount, fixedLocalCodes, localCodeSlots);
    for (int32_t i = 0; i < count; i++)
        if (Equal(memorizerTexts.localCodeList[i], text)) return i;
    return -1;
}

void SendRoute(const char* item) {
    if (currentScene == robotRoutes) {
        memorizerMessage = msgDataRejected;
        return;
    }
    // The item must equal one of the route-scene names 4-7, and it is written into the matching
    // robot entry 8-11. For example, "ROUTE 102" matches entry 5 (i = 1) and goes into entry 9,
    // which is one of the two that CheckLink compares.
    for (int32_t i = 0; i < 4; i++) {
        if (!Equal(memorizerTexts.dataNameList[4 + i], item)) continue;
        char(&robots)[dataNameSize] = memorizerTexts.dataNameList[8 + i];
        if (Equal(robots, item)) {
            memorizerMessage = msgDataRejected;
        } else {
            CopyMemorizerText(robots, item);
            memorizerMessage = msgCrcOk;
        }
        return;
    }
    memorizerMessage = msgDataRejected;
}

// The container of scene 155 or 502 opens or closes; false when it is moving.
void MoveContainer(int32_t& motion, int32_t opening, int32_t openAbove, bool cargo) {
    // Does nothing while the container is moving. Below frame 2 it starts opening; above openAbove
    // it starts closing; in between a signal has no effect.
    if (motion != 0) return;
    if (opening < 2) {
        motion = 1;
        PlayGadgetSound(hangarContainerOpenSound);
        // Opening the cargo lid with the valve open and a gas tank placed sets the gas leak
        // deadline two seconds ahead; closing it clears that deadline.
        if (cargo && valveOpen != 0 && gasTankPlace > 0) gasLeakDeadline = gameSeconds + 2;
    } else if (opening > openAbove) {
        motion = -1;
        PlayGadgetSound(hangarContainerCloseSound);
        if (cargo) gasLeakDeadline = 0;
    }
}

void BiocontainerOut() {
    int32_t out = itemBiocontainer1;
    // The content recorded by KeyCodeSignal picks the item handed back: 3 gives the implant item
    // and starts the 60-second countdown, 2 gives itemBiocontainer8, and any other value gives
    // itemBiocontainer1.
    if (biocontainerContent == 3) {
        out = itemWithImplant;
        countdownEnd = intruderDeadline = gameSeconds + implantCountdown;
    } else if (biocontainerContent == 2) {
        out = itemBiocontainer8;
    }
    ReplaceInventoryItem(itemBiocontainer9, out);
    SayLineId(reliefLine);
}

// The key-code transmitted by the first hero takes the biocontainer out of his body or
// puts it back in.
void KeyCodeSignal() {
    if (HasItem(itemBiocontainer9)) {
        BiocontainerOut();
    } else if (HasItem(itemWithImplant)) {
        ReplaceInventoryItem(itemWithImplant, itemBiocontainer9);
        biocontainerContent = 3;
        countdownEnd = intruderDeadline = 0;
        SayLineId(insideLine);
    } else if (HasItem(itemBiocontainer1) || HasItem(itemBiocontainer8)) {
        // A container can only go in after touchScreenSample has been set to the human sample;
        // otherwise the hero says the not-integrated line.
        if (touchScreenSample != humanSample) {
            SayLineId(notIntegratedLine);
            return;
        }
        if (HasItem(itemBiocontainer1)) {
            ReplaceInventoryItem(itemBiocontainer1, itemBiocontainer9);
            // Records which container went in, so BiocontainerOut returns the same one.
            biocontainerContent = 1;
        } else {
            ReplaceInventoryItem(itemBiocontainer8, itemBiocontainer9);
            biocontainerContent = 2;
        }
        SayLineId(insideLine);
        PlayGadgetSound(biocontainerInSound);
    }
}

}  // namespace

void StartLink(int32_t device) {
    memorizerLinkTarget = device;
    memorizerLinkRetries = 0;
    memorizerMessage = msgGreeting;
    // StartLink also sets linkFailMessage so that a device failing during the exchange shows NOT
    // IN VISIBLE RANGE.
    memorizerMessageEnd = GameTimeAdd(gameClock, greetingTime);
    PlayMemorizerSound(memorizerLinkSound, linkVolume);
    linkFailMessage = msgNotInRange;
}

void AdvanceHandshake() {
    const int32_t m = memorizerMessage;
    // Acts only on steps 51-54, and only once GameTimeDiff of the clock against the step's end
    // turns positive.
    if (m < msgGreeting || m > msgReadingIndex || GameTimeDiff(gameClock, memorizerMessageEnd) <= 0)
        return;
    if (m == msgReadingIndex) {
        // The last step opens the linked device's data view with the cursor on row 0 and clears
        // the pending target.
        memorizerList = memorizerLinkTarget;
        memorizerLinkTarget = memorizerCursor = memorizerMessage = 0;
        memorizerMessageEnd = 0;
        linkFailMessage = msgNotInRange;
        return;
    }
    memorizerMessage = m + 1;
    // Shifting the clock left by 8 and masking with stepSpread keeps two bits, so the extra wait
    // is 0 to 0x3000 in steps of 0x1000.
    const auto spread = static_cast<int32_t>((static_cast<uint32_t>(gameClock) << 8) & stepSpread);
    memorizerMessageEnd = GameTimeAdd(gameClock, stepTime + spread);
}

void CheckLink() {
    const int32_t list = MemorizerList();
    // Checks the open view if there is one, otherwise the pending target clamped to 0-4. The
    // remainder by 10 then maps the sending lists 11-14 onto the same device checks.
    const int32_t d =
        list != 0 ? list : std::clamp<int32_t>(memorizerLinkTarget, 0, deviceContainer);
    if (memorizerLinkTarget != 0) linkFailMessage = msgNotInRange;
    if (d != 0) {
        switch (d % sendingLists) {
            case deviceSphere:
                CheckSphere();
                break;
            case deviceRobot:
                CheckRobot();
                break;
            case deviceBiocontainer:
                // The biocontainer answers only while it is carried as itemBiocontainer1 or
                // itemBiocontainer8.
                if (!HasItem(itemBiocontainer1) && !HasItem(itemBiocontainer8))
                    Fail(linkFailMessage);
                break;
            case deviceContainer:
                CheckContainer();
                break;
        }
    }
    // With the frame order shown, linkFailMessage equals msgNotInRange with no link pending only
    // on the frame AdvanceHandshake opens the view. So the remark is spoken once, when the robot's
    // data opens in scene 262 while entries 9 or 10 do not hold the expected routes.
    if (MemorizerList() == deviceRobot && linkFailMessage == msgNotInRange &&
        currentScene == robotSeen &&
        (!Equal(memorizerTexts.dataNameList[9], "ROUTE 102") ||
         !Equal(memorizerTexts.dataNameList[10], "ROUTE 103")))
        SayLineId(corruptDataRemark);
}

void ReceiveFromDevice(int32_t device) {
    const char* item = DeviceRow(device, memorizerCursor);
    const int32_t found = FindLocalCode(item);
    // A code already stored is not copied. The view returns to the local list with the cursor on
    // the existing copy.
    if (found >= 0) {
        memorizerCursor = found;
        memorizerList = 0;
        memorizerMessage = msgCodeExists;
        return;
    }
    // Appends after the last stored code; the count is clamped as in LocalCount.
    const int32_t count = std::clamp(localCodeCount, fixedLocalCodes, localCodeSlots);
    if (count >= localCodeSlots) {
        memorizerMessage = msgNoFreeMemory;
        return;
    }
    CopyMemorizerText(memorizerTexts.localCodeList[count], item);
    localCodeCount = count + 1;
    memorizerMessage = msgReceived;
}

void SendToDevice(int32_t device) {
    const char* item =
        memorizerTexts.localCodeList[std::clamp(memorizerCursor, 0, localCodeSlots - 1)];
    switch (device) {
        case deviceSphere:
            memorizerMessage = msgLevel8;
            break;
        case deviceRobot:
            SendRoute(item);
            break;
        case deviceBiocontainer:
        case deviceContainer:
            // Both containers take only a valid key-code from IsValidMemorizerCode; route names
            // and other entries are refused.
            if (!IsValidMemorizerCode(item)) {
                memorizerMessage = msgKeyCodeExpected;
                break;
            }
            if (device == deviceBiocontainer) {
                // The new text becomes the code that TransmitToAir compares for the biocontainer
                // signal, or for the container when remoteCodeList[0] is written below.
                CopyMemorizerText(memorizerTexts.keyCodeField, item);
                memorizerMessage = msgKeyCodeChanged;
            } else {
                CopyMemorizerText(memorizerTexts.remoteCodeList[0], item);
                memorizerMessage = msgContainerCodeChanged;
            }
            // Leaves the sending list for the device's data view, where the changed code is shown.
            memorizerList = device;
            break;
    }
}

void TransmitToAir(const char* code) {
    constexpr int32_t airSounds[] = {memorizerAirSound1, memorizerAirSound2, memorizerAirSound3};
    // One of the three air sounds is picked at random; SIGNAL SENT shows whatever the code was.
    PlayMemorizerSound(airSounds[Random(3)]);
    memorizerMessage = msgSignalSent;
    // Each comparison below is checked on its own, so one code that equals several of these texts
    // triggers each of their effects.
    if (Equal(code, memorizerTexts.dataNameList[1]) && currentScene == hangar) {
        sequenceActive = 0;
        securitySphereAccel = securitySettled;
    }
    if (Equal(code, memorizerTexts.remoteCodeList[0])) {
        if (currentScene == hangar)
            MoveContainer(containerStep, containerFrame, containerOpen, false);
        if (currentScene == cargoBay)
            MoveContainer(containerLidDir, containerLidFrame, lidOpen, true);
    }
    // Only when the active character is 0 does the biocontainer's key-code act.
    if (Equal(code, memorizerTexts.keyCodeField) && *runtimeHooks.activeCharacter == 0)
        KeyCodeSignal();
}
