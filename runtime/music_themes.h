// Music themes: scenes ask for a theme, never for a piece. Once a frame the
// selector turns the theme into pieces one at a time: it queues the next piece
// (queuedMusic) when the sound service has taken the last one, and moves on to
// a related theme once the theme has had its share of pieces.
#pragma once
#include <cstdint>

#include "runtime/music_themes_words.h"

// Music state the engine does not keep (not story words: 0 at start, never saved).
extern int32_t musicTheme;         // theme requested now; 0 no music
extern int32_t lastMusicTheme;     // theme the selector saw in the previous frame
extern int32_t themePieceIndex;    // last piece chosen inside its theme; 0 after a change
extern int32_t themePiecesPlayed;  // pieces queued since the theme last changed

constexpr int32_t themeListSize = 18;
extern const int32_t themeList[themeListSize];
extern const uint16_t themeLengthTable[themeListSize];  // low byte most pieces, next fewest
extern const int32_t themeGroup1[5];
extern const int32_t themeGroup2[5];
extern const int32_t themeGroup3[3];

// The one call by which scenes, scripts and screens request music. 3991-3993 ask
// for a random member of group 1-3; below 1 stops the music (savedMusicTheme
// stays); requesting the theme already playing changes nothing.
void SetMusicTheme(int32_t theme);
// A related theme: for theme 0 or below the one after -theme in themeList; a
// group member gives another of its group; a few themes lead into a group.
int32_t PickThemeFromGroup(int32_t theme);
// Pieces a theme may queue beyond its first before it is re-chosen.
int32_t PickThemeLength(int32_t theme);
// The selector's step of the game tick.
void SelectMusicPiece();

// The N key: the next selector step moves on to a related theme (1001), or with
// Shift to the theme after this one in themeList (1002).
void NewMusicTheme(int32_t withShift);

// Every music word back to its value at program start (tests).
void ResetMusicThemes();
// A demo's start, recorded and played alike: the words the game does not save as the menu
// leaves them at program start (the medley asked for, nothing queued), whatever played before.
void RestartMusicThemes();
