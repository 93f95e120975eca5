/*
 * Runs the memorizer close-up each frame while the memorizer is the held item and no conversation
 * is on. It draws the body, then either a timed message or the title of the current list, then up
 * to seven rows of that list. After that it handles the drag frame, the key under the cursor and
 * the link check, and last the key's hint. memorizerList picks the view: 0 is the local code list,
 * 1-4 a linked device's data, and 11-14 the local list being sent to device 1-4; MemorizerList
 * folds any other value to 0. Until broadcastSeen is set, sprites come from a frame set nine
 * further on and all text uses the unreadable font.
 */
#include "items/memorizer_closeup.h"

#include <algorithm>
#include <cstdint>

#include "engine/display_list.h"
#include "engine/game_clock.h"
#include "engine/shell_state.h"
#include "items/closeup_frame.h"
#include "items/gadget_closeups.h"
#include "items/inventory_objects_words.h"
#include "items/item_colours.h"
#include "items/memorizer_texts.h"
#include "runtime/conversation_words.h"
#include "runtime/echoes.h"
#include "runtime/frame_input.h"
#include "runtime/inventory.h"
#include "runtime/lines.h"
#include "runtime/memorizer_codes.h"
#include "runtime/random.h"
#include "runtime/sentence_line.h"
#include "runtime/text_colours.h"
#include "scenes/first/sphere_hall_words.h"

// Message shown when a device fails to answer. RunMemorizerCloseUp resets it to msgLinkError every
// frame, and StartLink, AdvanceHandshake and CheckLink raise it to msgNotInRange while a link is
// pending or just finished.
int32_t linkFailMessage = 1;

