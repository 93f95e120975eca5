#include "tests/support/scene_harness/conversation_driver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <utility>

#include "engine/font_text.h"
#include "items/inventory_panel.h"
#include "items/inventory_panel_words.h"
#include "runtime/conversation.h"
#include "runtime/dialog_choices.h"
#include "runtime/frame_input.h"
#include "runtime/inventory.h"
#include "runtime/speech_subtitles.h"
#include "runtime/walk_area.h"

namespace {

// Walk never picks this choice, and Choose makes no second click after it.
constexpr int32_t showObjectChoice = 7010;
constexpr int32_t firstUnclickableChoice = 19000;
// This many clicks with unchanged progress count as a stall.
constexpr int stallFrames = 60;
constexpr size_t historyFrames = 8;

std::function<void()> pendingStart;
std::function<void()> standInScript;

// A plain walk area over the generated walk map (its lower half), so walks find paths.
void StandInEnter(int32_t) {
    SetWalkArea(3107, 161.965f, 2558, -53, 2559, 160, 225, nullptr, nullptr);
}

int32_t StandInScript() {
    // The function is moved out and cleared before the call, so it runs once even if the start
    // leads to another script call; Start takes a pendingStart that is still set to mean that no
    // script ran.
    if (pendingStart) {
        std::function<void()> start = std::move(pendingStart);
        pendingStart = nullptr;
        start();
    }
    if (standInScript) standInScript();
    return 0;
}

}  // namespace

std::function<void(SceneRegistry&)> ConversationStandIns(std::vector<int32_t> scenes,
                                                         std::function<void()> script) {
    // The script is stored when the returned function runs at registration, not when this is
    // called.
    return [scenes = std::move(scenes), script = std::move(script)](SceneRegistry& registry) {
        standInScript = script;
        for (int32_t scene : scenes)
            if (!RegisterScene(registry, scene, StandInEnter, StandInScript))
                ADD_FAILURE() << "no stand-in for scene " << scene;
    };
}

ConversationDriver::ConversationDriver(SceneHarness& g) : game(g) {
    pendingStart = nullptr;
}

ConversationDriver::~ConversationDriver() {
    pendingStart = nullptr;
    standInScript = nullptr;
}

void ConversationDriver::Start(int32_t id) {
    pendingStart = [id] { StartConversation(id); };
    Frame();
    if (pendingStart) {
        pendingStart = nullptr;
        ADD_FAILURE() << "no stand-in script ran in scene " << currentScene;
    }
}

void ConversationDriver::Start(int32_t id, int32_t position, int32_t* topicWord, int32_t step,
                               std::function<void()> writes) {
    pendingStart = [=] {
        StartConversation(id);
        // Everything here runs in the same script call as the start, so the first frame already
        // sees the chosen position and topic step.
        dialoguePosition = position;
        if (topicWord != nullptr) *topicWord = step;
        if (writes) writes();
    };
    Frame();
    if (pendingStart) {
        pendingStart = nullptr;
        ADD_FAILURE() << "no stand-in script ran in scene " << currentScene;
    }
}

std::vector<MenuChoice> ConversationDriver::Menu() const {
    std::vector<MenuChoice> menu;
    // An ended talk shows no menu, even if dialogChoices still holds entries.
    if (conversation == 0) return menu;
    for (int32_t i = 0; i < dialogChoiceCount; i++)
        menu.push_back({static_cast<int32_t>(dialogChoices[i].id),
                        dialogChoices[i].text != nullptr ? dialogChoices[i].text : ""});
    return menu;
}

std::vector<int32_t> ConversationDriver::MenuIds() const {
    std::vector<int32_t> ids;
    for (const MenuChoice& c : Menu()) ids.push_back(c.id);
    return ids;
}

