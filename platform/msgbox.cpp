// Message boxes: scripted answers headless, echoed to standard error.
#include "platform/msgbox.h"

#include <cstdio>
#include <cstring>
#include <deque>
#include <mutex>
#include <string>

#include "platform/backend.h"

static std::mutex boxMutex;
static std::deque<int> scriptedAnswers;
static int boxCount = 0;
static std::string lastCaption, lastText;

static int AnswerFromWord(const std::string& word) {
    std::string w;
    for (char c : word)
        if (c != ' ' && c != '\t') w += static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
    if (w == "ok") return idOk;
    if (w == "cancel") return idCancel;
    if (w == "yes") return idYes;
    if (w == "no") return idNo;
    return 0;
}

bool PlatScriptMessageBoxes(const char* answers) {
    std::lock_guard<std::mutex> hold(boxMutex);
    scriptedAnswers.clear();
    if (!answers) return true;
    std::deque<int> parsed;
    std::string word;
    for (const char* p = answers;; ++p) {
        if (*p == ',' || *p == 0) {
            if (!word.empty()) {
                int a = AnswerFromWord(word);
                if (!a) return false;
                parsed.push_back(a);
            }
            word.clear();
            if (*p == 0) break;
        } else {
            word += *p;
        }
    }
    scriptedAnswers = parsed;
    return true;
}

static bool BoxHasAnswer(uint32_t style, int answer) {
    switch (style & mbButtonMask) {
        case mbOkCancel:
            return answer == idOk || answer == idCancel;
        case mbYesNoCancel:
            return answer == idYes || answer == idNo || answer == idCancel;
        case mbYesNo:
            return answer == idYes || answer == idNo;
        default:
            return answer == idOk;
    }
}

static int FirstButton(uint32_t style) {
    uint32_t buttons = style & mbButtonMask;
    return buttons == mbYesNoCancel || buttons == mbYesNo ? idYes : idOk;
}

int PlatMessageBox(const char* caption, const char* text, uint32_t style) {
    if (!caption) caption = "";
    if (!text) text = "";
    int answer = 0;
    bool scripted = false;
    {
        std::lock_guard<std::mutex> hold(boxMutex);
        ++boxCount;
        lastCaption = caption;
        lastText = text;
        if (!scriptedAnswers.empty()) {
            answer = scriptedAnswers.front();
            scriptedAnswers.pop_front();
            scripted = true;
        }
    }
    std::fprintf(stderr, "[message box] %s\n%s\n", caption, text);
    if (!scripted && platBackendHooks && platBackendHooks->messageBox) {
        int shown = platBackendHooks->messageBox(caption, text, style);
        if (shown) return shown;
    }
    if (!BoxHasAnswer(style, answer)) answer = FirstButton(style);
    return answer;
}

int PlatMessageBoxCount() {
    std::lock_guard<std::mutex> hold(boxMutex);
    return boxCount;
}

const char* PlatLastMessageBoxCaption() {
    return lastCaption.c_str();
}
const char* PlatLastMessageBoxText() {
    return lastText.c_str();
}

// Used by PlatResetForTests.
void PlatResetMessageBoxes() {
    std::lock_guard<std::mutex> hold(boxMutex);
    scriptedAnswers.clear();
    boxCount = 0;
    lastCaption.clear();
    lastText.clear();
}