namespace {

// Passes the position by address, and every sprite and text here is offset from memorizerX and
// memorizerY.
constexpr CloseUpFrame memorizerFrame{&memorizerX,
                                      &memorizerY,
                                      175,
                                      240,
                                      memorizerButtons,
                                      "DRAG MEMORIZER",
                                      8,
                                      458,
                                      8,
                                      232,
                                      static_cast<ResourceNumber>(memorizerZones),
                                      hoverZones,
                                      true};

// Key lights are drawn at textDepth, the same depth as the screen text, which is one above the
// body sprite.
constexpr int32_t bodyDepth = 0x2788, textDepth = 0x2789;
constexpr int32_t readableFont = 209, unreadableFont = 104;
constexpr int32_t unreadableFrames = 9;
constexpr int32_t textX = 31, titleY = 5, deviceTitleX = 108, firstRowY = 18, hintY = 90;
constexpr int32_t rowHeight = 10, rowsShown = 7;
constexpr int32_t messageTime = 0x30000;
// Hold delays for MoveCursor, compared against the time since buttonDownTime.
constexpr int32_t holdFirst = 0x3333, holdRepeat = 0x199A;
// Adding this to a device number (1-4) gives that device's sending list (11-14); taking the
// remainder gives the device back.
constexpr int32_t sendingLists = 10;
// Generate stops after this many codes, since it copies them from remoteCodeList entries 1 to 3.
constexpr int32_t remoteCodesToGenerate = 3;
constexpr int32_t robotRouteScene = 229;

struct Message {
    int32_t value;
    const char* text;
    const uint16_t* colours;
};

// Searched linearly by memorizerMessage. Two values share the text "CODE CHANGED", and a value
// missing from the table draws nothing at titleY.
const Message messages[] = {
    {msgLinkError, "COMM.LINK ERROR!", orangeTextRamp},
    {msgLinkAborted, "COMM.LINK ABORTED!", orangeTextRamp},
    {msgNotInRange, "NOT IN VISIBLE RANGE!", orangeTextRamp},
    {msgAccessDenied, "ACCESS DENIED!", orangeTextRamp},
    {msgTooFar, "TARGET TOO FAR!", orangeTextRamp},
    {msgLinkRejected, "COMM.LINK REJECTED!", orangeTextRamp},
    {msgLevel8, "SEC.LEVEL 8 REQUIRED", orangeTextRamp},
    {msgDataRejected, "DATA REJECTED", orangeTextRamp},
    {msgKeyCodeExpected, "KEY-CODE EXPECTED", orangeTextRamp},
    {msgCrcOk, "TRANSMIT CRC OK", yellowTextRamp},
    {msgKeyCodeChanged, "CODE CHANGED", yellowTextRamp},
    {msgContainerCodeChanged, "CODE CHANGED", yellowTextRamp},
    {msgNothingFound, "NOTHING FOUND!", orangeTextRamp},
    {msgCodeExists, "CODE ALREADY EXISTS", orangeTextRamp},
    {msgNoFreeMemory, "NO FREE MEMORY", orangeTextRamp},
    {msgReceived, "DATA RECEIVED OK", yellowTextRamp},
    {msgGenerated, "NEW CODE GENERATED", yellowTextRamp},
    {msgScrambled, "CODE SCRAMBLED", yellowTextRamp},
    {msgUnscrambled, "CODE UNSCRAMBLED", yellowTextRamp},
    {msgSignalSent, "SIGNAL SENT", yellowTextRamp},
    {msgAutoSearchOff, "AUTO SEARCH OFF", yellowTextRamp},
    {msgAutoSearchOn, "AUTO SEARCH ON", yellowTextRamp},
    {msgGreeting, "Sending greeting code...", orangeTextRamp},
    {msgWaiting, "Waiting for reply...", orangeTextRamp},
    {msgRequestIndex, "Request remote index...", yellowTextRamp},
    {msgReadingIndex, "Reading remote index...", greenTextRamp},
};

struct Hint {
    int32_t value;
    const char* text;
};

// KeyHint returns these values. hintPleaseWait replaces every key hint while a link is pending.
const Hint hints[] = {
    {1, "abort remote comm.link"},    {2, "hold to scroll down"},
    {3, "hold to scroll up"},         {4, "close memorizer"},
    {11, "generate random key-code"}, {12, "auto-search on/off"},
    {13, "unscramble key-code"},      {14, "scramble key-code"},
    {21, "show remote codes"},        {22, "receive data from remote"},
    {23, "receive signal from air"},  {31, "send data to remote"},
    {32, "show local codes"},         {33, "transmit signal to air"},
    {34, "establish comm.link"},      {41, "choose local data"},
    {42, "shows remote data"},        {43, "memorized local data"},
    {hintPleaseWait, "please wait"},
};

// Indexed by the device number 1-4 from DrawTitle. Entry 0 is never reached, because DrawTitle
// only indexes here for lists 1 to 10, and MemorizerList returns only 1-4 in that range.
const char* const deviceNames[] = {"", "SEC. SPHERE", "MAINT.ROBOT", "BIOCONTAINER", "CONTAINER"};

// The two remarks, drawn while they are the current line.
constexpr const char* enoughCodesText =
    "Three random codes will do. Any more would only confuse me.";
constexpr const char* corruptDataText =
    "The robot's route data is garbage.|"
    "It would get lost on these routes.|"
    "I need the correct data first.";

// Indexed by key number (0-11). It gives the frame offset of that key's lit sprite; 0 means the
// key does not light, which is the case for keyScreen, keyExit and keyBody.
constexpr int32_t keyLights[] = {0, 2, 3, 9, 8, 7, 4, 6, 5, 0, 0, 0};

int32_t Frames() {
    return broadcastSeen ? 0 : unreadableFrames;
}

int32_t Font() {
    return broadcastSeen ? readableFont : unreadableFont;
}

void Text(int32_t x, int32_t y, const char* text, const uint16_t* colours) {
    AddText(textDepth, memorizerX + x, memorizerY + y, text, Font(), colours);
}

// Keeps the stored count between the fixed comm.link entries and the slot total, whatever the
// saved or stored value is.
int32_t LocalCount() {
    return std::clamp(localCodeCount, fixedLocalCodes, localCodeSlots);
}

// Switches on the raw list value, so the sending lists 11-14 and the local list 0 both get the
// local count.
int32_t ListLength(int32_t list) {
    switch (list) {
        case deviceSphere:
        case deviceRobot:
            return 4;
        case deviceBiocontainer:
        case deviceContainer:
            return 1;
    }
    return LocalCount();
}

bool Remote() {
    return MemorizerList() > 0;
}

void SetMessage(int32_t message) {
    memorizerMessage = message;
}

// 3. The message and its end; the greeting exchange moves on.
void RunMessage() {
    // Sets the end time only once per message. Handshake steps already carry an end time from
    // StartLink or AdvanceHandshake, so they keep their own timing.
    if (memorizerMessage != 0 && memorizerMessageEnd < 1)
        memorizerMessageEnd = GameTimeAdd(gameClock, messageTime);
    for (const Message& m : messages)
        if (m.value == memorizerMessage) Text(textX, titleY, m.text, m.colours);
    // Runs between drawing and expiry, so a handshake step whose time is up moves on and pushes
    // its end time forward before the expiry check below can clear it.
    AdvanceHandshake();
    if (memorizerMessage != 0 && GameTimeDiff(gameClock, memorizerMessageEnd) > 0)
        memorizerMessage = memorizerMessageEnd = 0;
}

// 4. The title over the list.
void DrawTitle() {
    // The message is drawn at the same spot, so the title gives way to it.
    if (memorizerMessage != 0) return;
    const int32_t list = MemorizerList();
    if (list > sendingLists) {
        Text(textX, titleY, "TRANSMIT TO REMOTE:", cyanTextRamp);
    } else if (list > 0) {
        Text(deviceTitleX, titleY, "REMOTE", orangeTextRamp);
        Text(textX, titleY, deviceNames[list], greenTextRamp);
    } else {
        Text(textX, titleY, "MEMORIZER CODE LIST", cyanTextRamp);
    }
}

// 5 and 6. The cursor kept in the list, and the rows around it.
void DrawRows() {
    const int32_t list = MemorizerList();
    const int32_t length = ListLength(list);
    // Keeps the cursor inside the list. A cursor moved by MoveCursor, or left over from a longer
    // list, is pulled back here on the next frame.
    memorizerCursor = std::clamp(memorizerCursor, 0, length - 1);
    if (memorizerFirstRow > memorizerCursor) memorizerFirstRow = memorizerCursor;
    // Scrolls so the cursor stays inside the seven shown rows. For example, with the cursor at 9
    // and the first row at 0, 9 - 0 > 6, so the first row becomes 3 and rows 3 to 9 are drawn. The
    // subtraction is done in 64 bits so it cannot overflow.
    if (int64_t{memorizerCursor} - memorizerFirstRow > rowsShown - 1)
        memorizerFirstRow = memorizerCursor - (rowsShown - 1);
    memorizerFirstRow = std::max(memorizerFirstRow, 0);
    for (int32_t i = 0; i < rowsShown && memorizerFirstRow + i < length; i++) {
        const int32_t row = memorizerFirstRow + i;
        // Only device views 1-4 read from DeviceRow; the local list and the sending lists both
        // show localCodeList.
        const char* text = list >= deviceSphere && list <= deviceContainer
                               ? DeviceRow(list, row)
                               : memorizerTexts.localCodeList[row];
        Text(textX, firstRowY + rowHeight * i, text,
             row == memorizerCursor ? yellowTextRamp : whiteTextRamp);
    }
}

void Abort() {
    // Puts the cursor back on the local comm.link entry of the device whose link is aborted. For
    // example, list 12 gives 12 % 10 - 1 = 1, the row that StartLink(1 + 1) opened.
    memorizerCursor = MemorizerList() % sendingLists - 1;
    memorizerList = 0;
    SetMessage(msgLinkAborted);
    PlayMemorizerSound(memorizerAbortSound);
}

void Generate() {
    // Clamped at 0 so that a negative stored count cannot index remoteCodeList below entry 1.
    const int32_t generated = std::max(memorizerCodesGenerated, 0);
    if (generated >= remoteCodesToGenerate) {
        SayLineId(enoughCodesRemark);
        return;
    }
    PlayMemorizerSound(memorizerClickSound);
    // The click sound plays even while the device is unreadable, but nothing is generated.
    if (!broadcastSeen) return;
    const int32_t count = LocalCount();
    if (count >= localCodeSlots) {
        SetMessage(msgNoFreeMemory);
        return;
    }
    SetMessage(msgGenerated);
    // The "random" code is the next entry of remoteCodeList, taken in order 1, 2, 3. For example,
    // with 5 stored codes and none generated, entry 1 goes into slot 5, the cursor moves there,
    // and the counts become 1 and 6.
    CopyMemorizerText(memorizerTexts.localCodeList[count],
                      memorizerTexts.remoteCodeList[1 + generated]);
    memorizerCursor = count;
    memorizerCodesGenerated = generated + 1;
    localCodeCount = count + 1;
}

void ScrambleKey(int32_t (*change)(char*), int32_t done) {
    PlayMemorizerSound(memorizerClickSound);
    char* entry = memorizerTexts.localCodeList[std::clamp(memorizerCursor, 0, localCodeSlots - 1)];
    // change returns nonzero when it altered the entry; zero shows KEY-CODE EXPECTED.
    SetMessage(change(entry) ? done : msgKeyCodeExpected);
}

void ReceiveKey() {
    const int32_t list = MemorizerList();
    // In a sending list, Receive goes back to that device's data view (for example 13 becomes 3).
    if (list > sendingLists) {
        memorizerList = list - sendingLists;
        SetMessage(0);
    } else if (list > 0) {
        ReceiveFromDevice(list);
    } else {
        SetMessage(msgNothingFound);
    }
}

void SendKey() {
    const int32_t list = MemorizerList();
    if (list > sendingLists) {
        SendToDevice(list - sendingLists);
    } else if (list > 0) {
        // Switches to the device's sending list and moves the cursor past the fixed comm.link
        // entries, onto a stored code.
        memorizerList = list + sendingLists;
        if (memorizerCursor < fixedLocalCodes) memorizerCursor = fixedLocalCodes;
    } else if (memorizerCursor < fixedLocalCodes) {
        // Each fixed entry opens the link to its device: row 0 links device 1, row 1 device 2, and
        // so on.
        StartLink(memorizerCursor + 1);
    } else {
        TransmitToAir(memorizerTexts.localCodeList[std::min(memorizerCursor, localCodeSlots - 1)]);
    }
}

// Keys 7 and 8: a click moves the cursor with a sound; held, every 0.1 s after 0.2 s.
void MoveCursor(int32_t step) {
    // A click steps once with a sound. While the button is held, it steps silently once the time
    // since buttonDownTime passes holdFirst, then resets buttonDownTime to holdRepeat in the past.
    // Each later step therefore needs only 0x3333 - 0x199A = 0x1999 more.
    if (leftClick) {
        memorizerCursor += step;
        PlayMemorizerSound(memorizerCursorSound);
    } else if (leftButtonHeld && buttonDownTime != 0 &&
               GameTimeDiff(gameClock, buttonDownTime) > holdFirst) {
        memorizerCursor += step;
        buttonDownTime = GameTimeAdd(gameClock, -holdRepeat);
    }
}

int32_t KeyHint(int32_t key) {
    const int32_t list = MemorizerList();
    const bool remote = list > 0, sending = list > sendingLists;
    switch (key) {
        case keyGenerate:
            // While any remote view is open, the four code keys show hint 1, because ClickKey
            // makes them abort the link instead.
            return remote ? 1 : 11;
        case keyAutoSearch:
            return remote ? 1 : 12;
        case keyUnscramble:
            return remote ? 1 : 13;
        case keyScramble:
            return remote ? 1 : 14;
        case keyReceive:
            return sending ? 21 : remote ? 22 : 23;
        case keySend:
            // In the local list, the hint depends on whether the cursor is on a fixed comm.link
            // entry (establish link) or on a stored code (transmit).
            return sending ? 31 : remote ? 32 : memorizerCursor < fixedLocalCodes ? 34 : 33;
        case keyDown:
            return 2;
        case keyUp:
            return 3;
        case keyScreen:
            return sending ? 41 : remote ? 42 : 43;
        case keyExit:
            return remote ? 1 : 4;
    }
    return 0;
}

void ClickKey(int32_t key) {
    const bool remote = Remote();
    // While a device view or sending list is open, the four code keys only abort the link.
    if (remote && key >= keyGenerate && key <= keyScramble) {
        Abort();
        return;
    }
    switch (key) {
        case keyGenerate:
            Generate();
            break;
        case keyAutoSearch:
            PlayMemorizerSound(memorizerClickSound);
            SetMessage(memorizerAutoSearch ? msgAutoSearchOff : msgAutoSearchOn);
            memorizerAutoSearch = !memorizerAutoSearch;
            break;
        case keyUnscramble:
            ScrambleKey(UnscrambleMemorizerCode, msgUnscrambled);
            break;
        case keyScramble:
            ScrambleKey(ScrambleMemorizerCode, msgScrambled);
            break;
        case keyReceive:
            ReceiveKey();
            break;
        case keySend:
            SendKey();
            break;
        case keyExit:
            if (remote) {
                Abort();
            } else {
                // Leaving without a link turns the cursor back into the held item and hands the
                // item back through ReturnHeldItem.
                cursorShape = heldItem;
                ReturnHeldItem();
            }
            break;
    }
}

// 10. The key under the cursor lights and acts.
void RunKey() {
    // CloseUpButton gives the zone under the cursor, or 0 when it is over none.
    const int32_t key = CloseUpButton(memorizerButtons, keyBody);
    if (key == 0) return;
    if (keyLights[key] != 0)
        AddSprite(textDepth, static_cast<ResourceNumber>(memorizerCloseUp),
                  Frames() + keyLights[key], memorizerX, memorizerY);
    memorizerHint = KeyHint(key);
    if (key == keyScreen || key == keyBody) cursorHotspot = -1;
    if (key == keyExit && !Remote()) UpdateSentenceLine("EXIT", whiteTextRamp, sentenceUse);
    // Up and Down return early, so they never reach ClickKey; MoveCursor handles their own click.
    if (key == keyDown || key == keyUp) {
        MoveCursor(key == keyDown ? 1 : -1);
        return;
    }
    if (leftClick) ClickKey(key);
}

void DrawHint() {
    for (const Hint& h : hints)
        if (h.value == memorizerHint) Text(textX, hintY, h.text, orangeTextRamp);
}

}  // namespace

