// The speakers' text colour tables: 16 colours each, 5-6-5, darkest first.
#pragma once

#include "engine/font_text.h"

extern TextColourTable playerSpeechRamp;    // the player (WALKER's voice)
extern TextColourTable redSpeechRamp;       // colonyActor1; the partner at place 1
extern TextColourTable tealSpeechRamp;      // shipActor2, SLASH; the partner at place 2
extern TextColourTable limeSpeechRamp;      // GAMBLER; the partner at place 3
extern TextColourTable yellowSpeechRamp;    // the off-screen voice, JEFFREY MORGAN
extern TextColourTable crimsonSpeechRamp;   // shipActor1, MIKE SHIFFER
extern TextColourTable amberSpeechRamp;     // MARSHALL
extern TextColourTable lavenderSpeechRamp;  // SEBASTIAN
extern TextColourTable orangeSpeechRamp;    // JESSICA
extern TextColourTable skySpeechRamp;       // JAKE
extern TextColourTable violetSpeechRamp;    // RITA
extern TextColourTable goldSpeechRamp;      // WEBBER
extern TextColourTable cyanSpeechRamp;      // HACKER
extern TextColourTable greenSpeechRamp;     // ROSA
extern TextColourTable purpleSpeechRamp;    // PREACHER

// Registers the fifteen tables for the 5-5-5 conversion.
void RegisterSpeechColourTables();

// The tables as stored (tests).
void ResetSpeechColourTables();
