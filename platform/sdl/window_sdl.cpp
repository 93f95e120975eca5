// The SDL backend: the window, its events as the game's messages, and message
// boxes. The game's 640x480 picture is scaled into a resizable window (or the
// whole screen with QUIL_FULLSCREEN=1).
#include "platform/backend.h"
#include "platform/sdl/sdl_internal.h"

#ifdef QUIL_HAVE_SDL
#include <SDL.h>

#include <cstdlib>
#include <cstring>

#include "platform/display.h"
#include "platform/msgbox.h"
#include "platform/sound_mixer.h"
#include "platform/window.h"

// Null before the window opens and after it closes; MousePosition and MessageBox both check for or
// accept that.
extern SDL_Window* platSdlWindow;

namespace {

// Set by Init or by the display probe, whichever starts video first, so the subsystem is not
// started twice; Shutdown clears it.
bool videoStarted = false;

// In a 1280x960 window an event at (640, 480) becomes game pixel (320, 240), packed as 320 | 240
// << 16. Without a window the game's own size is assumed.
uint32_t MousePosition(int32_t x, int32_t y) {
    int32_t w = PLAT_SCREEN_WIDTH, h = PLAT_SCREEN_HEIGHT;
    if (platSdlWindow) SDL_GetWindowSize(platSdlWindow, &w, &h);
    int32_t gx, gy;
    PlatSdlMapMouse(w, h, x, y, &gx, &gy);
    return static_cast<uint32_t>(gx) | (static_cast<uint32_t>(gy) << 16);
}

// Latin-1 characters of a UTF-8 text, each as a character message.
void PostText(const char* text) {
    const auto* p = reinterpret_cast<const unsigned char*>(text);
    while (*p) {
        uint32_t c = *p++;
        if (c >= 0x80) {
            // The lead byte tells how many continuation bytes follow. For "é" (C3 A9), 0xC3 masked
            // with 0x1F leaves 3, and (3 << 6) | 0x29 gives 0xE9.
            int more = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : 1;
            c &= 0x3F >> more;
            // Stops at a byte that is not a continuation and leaves it to start the next
            // character.
            for (int i = 0; i < more && (*p & 0xC0) == 0x80; ++i) c = (c << 6) | (*p++ & 0x3F);
        }
        // Characters above 0xFF, such as 0x20AC, and control characters are dropped.
        if (c >= 0x20 && c < 0x100) PlatPostMessage(msgChar, c, 0);
    }
}

void PostKey(const SDL_KeyboardEvent& k, bool down) {
    uint32_t vk = PlatSdlVirtualKey(k.keysym.sym);
    if (vk == 0) return;
    // A key counts as a system key while Alt is held, or when it is Alt itself.
    bool sys = (k.keysym.mod & KMOD_ALT) != 0 || vk == vkMenu;
    uint32_t message = down ? (sys ? msgSysKeyDown : msgKeyDown) : (sys ? msgSysKeyUp : msgKeyUp);
    // The scancode's low byte goes in bits 16 to 23; bit 0 is always set, and a release sets bits
    // 30 and 31 as well.
    uint32_t lparam = (static_cast<uint32_t>(k.keysym.scancode) & 0xFF) << 16;
    if (!down)
        lparam |= 0xC0000001u;
    else
        lparam |= 1;
    PlatPostMessage(message, vk, lparam);
    // Keys whose character the text input does not report.
    if (down && !sys && (vk == vkBack || vk == vkTab || vk == vkReturn || vk == vkEscape))
        PlatPostMessage(msgChar, vk, lparam);
}

void PostWindowEvent(const SDL_WindowEvent& w) {
    switch (w.event) {
        case SDL_WINDOWEVENT_CLOSE:
            PlatPostMessage(msgClose, 0, 0);
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            // The window is restored before the game hears that it is active again.
            PlatShowWindow();
            PlatPostMessage(msgActivateApp, 1, 0);
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            PlatPostMessage(msgActivateApp, 0, 0);
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            PlatMinimizeWindow();
            break;
        case SDL_WINDOWEVENT_RESTORED:
            PlatShowWindow();
            break;
        case SDL_WINDOWEVENT_EXPOSED:
            break;
        default:
            break;
    }
}

void PostEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT:
            // Quitting SDL and closing the window both reach the game as the same close message.
            PlatPostMessage(msgClose, 0, 0);
            break;
        case SDL_WINDOWEVENT:
            PostWindowEvent(e.window);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            PostKey(e.key, e.type == SDL_KEYDOWN);
            break;
        case SDL_TEXTINPUT:
            PostText(e.text.text);
            break;
        case SDL_MOUSEMOTION:
            PlatPostMessage(msgMouseMove, 0, MousePosition(e.motion.x, e.motion.y));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            bool down = e.type == SDL_MOUSEBUTTONDOWN;
            uint32_t where = MousePosition(e.button.x, e.button.y);
            // wparam is 1 for a left press and 2 for a right press, 0 on release; the middle and
            // any other buttons are dropped.
            if (e.button.button == SDL_BUTTON_LEFT)
                PlatPostMessage(down ? msgLButtonDown : msgLButtonUp, down ? 1 : 0, where);
            else if (e.button.button == SDL_BUTTON_RIGHT)
                PlatPostMessage(down ? msgRButtonDown : msgRButtonUp, down ? 2 : 0, where);
            break;
        }
        default:
            break;
    }
}