// Folds any value other than 1-4 or 11-14 to 0. For example, 13 folds to device 3 and is kept,
// while 15 folds to device 5 and becomes 0.
int32_t MemorizerList() {
    const int32_t list = memorizerList;
    const int32_t device = list > sendingLists ? list - sendingLists : list;
    return device >= deviceSphere && device <= deviceContainer ? list : 0;
}

void PlayMemorizerSound(int32_t sound, int32_t volume) {
    constexpr int32_t firstVentScene = 201, lastVentScene = 299;
    // In the vent-maze scenes the sound is played as an echo; everywhere else it goes through
    // PlayGadgetSound.
    if (currentScene >= firstVentScene && currentScene <= lastVentScene)
        StartEcho(static_cast<ResourceNumber>(sound), volume, 0);
    else
        PlayGadgetSound(sound, volume);
}

const char* DeviceRow(int32_t device, int32_t row) {
    // The row is clamped to 0-3, so single-row devices return the same text for any cursor.
    const int32_t r = std::clamp(row, 0, 3);
    switch (device) {
        case deviceSphere:
            return memorizerTexts.dataNameList[r];
        case deviceRobot:
            // Robot rows are dataNameList 4-7 in the route scene (229) and 8-11 everywhere else;
            // SendRoute copies from the first group into the second.
            return memorizerTexts.dataNameList[(currentScene == robotRouteScene ? 4 : 8) + r];
        case deviceBiocontainer:
            return memorizerTexts.keyCodeField;
    }
    // Device 4 (the container) and any unmatched device show the container code,
    // remoteCodeList[0].
    return memorizerTexts.remoteCodeList[0];
}