bool ConversationDriver::Offers(int32_t id) const {
    const std::vector<int32_t> ids = MenuIds();
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

void ConversationDriver::Choose(int32_t id, bool questionAway) {
    const DialogChoice* choice = nullptr;
    if (conversation != 0)
        for (int32_t i = 0; i < dialogChoiceCount; i++)
            if (static_cast<int32_t>(dialogChoices[i].id) == id) choice = &dialogChoices[i];
    if (choice == nullptr) {
        std::ostringstream menu;
        for (const MenuChoice& c : Menu()) menu << ' ' << c.id << " \"" << c.text << '"';
        ADD_FAILURE() << "choice " << id << " is not offered; the menu:" << menu.str() << '\n'
                      << History();
        return;
    }
    cursorX = choice->x + choice->width / 2;
    cursorY = choice->y + choice->height / 2;
    game.ClickAt(cursorX, cursorY);
    Note();
    // A second click at the same point follows only when the conversation value is negative after
    // the first.
    if (questionAway && id != showObjectChoice && conversation < 0) Click();
}

void ConversationDriver::Show(int32_t item, bool questionAway) {
    Choose(showObjectChoice);
    const int32_t slot = FindInventoryItem(item);
    if (slot < 0) {
        ADD_FAILURE() << "the item " << std::hex << item << " is not in the inventory";
        return;
    }
    // The item's slot is made the panel's first; after one frame, the click goes to zone 11 of the
    // panel's layout.
    inventoryFirstSlot = slot;
    Frame();
    int x = 0, y = 0;
    if (!game.WindowPoint(static_cast<ResourceNumber>(inventoryPanelZones), 11, &x, &y)) {
        ADD_FAILURE() << "no click point for the panel's first slot";
        return;
    }
    cursorX = x;
    cursorY = y + panelOffset;
    game.ClickAt(cursorX, cursorY);
    Note();
    if (questionAway && conversation < 0) Click();
}

int32_t ConversationDriver::AwaitOneOf(std::initializer_list<int32_t> ids, int limit) {
    // Nothing counts as offered while the input is locked; of several offered ids, the first in
    // the given order is returned.
    const auto offered = [&]() -> int32_t {
        if (inputLocked != 0) return 0;
        for (int32_t id : ids)
            if (Offers(id)) return id;
        return 0;
    };
    for (int n = 0; n < limit && !Ended() && offered() == 0; n++) {
        // With the input free and no menu, a click moves the talk on; otherwise one frame passes.
        if (inputLocked == 0 && Menu().empty())
            Click();
        else
            Frame();
    }
    // An ended talk, or a limit used up without an offer, fails and returns 0.
    if (const int32_t id = offered()) return id;
    std::string wanted;
    for (int32_t id : ids) wanted += (wanted.empty() ? "" : " or ") + std::to_string(id);
    ADD_FAILURE() << "choice " << wanted << " not offered with the input free in " << limit
                  << " frames (input locked " << inputLocked << ")\n"
                  << History();
    return 0;
}

void ConversationDriver::Frame() {
    game.RunFrames(1);
    Note();
}

void ConversationDriver::Click() {
    game.ClickAt(cursorX, cursorY);
    Note();
}

void ConversationDriver::RightClick() {
    game.RightClick(cursorX, cursorY);
    Note();
}

void ConversationDriver::ParkedClick() {
    // The click goes through while inputLocked reads 1, and the old value comes back before Note.
    const int32_t locked = inputLocked;
    inputLocked = 1;
    game.ClickAt(cursorX, cursorY);
    inputLocked = locked;
    Note();
}

namespace {

struct Progress {
    int32_t position, topic, shown;
    bool operator==(const Progress&) const = default;
};

Progress Now() {
    return {dialoguePosition, TopicStepWord(), shownLineStep};
}

}  // namespace

// Returns the number of clicks made before a menu or an end, e.g. 0 when a menu is already up, and
// -1 after a stall or when the limit runs out.
int ConversationDriver::ClickThrough(int limit) {
    Progress last = Now();
    int still = 0;
    for (int n = 0; n < limit; n++) {
        if (Ended() || !Menu().empty()) return n;
        Click();
        const Progress now = Now();
        // A stall counts only while the talk runs (conversation above 0) and no next-line time is
        // pending; any change resets the count.
        if (now == last && nextDialogueTime == 0 && conversation > 0) {
            if (++still >= stallFrames) {
                ADD_FAILURE() << "the talk stalled at position " << now.position << ", topic "
                              << now.topic << "\n"
                              << History();
                return -1;
            }
        } else {
            still = 0;
        }
        last = now;
    }
    // After the last allowed click, a menu or an end still counts as success and returns limit.
    if (Ended() || !Menu().empty()) return limit;
    ADD_FAILURE() << "no menu and no end in " << limit << " frames\n" << History();
    return -1;
}

// Returns the chosen ids in order. Each round takes the first offered id not yet taken, skipping
// the show-object choice, until none is new. Each choice costs 2 of the limit and each click costs
// 1.
std::vector<int32_t> ConversationDriver::Walk(int limit) {
    std::vector<int32_t> taken;
    int used = 0;
    while (!Ended()) {
        if (Menu().empty()) {
            // After the last new choice a talk may run on under its scene's script: clicks
            // through to a stall are then its end for the walk.
            Progress last = Now();
            int still = 0;
            while (!Ended() && Menu().empty() && used < limit) {
                Click();
                used++;
                const Progress now = Now();
                // Unlike ClickThrough, this stall test does not need conversation above 0.
                still = now == last && nextDialogueTime == 0 ? still + 1 : 0;
                last = now;
                if (still >= stallFrames) break;
            }
            if (used >= limit) {
                ADD_FAILURE() << "the walk ran " << limit << " frames\n" << History();
                return taken;
            }
            if (Ended()) return taken;
            // A stall with no menu ends the walk; it fails only when no choice has been made yet.
            if (Menu().empty()) {
                if (taken.empty())
                    ADD_FAILURE() << "the talk stalled before any menu\n" << History();
                return taken;
            }
        }
        int32_t next = 0;
        for (int32_t id : MenuIds()) {
            if (id >= firstUnclickableChoice) {
                ADD_FAILURE() << "choice " << id << " cannot be clicked\n" << History();
                return taken;
            }
            if (id != showObjectChoice && next == 0 &&
                std::find(taken.begin(), taken.end(), id) == taken.end())
                next = id;
        }
        if (next == 0) return taken;
        taken.push_back(next);
        Choose(next);
        used += 2;
    }
    return taken;
}

RunningLine ConversationDriver::Line() const {
    RunningLine line;
    // While the talk runs, positions from 100 up map to steps from 1, e.g. 137 gives step 38;
    // below 100 the step stays 0.
    if (conversation > 0 && dialoguePosition >= 100) line.step = dialoguePosition - 99;
    // The reply flag holds when shownLineStep has caught up with the running step.
    line.reply = line.step != 0 && shownLineStep == line.step;
    line.speaker = subtitleSpeaker;
    for (const auto& [text, r] : game.Texts()) {
        // Only texts drawn at the subtitle depth count; each one's box spans its measured size
        // from its top-left corner.
        if (r.Z != subtitleDepth) continue;
        int32_t width = 0, height = 0;
        MeasureTextLines(text.c_str(), r.fr, &width, &height);
        line.subtitles.push_back({text, r.extra, r.x1, r.y1, static_cast<int16_t>(r.x1 + width),
                                  static_cast<int16_t>(r.y1 + height)});
        if (!line.text.empty()) line.text += ' ';
        line.text += text;
    }
    return line;
}

bool ConversationDriver::Ended() const {
    return conversation == 0;
}

void ConversationDriver::Forget() {
    linesSeen.clear();
    repliesSeen.clear();
}

void ConversationDriver::Note() {
    const RunningLine line = Line();
    // A step is added only when it differs from the last one added, so a line held over many
    // frames is listed once, but a line that comes back after another is listed again.
    if (line.step != 0 && (linesSeen.empty() || linesSeen.back() != line.step))
        linesSeen.push_back(line.step);
    if (line.reply && (repliesSeen.empty() || repliesSeen.back() != line.step))
        repliesSeen.push_back(line.step);
    std::ostringstream s;
    s << "frame " << game.frame << ": conversation " << conversation << ", position "
      << dialoguePosition << ", topic " << TopicStepWord() << ", shown " << shownLineStep
      << ", wait " << nextDialogueTime << ", menu";
    for (int32_t id : MenuIds()) s << ' ' << id;
    for (const ShownSubtitle& t : line.subtitles) s << " | \"" << t.text << '"';
    history.push_back(s.str());
    if (history.size() > historyFrames) history.erase(history.begin());
}

std::string ConversationDriver::History() const {
    std::string text = "last frames:";
    for (const std::string& h : history) text += "\n  " + h;
    return text;
}
