// Message boxes. Headless answers come from a script (QUIL_MSGBOX, or set by
// tests); every box's caption and text are also written to standard error.
#pragma once
#include <cstdint>

// Styles: one button set, optionally with an icon.
enum PlatMsgBoxStyle : uint32_t {
    mbOk = 0x00,
    mbOkCancel = 0x01,
    mbYesNoCancel = 0x03,
    mbYesNo = 0x04,
    mbIconError = 0x10,
    mbIconQuestion = 0x20,
    mbIconExclamation = 0x30,
    mbIconInformation = 0x40,
    mbButtonMask = 0x0F,
};

// Answers.
enum PlatMsgBoxAnswer { idOk = 1, idCancel = 2, idYes = 6, idNo = 7 };

// Shows a box and returns the answer. Without a scripted answer (or with one
// the box has no button for) the first button is taken. Once SIGINT or SIGTERM has
// asked the program to close, a box counts as answered with its first button (the
// default) at once: the box on screen goes, and no later box is shown.
int PlatMessageBox(const char* caption, const char* text, uint32_t style);

// A text for whoever started the program, on standard error as it is.
void PlatWriteStandardError(const char* text);

// Script of answers for the next boxes, comma-separated: "ok,yes,no,cancel".
// nullptr or "" clears it. False when a word is not an answer.
bool PlatScriptMessageBoxes(const char* answers);

// What the boxes showed (tests).
int PlatMessageBoxCount();
const char* PlatLastMessageBoxCaption();
const char* PlatLastMessageBoxText();
