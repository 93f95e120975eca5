// The cutscene player: AVI films decoded frame by frame into an offscreen surface (lines
// doubled as the play mode says), their sound streamed into the music buffer while the
// sound service is off, and the display switched to the film's depth and back.
//
// The main loop's cutscene frame: on cutsceneFirstFrame StartCutscene(currentCutscene, -1,
// -1, 1); each frame (primary locked) set currentCutscene->screenPixels, run the scene
// script and UpdateSubtitles, clear screenPixels; then UpdateCutscene: 1 = copy
// currentCutscene->surface (width x surfaceHeight) to the screen at (0, 90); 0 with
// GetCutsceneFrame()
// == -1 = the end. After the end or a skip: currentCutscene = CloseCutscene(currentCutscene).
#pragma once
#include <cstddef>
#include <cstdint>

#include "engine/subtitle.h"
#include "platform/result.h"

struct PlatFilm;
struct PlatFilmDecoder;
struct PlatSurface;

struct Cutscene {
    PlatFilm* file;
    int32_t audioStream;  // stream number, -1 = none
    int32_t videoStream;  // stream number, -1 = none
    PlatFilmDecoder* frameDecoder;
    int32_t playing;
    int32_t reportEnd;  // the end of the video makes currentFrame -1
    PlatSurface* surface;
    PlatResult clearPending;     // result of the last black fill; refilled until it succeeds
    int32_t rowBytes;            // width x bytes per pixel
    int32_t screenPitch;         // bytes a row of the primary surface (for subtitles)
    int32_t startTime, endTime;  // ms, -1 until known
    int32_t lastTime;            // film time of the last frame choice
    int32_t fromTime;
    uint32_t startTick;      // host tick count at the start: the sound's refills
    uint32_t filmStartTick;  // GameTickCount at the start: the pictures (demo time in a demo)
    int32_t currentFrame;    // 0 before the first, -1 after a reported end
    int32_t audioLength;     // samples at 22050 Hz
    int32_t nextSample;
    uint32_t nextRefill;
    int32_t decoded;  // the last update decoded a frame: the next may refill the audio
    int32_t width, surfaceHeight, videoHeight;
    int32_t playMode;
    int32_t speed;  // thousandths of real time; <= 0: one frame an update
    // Subtitles.
    SubtitleLine subtitles[maxSubtitleLines];
    int32_t subtitleCount;
    uint32_t subtitleTick;  // GameTickCount of the last UpdateSubtitles
    uint8_t* screenPixels;  // the locked primary surface's pixels while the main loop sets it
};

// Main-loop state of films.
extern Cutscene* currentCutscene;
extern int32_t cutsceneState;       // 0 none; n playing film n; n + 1000 over, handed back
extern int32_t cutsceneFirstFrame;  // the next cutscene frame starts the film
constexpr int cutscenePathSize = 260;
extern char cutscenePath[cutscenePathSize];

// Services of higher layers and of the start-up; null members take the defaults.
struct CutsceneHooks {
    int32_t (*noDiscMode)();  // default: on (the start-up always sets it)
    // The folder of a film outside no-disc mode; default: "" (the current folder).
    void (*getCutscenePathPrefix)(int32_t number, char* out, size_t size);
    void (*setSequenceActive)(int32_t on);                          // default: nothing
    PlatResult (*setDisplayMode)(int width, int height, int bits);  // default: the platform's
};
extern CutsceneHooks cutsceneHooks;

// 1 started (cutsceneState := number), 0 not.
int32_t BeginCutscene(const char* name, int32_t number);
Cutscene* OpenCutscene(const char* path, int32_t playMode, int32_t speed);
void StartCutscene(Cutscene* c, int32_t fromTime, int32_t toTime, int32_t reportEnd);
// 1 when a new frame is in the surface, else 0.
int32_t UpdateCutscene(Cutscene* c);
// Releases everything and restores the game's display; returns none.
Cutscene* CloseCutscene(Cutscene* c);
// currentCutscene's frame: 0 without one, -1 after the end.
int32_t GetCutsceneFrame();

// The film's depth by aviColors, falling back to lower ones; 16 bits failing is fatal.
int32_t SetCutsceneDisplayMode();
int32_t RestoreGameDisplayMode();
