// JAKE's conversation: his introduction, the first menu of rumours and radio news, the menu
// after the raid, and his three call-overs (ROSA's message, the MESSAGE from the radio and the
// warning about the gambling room).
#include <initializer_list>

#include "engine/shell_state.h"
#include "items/colony_tree_lines.h"
#include "items/conversation_trees.h"
#include "items/conversation_trees_words.h"
#include "items/gambler_conversation_words.h"
#include "items/hacker_conversation_words.h"
#include "items/inventory_objects_words.h"
#include "items/jake_conversation_words.h"
#include "items/jessica_conversation_words.h"
#include "items/rita_conversation_words.h"
#include "runtime/conversation.h"
#include "runtime/dialog_choices.h"
#include "runtime/inventory.h"
#include "runtime/speakers.h"
#include "scenes/colony/church_entrance_words.h"
#include "scenes/colony/colony_characters_words.h"

namespace {

// Height above Jake's position at which the MESSAGE is picked up from him during the handover
// talk.
constexpr int32_t handOverHeight = 30;

// Looked up by id, not by index: the 200s and 9000 belong to FirstMenu, the 2000s and 9010 to
// AfterRaidMenu.
constexpr TreeChoice jakeChoices[] = {
    {210, "Where are you from?"},
    {220, "Does that radio of yours work?"},
    {230, "Did the news really say nothing more?"},
    {240, "Why would the government hide the truth?"},
    {260, "What do you know about Pager's card?"},
    {270, "Who are the men in black uniforms?"},
    {280, "Have you heard of the Inner Circle?"},
    {290, "What are the bio-containers for?"},
    {9000, "Thanks, Jake. See you around."},
    {2010, "What happened here?"},
    {2025, "Do you know how to activate the bridge?"},
    {2030, "What about the Controllers' defences?"},
    {9010, "Thanks, Jake. See you around."},
};

// A topic's entries run from its base plus one up to its last, as Topic(220, 228) covers 221 to
// 228. The second text is null in exactly each topic's last entry and in 7001, the brush-off line
// JakeConversation passes to RunBrushOff.
constexpr TreeLine jakeLines[] = {
    {7001, "Gotta run, pal. Catch you later.", nullptr},
    {11, "Hey, you! Yes, you, the big news of the colony!", "Big news?"},
    {12, "The man who fell from the sky. Everybody's talking about you.", "Are they?"},
    {13, "Sure. And whoever knows things, rules. Information is power, friend.",
     "And you know things?"},
    {14, "I know everything. Name's Jake. Nice to meet you.", nullptr},
    {211, "Brooklyn, born and raised. Best pizza in the universe, and I've seen a lot of it.",
     nullptr},
    {221, "This beauty? She's held together with spit, but she works.", "Who built it?"},
    {222, "I did. Out of scrap the Greys threw away.", "Can you call Earth with it?"},
    {223, "No sending. There's a shield over the whole base.", "So it only listens?"},
    {224, "Right. And it hears Earth, some nights. Radio, even TV sound.", "Any news?"},
    {225, "Plenty. Ball games, elections, the weather in Ohio.", "About me?"},
    {226, "Funny you ask. They said a ship landed on Mars with one man.", "That's me."},
    {227, "Then they said it never happened. No landing, no ship, no man.", "They denied it?"},
    {228, "Flat. Officially you don't exist, pal.", nullptr},
    {231, "That was it. Not a word more.", "Maybe they don't know."},
    {232, "Don't know? You trust the government too much, friend.", "Meaning what?"},
    {233, "Meaning they've been hiding alien visits for fifty years.", nullptr},
    {241, "You know where we are? Under the sands of Mars.", "Mars? I thought so."},
    {242, "And right above us stand the pyramids.", "Pyramids on Mars?"},
    {243, "Sure. You've seen the photos. The face, the pyramids.", "They're real?"},
    {244, "As real as you and me. Only the Greys didn't build them.", "Who did?"},
    {245, "A race older than the Greys. Older than the Reptoids, too.", "What race?"},
    {246, "Nobody knows their name. Some say the Makers.", "What became of them?"},
    {247, "Gone. But their stuff is still around.", "Their stuff?"},
    {248, "Machines, gadgets. Things the Greys can't even copy.", "Who has the best of it?"},
    {249, "Not the Greys, that's for sure. They just scavenge.", "And the Reptoids?"},
    {250, "Muscle. No brains for machines.", "So who?"},
    {251, "Whoever finds the Makers' stuff first, friend. Remember I said so.", nullptr},
    {261, "Pager's card? A legend, pal.", "A legend?"},
    {262, "They say it opens every door here. Forget it.", "And if I won't?"},
    {263, "Then ask the gambler. He likes to talk when he wins.", nullptr},
    {271, "The black uniforms? Marshall's boys. The Greys' boys, really.", "Humans?"},
    {272, "Used to be. Now they just take orders.", "From whom?"},
    {273, "From the top, and the top is not in this colony.", nullptr},
    {281, "The Inner Circle? Smells like a plot to me.", "I found a message..."},
    {282, "Whoa! Don't tell me.", "Why not?"},
    {283, "What I don't know can't hurt me. Keep it to yourself.", nullptr},
    {291, "Bio-containers keep things alive. Things the Greys want.", "Such as?"},
    {292, "I have a hunch, but you won't like it.", nullptr},
    {1011, "Psst! Over here!", "What is it?"},
    {1012, "Rosa is fine. She asked me to tell you.", "Where is she?"},
    {1013, "In the church, waiting for you. Go on.", nullptr},
    {1021, "Hey, pal, a minute!", "What now?"},
    {1022, "Picked this up on my radio last night. It's for you.", "For me?"},
    {1023, "Read it yourself.", "Someone wants to meet me."},
    {1024, "In his room. Sounds important.", "Who sent it?"},
    {1025, "Don't look at me. I just deliver.", nullptr},
    {1031, "Listen, I didn't know about the trap. I swear.", "What trap?"},
    {1032, "In the gambling room. They were waiting for you.", "Who was?"},
    {1033, "The Ripper's friends. Keep away from there.", "For how long?"},
    {1034, "Until it blows over. Trust me on this one.", nullptr},
    {2011, "Where were you when they came?", "Who came?"},
    {2012, "The Controllers! The great raid!", "I was away."},
    {2013, "Lucky you. They turned the whole place over.", "Looking for what?"},
    {2014, "Not for people. They took nobody.", "Then what?"},
    {2015, "Something old. Something of the Makers, if you ask me.", "Why think that?"},
    {2016, "They went for the walls, the floors, the old stones.", "Did they find it?"},
    {2017, "Nope. They left angry.", "And Marshall?"},
    {2018, "Hiding. He's scared for the first time.", "Good."},
    {2019, "Good for now. They'll be back.", nullptr},
    {2026, "The bridge? No idea, pal.", "Nobody knows?"},
    {2027, "Ask somebody smarter. There aren't many.", nullptr},
    {2031, "Defence? They don't need any.", "Why not?"},
    {2032, "The abyss. Nobody jumps that and lives.", nullptr},
    {9001, "Any time, pal. Jake knows everything.", nullptr},
    {9011, "Any time, pal. Jake knows everything.", nullptr},
};

// The show-item answers by subject.
constexpr ItemTopic jakeItems[] = {
    {itemMessage, 1},       {itemPsiComm, 2},     {itemPersonalCard, 3}, {itemGamblersCard, 4},
    {itemMarshallsCard, 5}, {itemPagersCard, 6},  {itemScrewdriver, 7},  {itemRobotHand, 8},
    {itemRolex, 9},         {itemCSMModel, 10},   {itemGoldenRing, 11},  {itemSilverDollar, 12},
    {itemFreezer, 13},      {itemSecretSign, 14},
};
// Keyed by the topic numbers of jakeItems; topic 14, the secret sign, has three entries while each
// other topic has one.
constexpr TopicText jakeItemLines[] = {
    {1, "Came in on the radio. That's all I know."},
    {2, "Hey, I know that thing! Where did you get it?"},
    {3, "Like a dog tag. Only they don't bury you with it."},
    {4, "All that's left of some poor guy who lost."},
    {5, "Marshall's? That's worth something, I can feel it."},
    {6, "Pager's card! I always said it was real!"},
    {7, "A screwdriver. No screws on this planet, pal."},
    {8, "Give the robot a hand, huh? Sorry, couldn't help it."},
    {9, "Nice watch. A touch of class."},
    {10, "Looks like a toy, but that's quality metal."},
    {11, "Fake. Trust me, I know gold."},
    {12, "That old dollar! It's been going round the colony for ever."},
    {13, "Whoa! Point that somewhere else. I'm leaving."},
    {14, "Put that away! Don't flash it around."},
    {14, "What is it?"},
    {14, "Never saw it. And if Marshall sees it, you're dead."},
};
constexpr const char* niceTrinket = "Nice trinket. I could sell that for you.";

void Offer(int32_t id) {
    AddDialogChoice(id, FindTreeChoice(jakeChoices, id));
}

// The first four topics show while their flag is exactly 1. The next four also pass their flag to
// Unlocked, together with a condition on topics asked of other characters, such as 260 on the
// gambler's Pager card topic. The show-object choice and the farewell 9000 always come last, in
// that order.
void FirstMenu() {
    conversationMenuUp = 1;
    if (jakeTopicHimself == 1) Offer(210);
    if (jakeTopicRadio == 1) Offer(220);
    if (jakeTopicNews == 1) Offer(230);
    if (jakeTopicCoverUp == 1) Offer(240);
    if (Unlocked(jakeTopicPagerCard, Asked(gamblerTopicPagerCard))) Offer(260);
    if (Unlocked(jakeTopicBlackUniforms,
                 Asked(jessicaTopicBlackUniforms) || Asked(jessicaTopicBlackUniforms2)))
        Offer(270);
    if (Unlocked(jakeTopicInnerCircle, Asked(ritaTopicChamberOwner) || Asked(hackerTopicNexus)))
        Offer(280);
    if (Unlocked(jakeTopicBiocontainers, Asked(hackerTopicBiocontainers))) Offer(290);
    AddDialogChoice(showObjectChoice, showObjectText);
    Offer(9000);
}

// The after-raid menu has no cross-character conditions: three flags, then the show-object choice
// and the farewell 9010.
void AfterRaidMenu() {
    conversationMenuUp = 1;
    if (jakeTopicRaid == 1) Offer(2010);
    if (jakeTopicBridge == 1) Offer(2025);
    if (jakeTopicDefence == 1) Offer(2030);
    AddDialogChoice(showObjectChoice, showObjectText);
    Offer(9010);
}

void Dispatch() {
    // Step 0 starts the introduction at position 10 and moves the step to -1 so it starts only
    // once; 1 and 2 build the two menus; any other value, -1 included, offers nothing.
    switch (jakeTopicStep) {
        case 0:
            jakeTopicStep = -1;
            dialoguePosition = 10;
            break;
        case 1:
            FirstMenu();
            break;
        case 2:
            AfterRaidMenu();
            break;
        default:
            break;
    }
}

void Topic(int32_t base, int32_t last) {
    // Every topic of Jake's is spoken in the same voice, DialogLineColonyCharacter05.
    SayTopic(jakeLines, base, last, DialogLineColonyCharacter05);
}

// A menu topic: back to the menu of `step`, its flag told, the others raised.
void Told(int32_t base, int32_t last, int32_t step, int32_t& flag,
          std::initializer_list<int32_t*> unlocks = {}) {
    // Topics chain through unlocks: the radio talk raises jakeTopicNews, which FirstMenu tests for
    // choice 230, and the news talk raises jakeTopicCoverUp for 240; topics that pass no list
    // raise nothing.
    Topic(base, last);
    ToldAt(step, flag, unlocks);
}

// Runs every topic block on each call in this fixed order; the EndTalkAt checks after a block
// carry that talk's story effects.
void Topics() {
    Topic(10, 14);
    // When GotoTopicStep(1) acts after the introduction, Jake becomes known at acquaintance level
    // 1 and jakeState is set to 1.
    if (GotoTopicStep(1)) {
        jakeAcquaintanceLevel = 1;
        jakeState = 1;
    }
    Told(210, 211, 1, jakeTopicHimself);
    Told(220, 228, 1, jakeTopicRadio, {&jakeTopicNews});
    Told(230, 233, 1, jakeTopicNews, {&jakeTopicCoverUp});
    Told(240, 251, 1, jakeTopicCoverUp);
    Told(260, 263, 1, jakeTopicPagerCard);
    Told(270, 273, 1, jakeTopicBlackUniforms);
    Told(280, 283, 1, jakeTopicInnerCircle);
    Told(290, 292, 1, jakeTopicBiocontainers);

    Topic(1010, 1013);
    // Rosa's message talk: at its end Jake gets destination 301 with next move time -1, where the
    // two later call-overs use 0, and Rosa's phase becomes 3.
    if (EndTalkAt(1)) {
        jakeNextMoveTime = -1;
        jakeDestination = 301;
        jakeState = 1;
        jakePhase = 2;
        rosaPhase = 3;
    }

    BeginSection(1020);
    for (int32_t step = 1021; step <= 1025; step++) {
        const SaidLine said = SayStep(jakeLines, step, DialogLineColonyCharacter05);
        if (step == 1022 && said.line == 1)
            PickUpItemFrom(itemMessage, jakeX, jakeY - handOverHeight);
    }
    if (EndTalkAt(1)) {
        // After the MESSAGE talk Jake heads for 322, the scene Jessica's conversation treats as
        // the gambling room, and the preacher's invitation is set.
        jakeDestination = 322;
        jakeNextMoveTime = 0;
        jakeState = 1;
        preacherInvitation = 1;
    }

    Topic(1030, 1034);
    if (EndTalkAt(1)) {
        jakeDestination = 311;
        jakeNextMoveTime = 0;
        jakeState = 1;
        // ripperWarning leaves 0 here; Jessica's menu step 5 tests it against 0 when choosing
        // between asking to move and her full menu.
        ripperWarning = 2;
    }

    // The after-raid topics return to step 2, so each ends back in AfterRaidMenu.
    Told(2010, 2019, 2, jakeTopicRaid);
    Told(2025, 2027, 2, jakeTopicBridge);
    Told(2030, 2032, 2, jakeTopicDefence);
    // EndTalkAt is given 1 for the first menu's farewell and 2 for the after-raid one; neither has
    // an effect attached.
    Topic(9000, 9001);
    EndTalkAt(1);
    Topic(9010, 9011);
    EndTalkAt(2);
}

}  // namespace

void JakeConversation() {
    // Per call: the menu for the current step, the brush-off, the show-item answers, then every
    // topic block of Topics.
    Dispatch();
    // The brush-off text is the Jake line stored under 7001, found in jakeLines by FindTreeLine.
    RunBrushOff(&jakeTopicStep, DialogLineColonyCharacter05, FindTreeLine(jakeLines, 7001).line);
    // niceTrinket is passed with the two item tables, as the one reply not tied to any of their
    // topics.
    ShowItemAnswers(jakeItems, jakeItemLines, DialogLineColonyCharacter05, niceTrinket);
    Topics();
}

// Hands out both tables as a pair, Jake's lines first and the choices second.
TreeTexts JakeTexts() {
    return {jakeLines, jakeChoices};
}
