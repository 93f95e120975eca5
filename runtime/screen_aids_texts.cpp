// The texts of the system lines and of the help pages.
#include <cstddef>

#include "runtime/global_keys.h"
#include "runtime/screen_aids.h"

namespace {

// One entry of the system-line table: the key a caller asks for and the constant text returned for
// it.
struct SystemLine {
    int32_t key;
    const char* text;
};

// SystemLineText searches this table front to back. Each key appears once, so the first match is
// the only one and the order of entries does not change any result. The grouping comments follow
// the key ranges (0x1002.., 0x1003.., 0x1004../0x1005..), not any rule the lookup needs.
constexpr SystemLine systemLines[] = {
    // Default replies to a failed use.
    {0x100201, "No use."},
    {0x100202, "That doesn't work."},
    {0x100203, "I am not sure what to do."},
    {0x100204, "No good."},
    {0x100205, "I don't think so."},
    {0x100206, "That won't work."},
    {0x100207, "I can't do that."},
    {0x100211,
     "Losing this security necklace|would be a good idea.|Throwing it to keep the guards busy|"
     "would be a better one."},
    {0x100212, "Think twice. Nothing rash."},
    {0x100213, "Shooting my way out is not wise.|Least of all with an empty gun."},
    // Remarks of the inventory and the cutscene screen.
    {0x100214, "The biocontainer is inside me now.|It feels cold, and it moves."},
    {0x100215, "It didn't take. My body won't have it."},
    {0x100216, "Good. It's out of me again."},
    {0x100217, "Ok. Implants replaced."},
    {0x100218, "Ok. The implant is in place."},
    {0x100219, "Not now."},
    {0x10021A, "No point."},
    {0x10021B, "I can't. The container is inside me."},
    // Save, load and demo messages.
    {0x100302, "Game saved"},
    {0x100303, "Invalid slot number. Enter a number between 1 and 9999 (F1=Help)."},
    {0x100304, "Save temporarily disabled!|(SHIFT-ESC quits)"},
    {0x100306, "Game loading ..."},
    {0x100308, "GAME SLOT ALREADY EXISTS!|To overwrite hold SHIFT|while quick-saving game"},
    {0x100309,
     "DIALOGUE MODE|Move the mouse over one of the white choices|at the bottom left: it turns "
     "yellow.|Click it to say it."},
    {0x10030A, "Enter a slot number between 0 and 9999 (F1=Help)."},
    {0x10030B, "Sorry, save is disabled in this demo!|Please press L to load from demo slot."},
    {0x10030C,
     "Sorry, the current demo part is over.|Please press L and load another|demo part to "
     "preview it."},
    // Remarks of the colony.
    {0x100401, "The church bell.|I had better not be late for the mass."},
    {0x100402, "The mass is over. The crowd drifts apart."},
    {0x100411, "I need that."},
    {0x100412, "Later."},
    {0x100501,
     "* DONE - opens locker (if correct combination)|* RANDOM - randomize combination (double "
     "click)|* LEFT CLICK - moves selected tile (if possible)|* RIGHT CLICK - rotates selected "
     "tile clockwise"},
    {0x100502, "A card is already inside."},
    {0x100503, "Too obvious. Not like that."},
    {0x100504, "Time to set a trap for the marshall."},
    {0x110001, "NO STATUS LINE - NO INTERACTIVE ZONE"},
};

// Page 1. Its title sends the reader on with F1, as page 2's does, while page 3's title says F1
// closes it, so the titles state the order 1, 2, 3.
constexpr const char* hotKeysPage =
    "HOT KEYS HELP - PRESS F1 FOR MORE!|"
    "L / S - load / save screen|"
    "TAB - status line and inventory icon on/off|"
    "F8 - comment (beta testing)|"
    "F9 - statistics|"
    "upper left / right corner - quick load / save|"
    "drag'n'drop the inventory and the close-ups|"
    "right button - close everything, drop the held object|"
    "right button on an object - its description|"
    "ESC - exit the game|"
    "SPACE - inventory|"
    "grey + / - - music volume";

// Page 2: how to quick-save through the upper right corner, including the SHIFT overwrite that the
// "GAME SLOT ALREADY EXISTS" system line refers to.
constexpr const char* quickSavePage =
    "QUICK SAVE GAME - PRESS F1 FOR MORE!|"
    "Move the mouse to the upper right corner|"
    "(the right button there opens the save screen).|"
    "Type a slot number or keep the one shown,|"
    "then click or press ENTER.|"
    "Hold SHIFT to overwrite a used slot.|"
    "Numeric + turns the slot autoincrement on and off.|"
    "Slots 1-4: temporary, used in turn.|"
    "Slots 5-9999: normal.";

// Page 3: the quick-load counterpart of page 2, with the extra slot 0 and the rule for an empty
// slot.
constexpr const char* quickLoadPage =
    "QUICK LOAD GAME - PRESS F1 FOR CLOSE|"
    "Move the mouse to the upper left corner|"
    "(the right button there opens the load screen).|"
    "Type a slot number or keep the one shown,|"
    "then click or press ENTER.|"
    "Slot 0: the current, last saved game.|"
    "Slots 1-4: temporary.|"
    "Slots 5-9999: normal.|"
    "A slot without a game starts a new one.";

// Page 91 stands apart from pages 1-3: it describes holding an object rather than a key or corner.
constexpr const char* heldObjectPage =
    "You hold an object, ready to use.|The right button drops it back into the inventory.";

}  // namespace

// The two prompt keys are answered before the table is searched. Their texts come from buffers
// declared with the story words, so they can change while the game runs, unlike the constant table
// texts. Any key matched by neither yields nullptr; for example 0x100305 falls between table
// entries and returns null.
const char* SystemLineText(int32_t key) {
    if (key == quickSavePromptLine) return quickSavePrompt;
    if (key == quickLoadPromptLine) return quickLoadPrompt;
    for (const SystemLine& line : systemLines)
        if (line.key == key) return line.text;
    return nullptr;
}

// Only pages 1, 2, 3 and 91 have text. Every other number, 0 and negatives included, gives
// nullptr, so a caller must check before drawing.
const char* HelpPageText(int32_t page) {
    switch (page) {
        case 1:
            return hotKeysPage;
        case 2:
            return quickSavePage;
        case 3:
            return quickLoadPage;
        case 91:
            return heldObjectPage;
        default:
            return nullptr;
    }
}
