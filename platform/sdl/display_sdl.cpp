// The SDL window's picture: the primary surface scaled into the window with
// its aspect ratio kept.
#include <algorithm>

#include "platform/display.h"
#include "platform/sdl/sdl_internal.h"

void PlatSdlPictureRect(int32_t windowW, int32_t windowH, int32_t* x, int32_t* y, int32_t* w,
                        int32_t* h) {
    windowW = std::max(windowW, 1);
    windowH = std::max(windowH, 1);
    // Fit the width unless the height is the tighter side (integers, no rounding drift).
    if (int64_t{windowW} * PLAT_SCREEN_HEIGHT <= int64_t{windowH} * PLAT_SCREEN_WIDTH) {
        *w = windowW;
        *h = static_cast<int32_t>(int64_t{windowW} * PLAT_SCREEN_HEIGHT / PLAT_SCREEN_WIDTH);
    } else {
        *h = windowH;
        *w = static_cast<int32_t>(int64_t{windowH} * PLAT_SCREEN_WIDTH / PLAT_SCREEN_HEIGHT);
    }
    *w = std::max(*w, 1);
    *h = std::max(*h, 1);
    *x = (windowW - *w) / 2;
    *y = (windowH - *h) / 2;
}

void PlatSdlMapMouse(int32_t windowW, int32_t windowH, int32_t windowX, int32_t windowY,
                     int32_t* gameX, int32_t* gameY) {
    int32_t x, y, w, h;
    PlatSdlPictureRect(windowW, windowH, &x, &y, &w, &h);
    int64_t gx = int64_t{windowX - x} * PLAT_SCREEN_WIDTH / w;
    int64_t gy = int64_t{windowY - y} * PLAT_SCREEN_HEIGHT / h;
    *gameX = static_cast<int32_t>(std::clamp<int64_t>(gx, 0, PLAT_SCREEN_WIDTH - 1));
    *gameY = static_cast<int32_t>(std::clamp<int64_t>(gy, 0, PLAT_SCREEN_HEIGHT - 1));
}

#ifdef QUIL_HAVE_SDL
#include <SDL.h>

#include <cstdlib>
#include <cstring>

SDL_Window* platSdlWindow = nullptr;

namespace {

SDL_Renderer* renderer = nullptr;
SDL_Texture* texture = nullptr;
uint32_t textureFormat = 0;
bool shown = false;
uint64_t refreshTicks = 0;  // one refresh of the display, in performance-counter ticks
uint64_t lastPresent = 0;

// One refresh of the window's display (60 Hz when the display does not say).
uint64_t RefreshTicks() {
    SDL_DisplayMode mode{};
    int hz = 60;
    if (SDL_GetWindowDisplayMode(platSdlWindow, &mode) == 0 && mode.refresh_rate > 0)
        hz = mode.refresh_rate;
    return SDL_GetPerformanceFrequency() / static_cast<uint64_t>(hz);
}

// The game's timing runs on its clock, so nothing is gained by presenting faster than the
// display shows. Presents wait for the display's refresh (vsync); where that does not block
// (no vsync, a virtual display) a present comes at most once a refresh, the rest of the time
// slept.
void PaceToRefresh() {
    const uint64_t now = SDL_GetPerformanceCounter();
    const uint64_t slack = SDL_GetPerformanceFrequency() / 1000;  // vsync's own jitter
    if (lastPresent != 0 && now - lastPresent + slack < refreshTicks) {
        const uint64_t rest = refreshTicks - slack - (now - lastPresent);
        SDL_Delay(static_cast<uint32_t>(rest * 1000 / SDL_GetPerformanceFrequency()));
    }
    lastPresent = SDL_GetPerformanceCounter();
}

}  // namespace

bool PlatSdlOpenWindow() {
    const char* full = std::getenv("QUIL_FULLSCREEN");
    uint32_t flags = SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (full && std::strcmp(full, "1") == 0) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    platSdlWindow = SDL_CreateWindow("The Quil", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                     PLAT_SCREEN_WIDTH, PLAT_SCREEN_HEIGHT, flags);
    if (!platSdlWindow) return false;
    renderer = SDL_CreateRenderer(platSdlWindow, -1, SDL_RENDERER_PRESENTVSYNC);
    if (!renderer) renderer = SDL_CreateRenderer(platSdlWindow, -1, 0);
    if (!renderer) renderer = SDL_CreateRenderer(platSdlWindow, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
        PlatSdlCloseWindow();
        return false;
    }
    SDL_ShowCursor(SDL_DISABLE);  // the game draws its own pointer
    shown = false;
    refreshTicks = RefreshTicks();
    lastPresent = 0;
    return true;
}

void PlatSdlCloseWindow() {
    if (texture) SDL_DestroyTexture(texture);
    if (renderer) SDL_DestroyRenderer(renderer);
    if (platSdlWindow) SDL_DestroyWindow(platSdlWindow);
    texture = nullptr;
    renderer = nullptr;
    platSdlWindow = nullptr;
    textureFormat = 0;
    shown = false;
}

void PlatSdlPresent(const PlatSurface* primary) {
    if (!renderer || !primary || !primary->pixels) return;
    const PlatPixelFormat& f = primary->format;
    uint32_t format =
        SDL_MasksToPixelFormatEnum(f.bitsPerPixel, f.redMask, f.greenMask, f.blueMask, f.alphaMask);
    if (format == SDL_PIXELFORMAT_UNKNOWN) return;
    if (!texture || format != textureFormat) {
        if (texture) SDL_DestroyTexture(texture);
        texture = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_STREAMING, primary->width,
                                    primary->height);
        textureFormat = texture ? format : 0;
        if (!texture) return;
    }
    SDL_UpdateTexture(texture, nullptr, primary->pixels, primary->pitch);
    if (!shown) {
        SDL_ShowWindow(platSdlWindow);
        SDL_RaiseWindow(platSdlWindow);
        shown = true;
    }
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(renderer, &outW, &outH);
    SDL_Rect dest;
    PlatSdlPictureRect(outW, outH, &dest.x, &dest.y, &dest.w, &dest.h);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, texture, nullptr, &dest);
    SDL_RenderPresent(renderer);
    PaceToRefresh();
}

void PlatSdlRaiseWindow() {
    if (!platSdlWindow) return;
    SDL_RestoreWindow(platSdlWindow);
    SDL_RaiseWindow(platSdlWindow);
}

#else

void PlatSdlRaiseWindow() {}

#endif
