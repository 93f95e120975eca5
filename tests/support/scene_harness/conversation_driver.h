// A conversation driven as a player drives it, on the scene harness: the pass runs in the real
// game tick, and every choice, item and click goes through the game's input path.
//
//     SceneHarness game({.scenes = {410}, .registerScenes = ConversationStandIns({410})});
//     ConversationDriver talk(game);
//     game.EnterScene(410);
//     talk.Start(shipCrewConversationId, 200, &shipCrewTopicStep, -2);
//     talk.ClickThrough(400);
//     EXPECT_TRUE(talk.Ended());
#pragma once
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "tests/support/scene_harness/scene_harness.h"

// Registers a stand-in case for each scene number (an enter case that sets a plain walk area;
// a script that starts the conversation a driver asked for and then runs `script`, when
// given). A test names
// the scenes its partner stands in, so it holds once the real scenes are registered instead.
std::function<void(SceneRegistry&)> ConversationStandIns(std::vector<int32_t> scenes,
                                                         std::function<void()> script = {});

struct MenuChoice {
    int32_t id;
    std::string text;
};

struct ShownSubtitle {
    std::string text;         // one row
    const uint16_t* colours;  // its colour table
    int16_t x1, y1, x2, y2;   // its rectangle (x2, y2 past its right and bottom edges)
};

struct RunningLine {
    int32_t step = 0;                      // dialoguePosition - 99; 0 when no line runs
    bool reply = false;                    // the player's reply to it shows
    int32_t speaker = -1;                  // the speaker code of the frame's subtitle (-1 none)
    std::vector<ShownSubtitle> subtitles;  // the frame's rows at subtitleDepth
    std::string text;                      // the rows joined by spaces
};

class ConversationDriver {
public:
    explicit ConversationDriver(SceneHarness& game);
    ~ConversationDriver();
    ConversationDriver(const ConversationDriver&) = delete;
    ConversationDriver& operator=(const ConversationDriver&) = delete;

    // The stand-in scene's script calls StartConversation (id) in the next frame, then, as the
    // scenes' starters do, writes `position` into dialoguePosition and `step` into the topic
    // word (when given), then runs `writes`. Runs that frame.
    void Start(int32_t id);
    void Start(int32_t id, int32_t position, int32_t* topicWord, int32_t step,
               std::function<void()> writes = {});

    // The choices of the last pass (none once the talk has ended).
    std::vector<MenuChoice> Menu() const;
    std::vector<int32_t> MenuIds() const;
    bool Offers(int32_t id) const;
    // Moves the cursor into the choice's box of the last layout and clicks; then clicks the
    // question away (not for "Show object..."). Fails naming the menu unless it is offered.
    void Choose(int32_t id, bool questionAway = true);
    // "Show object...", then the item taken from the open panel's leftmost slot, then the
    // question clicked away. `questionAway` false: the question stays (for both).
    void Show(int32_t item, bool questionAway = true);

    // Waits as a player does until the menu offers `id` with the input free (a menu can show
    // while a locked sequence still runs, and clicks then are kept back): clicks the lines away
    // while no menu shows and the input is free, else runs frames. Fails unless it comes.
    void AwaitChoice(int32_t id, int limit = 3000) { AwaitOneOf({id}, limit); }
    // The same for whichever of `ids` comes first; that id, or 0 (a failure) when none comes.
    int32_t AwaitOneOf(std::initializer_list<int32_t> ids, int limit = 3000);

    void Frame();
    void Click();  // a left click where the cursor stands
    void RightClick();
    void ParkedClick();  // a left click made while input is locked (the runner parks it)
    // A click a frame until a menu shows or the talk ends; fails on a stall (position, topic
    // word and shownLineStep unchanged for 60 frames outside a wait), printing the last
    // frames. Returns the frames run, -1 on a failure.
    int ClickThrough(int limit);
    // Chooses an offered choice not yet taken ("Show object..." aside) until none is new or
    // the talk ends; fails on a stall or an offered id of 19000 or more. Returns the choices
    // taken.
    std::vector<int32_t> Walk(int limit = 4000);

    RunningLine Line() const;
    bool Ended() const;

    // Every line step seen to start (in order) and those whose reply showed, since the driver
    // was made or Forget was called.
    std::vector<int32_t> linesSeen;
    std::vector<int32_t> repliesSeen;
    void Forget();

private:
    void Note();
    std::string History() const;

    SceneHarness& game;
    int cursorX = 320, cursorY = 240;
    std::vector<std::string> history;
};
