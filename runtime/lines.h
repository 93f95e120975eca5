// Lines and text boxes: the current line, the routines that start a line (with
// or without a click, with or without the default reply), the placement of a
// spoken line over the speaker, the text box with its styles, anchor and
// reading time, the help box and the rotation of repeated remarks.
//
// A line key names line n of a scene as (scene << 22) + n; system lines are
// keys of group 0; 0 is no line. The scene script draws the current line's text
// with ShowTextBox (lineX, lineY, text) in every frame in which currentLine is
// its key; the game tick hurries, cuts and ends lines.
#pragma once
#include <cstdint>

#include "runtime/lines_words.h"

using LineKey = int32_t;

constexpr int32_t lineCursorOffsetY = 12;  // a line at the cursor: box top 12 pixels below it

extern int32_t lineJustStarted;  // 1 from a line's start until the next ShowTextBox
extern int32_t noUseCountdown;   // frames before the default reply to a failed use (0 none)
// One-shot requests, reset by the call that takes them: the placement of the next
// line started (0 automatic, 1 over the player, 99 top centre, else at the
// cursor) and the style of the next text box (0, 1 or 2).
extern int32_t speechPlacement;
extern int32_t textBoxStyle;

// Key of line n of a scene; line 0 is no line, so saying it only ends the line
// shown.
LineKey SceneLineKey(int32_t scene, int32_t n);

// Lines of the scene named by nextScene, so that a line said in the frame that
// requests a scene change belongs to the new scene. Both cancel the default reply.
void SayLine(int32_t n);
void SayLineId(LineKey key);
// While the default reply counts down these say nothing and let it answer in
// this frame (noUseCountdown := 1).
void SayLineOrDefaultReply(int32_t n);
void SayLineIdOrDefaultReply(LineKey key);
// Line n of currentScene anchored at the cursor, or at x and y where they are 0
// or more; no placement over the speaker. Gated by the default reply.
void SayLineAt(int32_t n, int32_t x, int32_t y);
// On a left click with the pointer cursor (cursorShape 0) the click is consumed
// and the line said; 1 when the click was taken. SayLineOnClick lets a running
// default reply answer instead (and still takes the click).
int32_t SayLineOnClick(int32_t n);
int32_t SayLineIdOnClick(LineKey key);
int32_t SayLineOnClickDirect(int32_t n);
// On a left click while the player is not busy: the click is consumed and the
// player walks to (x, y); the line is said when the walk started and nothing
// is held. 1 when said; with a running default reply 1 at once, no walk.
int32_t WalkAndSayOnClick(int32_t n, int32_t x, int32_t y, int32_t facing);
// On a left click while the player is not busy: the click is consumed and
// WalkPlayerTo's result returned; 0 without a click.
int32_t WalkPlayerOnClick(int32_t x, int32_t y, int32_t facing);

// lineX/lineY for the line just started, by speechPlacement (then reset to 0).
void PlaceSpeechOverSpeaker();

// Draws the text box for this frame ('|' separates lines) at the anchor: x of
// 10000 + c centres it on column c, y of 20000 + r puts its bottom on row r, y
// of 10000 + r centres it on row r; else (x, y) is its top-left corner. At most
// 600 x 440, moved 20 pixels inside an edge it would cross. The first draw of a
// new current line sets its reading time. lineJustStarted and textBoxStyle are
// 0 afterwards, whatever was drawn.
void ShowTextBox(int32_t x, int32_t y, const char* text);

// The help box, centred on the screen when helpPage changed; 1 when leftClick is
// set.
int32_t ShowHelpBox(const char* text);

// Index of the next of `count` variants of a remark: 0, 1, ..., count - 1 in
// order, then at random (two variants alternate). Advances the counter.
int32_t NextLineIndex(int32_t& counter, int32_t count);

// The plain globals back to their values at start (tests).
void ResetLines();