void RunMemorizerCloseUp() {
    // Resets the view while the memorizer is not shown, so the next opening starts on the local
    // list.
    if (heldItem != itemMemorizer || conversation != 0) {
        memorizerList = 0;
        return;
    }
    memorizerHint = 0;
    linkFailMessage = msgLinkError;
    // Swallows the click while a link is pending, so no key acts during the greeting exchange.
    if (memorizerLinkTarget != 0) leftClick = 0;
    AddSprite(bodyDepth, static_cast<ResourceNumber>(memorizerCloseUp), Frames() + 1, memorizerX,
              memorizerY);
    RunMessage();
    DrawTitle();
    DrawRows();
    memorizerHovered = 0;
    if (RunCloseUpFrame(memorizerFrame) > 0) {
        memorizerHovered = 1;
        // A click anywhere on the close-up dismisses the current message at once.
        if (leftClick) memorizerMessage = memorizerMessageEnd = 0;
    }
    // The two remarks are drawn as text boxes while they are the current line, here rather than as
    // ordinary speech.
    if (currentLine == enoughCodesRemark) ShowTextBox(lineX, lineY, enoughCodesText);
    if (currentLine == corruptDataRemark) ShowTextBox(lineX, lineY, corruptDataText);
    RunKey();
    // Runs after the keys, so a link opened or a view changed this frame is checked in the same
    // frame.
    CheckLink();
    if (memorizerLinkTarget != 0) memorizerHint = hintPleaseWait;
    DrawHint();
    // Clears a click that landed on the close-up, so code that reads leftClick later in the frame
    // does not act on it.
    if (memorizerHovered) leftClick = 0;
}
