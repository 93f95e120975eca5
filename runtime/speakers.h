// Speakers: every character who can speak in a conversation or a scripted scene
// shows a text as its subtitle, one frame per call, over its head in its own
// colours, at a fixed place in some scenes, or at the cursor when its figure is
// absent, and records its speaker code in lineSpeaker and subtitleSpeaker. The
// dialogue-line routines wrap each speaker in the step protocol.
//
// Speaker codes: 0 the player, 1 colonyActor1, 2-14 the colony characters, 21
// the partner or shipActor1, 22 the off-screen voice or shipActor2, 101 a
// subtitle without a speaker routine.
#pragma once
#include <cstdint>

constexpr int32_t speechFont = 200;

extern int32_t partnerPlace;  // 0, or the partner's fixed subtitle place 1-3
extern int32_t inDialogLine;  // set by PlayerDialogLine around its SpeakAsPlayer

void SpeakAsPlayer(const char* text);
void SpeakAsPartner(const char* text);
void SpeakOffScreen(const char* text);
void SpeakAsColonyActor1(const char* text);
void SpeakAsShipActor1(const char* text);
void SpeakAsShipActor2(const char* text);
// The colony characters, each from its own position words (read whether or not
// it is in the scene), at fixed places in some scenes. The number is not the
// speaker code: 01 MARSHALL 11, 02 SEBASTIAN 8, 03 JESSICA 10 (over the
// follower while it is in the scene), 04 JEFFREY MORGAN 7, 05 JAKE 2, 06 RITA
// 3, 07 WEBBER 4, 08 HACKER 5, 09 ROSA 6, 10 PREACHER 9, 11 MIKE SHIFFER 12, 12
// GAMBLER 14, 13 SLASH 13.
void SpeakAsColonyCharacter01(const char* text);
void SpeakAsColonyCharacter02(const char* text);
void SpeakAsColonyCharacter03(const char* text);
void SpeakAsColonyCharacter04(const char* text);
void SpeakAsColonyCharacter05(const char* text);
void SpeakAsColonyCharacter06(const char* text);
void SpeakAsColonyCharacter07(const char* text);
void SpeakAsColonyCharacter08(const char* text);
void SpeakAsColonyCharacter09(const char* text);
void SpeakAsColonyCharacter10(const char* text);
void SpeakAsColonyCharacter11(const char* text);
void SpeakAsColonyCharacter12(const char* text);
void SpeakAsColonyCharacter13(const char* text);

// The step protocol around each speaker (1 when the line starts, 2 while it
// runs, else 0).
int32_t DialogLinePartner(const char* text);
int32_t DialogLineOffScreen(const char* text);
int32_t DialogLineColonyActor1(const char* text);
int32_t DialogLineShipActor1(const char* text);
int32_t DialogLineShipActor2(const char* text);
int32_t DialogLineColonyCharacter01(const char* text);
int32_t DialogLineColonyCharacter02(const char* text);
int32_t DialogLineColonyCharacter03(const char* text);
int32_t DialogLineColonyCharacter04(const char* text);
int32_t DialogLineColonyCharacter05(const char* text);
int32_t DialogLineColonyCharacter06(const char* text);
int32_t DialogLineColonyCharacter07(const char* text);
int32_t DialogLineColonyCharacter08(const char* text);
int32_t DialogLineColonyCharacter09(const char* text);
int32_t DialogLineColonyCharacter10(const char* text);
int32_t DialogLineColonyCharacter11(const char* text);
int32_t DialogLineColonyCharacter12(const char* text);
int32_t DialogLineColonyCharacter13(const char* text);
// Centred on column 120, bottom at row 322, in steelTextRamp; code 101.
int32_t DialogLineFixed(const char* text);
