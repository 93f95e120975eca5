// SDL key codes to the game's virtual-key codes.
#include "platform/sdl/sdl_internal.h"

#ifdef QUIL_HAVE_SDL
#include <SDL.h>

#include "platform/window.h"

namespace {

struct KeyPair {
    SDL_Keycode sdl;
    uint32_t vk;
};

// Both Shift, Control and Alt keys and both Enter keys give one code each, so a code cannot tell
// which of the pair was pressed; some codes are given as bare numbers.
const KeyPair kKeys[] = {
    {SDLK_BACKSPACE, vkBack},    {SDLK_TAB, vkTab},         {SDLK_RETURN, vkReturn},
    {SDLK_KP_ENTER, vkReturn},   {SDLK_LSHIFT, vkShift},    {SDLK_RSHIFT, vkShift},
    {SDLK_LCTRL, vkControl},     {SDLK_RCTRL, vkControl},   {SDLK_LALT, vkMenu},
    {SDLK_RALT, vkMenu},         {SDLK_PAUSE, 0x13},        {SDLK_CAPSLOCK, 0x14},
    {SDLK_ESCAPE, vkEscape},     {SDLK_SPACE, vkSpace},     {SDLK_PAGEUP, vkPageUp},
    {SDLK_PAGEDOWN, vkPageDown}, {SDLK_END, vkEnd},         {SDLK_HOME, vkHome},
    {SDLK_LEFT, vkLeft},         {SDLK_UP, vkUp},           {SDLK_RIGHT, vkRight},
    {SDLK_DOWN, vkDown},         {SDLK_PRINTSCREEN, 0x2C},  {SDLK_INSERT, vkInsert},
    {SDLK_DELETE, vkDelete},     {SDLK_LGUI, vkLWin},       {SDLK_RGUI, 0x5C},
    {SDLK_KP_MULTIPLY, 0x6A},    {SDLK_KP_PLUS, vkAdd},     {SDLK_KP_MINUS, vkSubtract},
    {SDLK_KP_PERIOD, 0x6E},      {SDLK_KP_DIVIDE, 0x6F},    {SDLK_NUMLOCKCLEAR, 0x90},
    {SDLK_SCROLLLOCK, 0x91},     {SDLK_SEMICOLON, 0xBA},    {SDLK_EQUALS, 0xBB},
    {SDLK_COMMA, 0xBC},          {SDLK_MINUS, 0xBD},        {SDLK_PERIOD, 0xBE},
    {SDLK_SLASH, 0xBF},          {SDLK_BACKQUOTE, 0xC0},    {SDLK_LEFTBRACKET, 0xDB},
    {SDLK_BACKSLASH, 0xDC},      {SDLK_RIGHTBRACKET, 0xDD}, {SDLK_QUOTE, 0xDE},
};

}  // namespace

uint32_t PlatSdlVirtualKey(int32_t keycode) {
    // Letters give the upper-case character: SDLK_c gives 'C'.
    if (keycode >= SDLK_a && keycode <= SDLK_z)
        return static_cast<uint32_t>('A' + keycode - SDLK_a);
    // SDL's digit key codes are the digit characters themselves, which pass through unchanged.
    if (keycode >= SDLK_0 && keycode <= SDLK_9) return static_cast<uint32_t>(keycode);
    if (keycode >= SDLK_F1 && keycode <= SDLK_F12)
        return vkF1 + static_cast<uint32_t>(keycode - SDLK_F1);
    if (keycode >= SDLK_KP_1 && keycode <= SDLK_KP_9)
        return 0x61 + static_cast<uint32_t>(keycode - SDLK_KP_1);
    // SDL places keypad 0 after keypad 9, so it falls outside the range above.
    if (keycode == SDLK_KP_0) return 0x60;
    for (const KeyPair& k : kKeys)
        if (k.sdl == keycode) return k.vk;
    // 0 makes PostKey drop the key.
    return 0;
}

#endif
