// Message boxes: scripted answers headless, echoed to standard error. A box the
// backend shows waits on a thread of its own, so that a signal ends the wait.
#include "platform/msgbox.h"

#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <deque>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "platform/backend.h"
#include "platform/window.h"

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

namespace {

// One box the backend shows, shared between the waiting caller and the box's thread.
struct ShownBox {
    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;
    int answer = 0;
    pid_t thread = 0;  // the box thread's id: the parent of the box's helper processes
    std::string caption, text;
    uint32_t style = 0;
};

// Ends the processes the box thread has started (the backend shows its boxes from child
// processes); a killed box returns at once. SIGKILL: a forked child keeps our handlers.
void EndBoxProcesses(pid_t thread) {
    std::ifstream children("/proc/self/task/" + std::to_string(thread) + "/children");
    long pid = 0;
    while (children >> pid)
        if (pid > 0) kill(static_cast<pid_t>(pid), SIGKILL);
}

// The backend's box; 0 when it showed none, or when a signal ended the wait.
int ShowBoxUntilSignal(const char* caption, const char* text, uint32_t style) {
    auto box = std::make_shared<ShownBox>();
    box->caption = caption;
    box->text = text;
    box->style = style;
    std::thread shower([box] {
        {
            std::lock_guard<std::mutex> hold(box->mutex);
            box->thread = gettid();
        }
        int answer =
            platBackendHooks->messageBox(box->caption.c_str(), box->text.c_str(), box->style);
        std::lock_guard<std::mutex> hold(box->mutex);
        box->answer = answer;
        box->done = true;
        box->finished.notify_all();
    });
    std::unique_lock<std::mutex> hold(box->mutex);
    while (!box->done && !PlatCloseSignalled())
        box->finished.wait_for(hold, std::chrono::milliseconds(20));
    if (box->done) {
        hold.unlock();
        shower.join();
        return box->answer;
    }
    // Asked to close: the box goes, answered with its default. Processes it starts while
    // it gives up are ended too.
    for (int i = 0; i < 50 && !box->done; ++i) {
        pid_t thread = box->thread;
        hold.unlock();
        if (thread) EndBoxProcesses(thread);
        hold.lock();
        box->finished.wait_for(hold, std::chrono::milliseconds(20));
    }
    const bool ended = box->done;
    hold.unlock();
    // A box shown inside this process cannot be taken down: it stays until the end.
    if (ended)
        shower.join();
    else
        shower.detach();
    return 0;
}

}  // namespace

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
    // Once a signal has asked the program to close, no box waits for an answer.
    if (PlatCloseSignalled()) return FirstButton(style);
    if (!scripted && platBackendHooks && platBackendHooks->messageBox) {
        int shown = ShowBoxUntilSignal(caption, text, style);
        if (shown) return shown;
    }
    if (!BoxHasAnswer(style, answer)) answer = FirstButton(style);
    return answer;
}

void PlatWriteStandardError(const char* text) {
    if (text) std::fputs(text, stderr);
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
