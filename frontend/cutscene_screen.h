// Scene 5, the cutscene screen: every film of the game goes through it. Its enter case
// records where the request came from; CutsceneScreen waits a moment, starts
// cutsceneToPlay through the film player, gives the film's subtitle cues to the player
// while it runs and, once it has ended or was skipped, starts the next film of a chain or
// requests the film's follow-up. A film that cannot be opened shows an error box with
// RETRY, IGNORE and QUIT.
#pragma once
#include <cstdint>

#include "frontend/cutscene_screen_words.h"
#include "frontend/cutscene_tables.h"

// The next due cue of the playing film; none while no film with cues plays.
extern const CutsceneCue* cueCursor;

void EnterCutsceneScreen(int32_t scene);
// The scene script; while a film plays the main loop runs it once a film frame.
int32_t CutsceneScreen();

// The films seen in this run, for the settings file (sessionAvisMask).
int32_t SessionAvisMask();

// cueCursor back to none (tests).
void ResetCutsceneScreen();