// The platform turns SIGINT and SIGTERM into the window's close itself.
void KeepSignals() {
    // SDL reads the hint when it starts, so it is set before either Init or DisplayAnswers may
    // start video first.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
}

// Text input is started so typed characters arrive as SDL_TEXTINPUT for PostText. When the window
// fails, video stays started for Shutdown to end.
bool Init() {
    KeepSignals();
    if (!videoStarted && SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return false;
    videoStarted = true;
    if (!PlatSdlOpenWindow()) return false;
    SDL_StartTextInput();
    return true;
}

// Audio is closed first, then the window; SDL is ended only when video was started.
void Shutdown() {
    PlatSdlCloseAudio();
    PlatSdlCloseWindow();
    if (videoStarted) SDL_Quit();
    videoStarted = false;
}

void PumpEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) PostEvent(e);
}

void WaitEvents() {
    // Waits at most 100 ms; the null event leaves the waiting event queued for PumpEvents.
    SDL_WaitEventTimeout(nullptr, 100);
}

// Returns the chosen button's id, or 0 when the box cannot be shown or is closed without a button.
int MessageBox(const char* caption, const char* text, uint32_t style) {
    // Three at most, the Yes/No/Cancel case.
    SDL_MessageBoxButtonData buttons[3];
    int count = 0;
    auto add = [&](int id, const char* label, uint32_t flags) {
        buttons[count++] = SDL_MessageBoxButtonData{flags, id, label};
    };
    switch (style & mbButtonMask) {
        case mbOkCancel:
            add(idOk, "OK", SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT);
            add(idCancel, "Cancel", SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT);
            break;
        case mbYesNoCancel:
            add(idYes, "Yes", SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT);
            add(idNo, "No", 0);
            add(idCancel, "Cancel", SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT);
            break;
        case mbYesNo:
            add(idYes, "Yes", SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT);
            add(idNo, "No", SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT);
            break;
        default:
            add(idOk, "OK",
                SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT);
            break;
    }
    uint32_t icon = style & 0xF0;
    // Any other icon bits give an information box.
    uint32_t flags = icon == mbIconError         ? SDL_MESSAGEBOX_ERROR
                     : icon == mbIconExclamation ? SDL_MESSAGEBOX_WARNING
                                                 : SDL_MESSAGEBOX_INFORMATION;
    SDL_MessageBoxData box{flags, platSdlWindow, caption, text, count, buttons, nullptr};
    int answer = 0;
    if (SDL_ShowMessageBox(&box, &answer) != 0 || answer <= 0) return 0;
    return answer;
}

// Filled by position, so the order must follow the fields of PlatBackendHooks.
const PlatBackendHooks sdlHooks = {
    "sdl",          Init,       Shutdown,         PumpEvents,        WaitEvents,
    PlatSdlPresent, MessageBox, PlatSdlOpenAudio, PlatSdlCloseAudio,
};

}  // namespace

namespace {

// True only for a variable that is set and not empty.
bool Set(const char* name) {
    const char* v = std::getenv(name);
    return v != nullptr && *v != 0;
}

// An X or Wayland display named in the environment (or a video driver the user chose) that
// SDL can open; SDL's own offscreen and dummy fall-backs do not count. Without a display
// named, SDL is not started at all, so none of its messages appear.
bool DisplayAnswers() {
    bool chosen = Set("SDL_VIDEODRIVER");
    if (!chosen && !Set("DISPLAY") && !Set("WAYLAND_DISPLAY")) return false;
    KeepSignals();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return false;
    const char* driver = SDL_GetCurrentVideoDriver();
    // An offscreen or dummy driver that SDL fell back to on its own means no real display, so
    // video is shut again; one the user named in SDL_VIDEODRIVER is kept.
    if (!chosen && driver != nullptr &&
        (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0)) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return false;
    }
    return true;
}

}  // namespace

const PlatBackendHooks* PlatSdlBackend() {
    // Without QUIL_BACKEND the SDL backend is taken only when a display answers.
    if (!Set("QUIL_BACKEND") && !videoStarted) {
        if (!DisplayAnswers()) return nullptr;
        videoStarted = true;
    }
    return &sdlHooks;
}

#else

// Built without SDL there is never an SDL backend.
const PlatBackendHooks* PlatSdlBackend() {
    return nullptr;
}

#endif
