// The memorizer's close-up: its screen of codes or a linked device's data, its keys, and
// the comm.link to the four remote devices with the signals it transmits to the air.
#pragma once
#include <cstdint>

#include "items/memorizer_words.h"

// The message a failing link shows this frame: 1 COMM.LINK ERROR, 3 NOT IN VISIBLE RANGE.
extern int32_t linkFailMessage;

// Messages (memorizerMessage) and hints (memorizerHint) the code sets.
enum : int32_t {
    msgLinkError = 1,
    msgLinkAborted = 2,
    msgNotInRange = 3,
    msgAccessDenied = 4,
    msgTooFar = 5,
    msgLinkRejected = 6,
    msgLevel8 = 11,
    msgDataRejected = 12,
    msgKeyCodeExpected = 15,
    msgCrcOk = 22,
    msgKeyCodeChanged = 23,
    msgContainerCodeChanged = 24,
    msgNothingFound = 31,
    msgCodeExists = 32,
    msgNoFreeMemory = 33,
    msgReceived = 34,
    msgGenerated = 35,
    msgScrambled = 36,
    msgUnscrambled = 37,
    msgSignalSent = 39,
    msgAutoSearchOff = 41,
    msgAutoSearchOn = 42,
    msgGreeting = 51,
    msgWaiting = 52,
    msgRequestIndex = 53,
    msgReadingIndex = 54,
    hintPleaseWait = 50,
};

// The close-up's keys: the zones of its button map (keyBody is the case around them).
enum : int32_t {
    keyGenerate = 1,
    keyAutoSearch,
    keyUnscramble,
    keyScramble,
    keyReceive,
    keySend,
    keyDown,
    keyUp,
    keyScreen,
    keyExit,
    keyBody,
};

// Devices: memorizerList 1-4 shows one's data, 11-14 the local list for sending to it.
enum : int32_t { deviceSphere = 1, deviceRobot, deviceBiocontainer, deviceContainer };

// The hero's remarks: three random codes are enough; the robot's data is damaged.
constexpr int32_t enoughCodesRemark = 0x12FF01;
constexpr int32_t corruptDataRemark = 0x12FF02;

// memorizerList as the screen uses it: anything but 0, 1-4 and 11-14 counts as 0.
int32_t MemorizerList();
// The memorizer's sounds: echoes in the vent maze (scenes 201-299).
void PlayMemorizerSound(int32_t sound, int32_t volume = 0);
// The text of the row of a device's data (1-4) at the cursor.
const char* DeviceRow(int32_t device, int32_t row);

// Part of the keys and the frame, in memorizer_link.cpp.
void StartLink(int32_t device);
void AdvanceHandshake();  // the message step of the greeting exchange
void CheckLink();         // after the keys
void ReceiveFromDevice(int32_t device);
void SendToDevice(int32_t device);
void TransmitToAir(const char* code);
