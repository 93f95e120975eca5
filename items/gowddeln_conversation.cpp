// Gowddeln's conversation: the communicator calls of scene 372, the meeting and the walk
// through the flights 406-408, the council, the briefing before the ship and the closing joke.
#include "engine/game_clock.h"
#include "engine/shell_state.h"
#include "items/conversation_trees.h"
#include "items/conversation_trees_words.h"
#include "items/gowddeln_conversation_words.h"
#include "items/inventory_objects_words.h"
#include "runtime/actor_records.h"
#include "runtime/actors.h"
#include "runtime/conversation.h"
#include "runtime/dialog_choices.h"
#include "runtime/inventory.h"
#include "runtime/scene_runner.h"
#include "runtime/scene_runner_words.h"
#include "runtime/speakers.h"
#include "runtime/speech_colours.h"
#include "runtime/speech_subtitles.h"
#include "runtime/walk_area.h"
#include "scenes/late/flights_words.h"

namespace {

// Two seconds in clock units (2 * 65536), waited after the council runs out of topics.
constexpr int32_t councilEndDelay = 131072;  // 2 s
// Pixels above Gowddeln's position from which HandOver starts each item.
constexpr int32_t handOverRise = 50;         // the items fly from above his feet

constexpr TreeChoice gowddelnChoices[] = {
    {210, "Are we safe here?"},
    {220, "Was there no other way to get the memorizer?"},
    {230, "Do you really believe all that?"},
    {10, "Anything else."},
    {240, "Tell me about the technovirus."},
    {250, "Who are the Reptoids?"},
    {260, "Why do the Greys work with the Reptoids?"},
    {270, "Why does Earth matter to you?"},
    {280, "What is this bio-container inside my body?"},
    {290, "What is the key-card for?"},
    {2010, "Yes, I have everything."},
    {2020, "I feel something is still missing."},
    {2040, "Not yet."},
};

// Each line id has Gowddeln's text and the hero's reply, or nullptr for none. At 2207 and 2208 his
// text is a single space, and CouncilVoices shows the council on top of it.
constexpr TreeLine gowddelnLines[] = {
    {7001, "Hm? What is it you want?", nullptr},
    // The first call.
    {2001, "Can you hear me? One of ours never came back. Are you alone?", "Who is calling?"},
    {2002, "The one who pulled you out when our meeting went wrong. I saved you then.",
     "Gowddeln... it's you."},
    {2003, "I sensed it: the leader of the colony's guards was taken to the city centre.",
     "What became of them both?"},
    {2004, "There is still a chance. Tell me, have you got everything you need?", nullptr},
    {2011, "Then come to the city at once. We will meet there.", nullptr},
    {2021, "That feeling is the technology in you. Call me again when you are ready.", nullptr},
    {2031, "Have you got everything for the journey now?", nullptr},
    {2041, "Then we are wasting time.", nullptr},
    {2051, "We did all we could for you. Now catch that ship.", nullptr},
    // The closing joke.
    {2201, "Before you go, one more thing. Do you know how a Reptoid counts his crew?", "No. How?"},
    {2202, "He doesn't. He counts the empty bunks and hopes for the best.", "That's awful."},
    {2203, "It is the best one we have.", "Then I pity your parties."},
    {2204, "The council laughed at it for a week.", "The council laughs?"},
    {2205, "Listen for yourself.", "Go on, then."},
    {2206, "Council! The joke about the bunks!", ""},
    {2207, " ", "Was that laughing?"},
    {2208, " ", "I'll take that as a no."},
    {2209, "They will laugh later. Go now, and good luck.", nullptr},
    // The briefing.
    {2401, "So we meet again, as I promised.", "I wasn't sure we would."},
    {2402, "Your trip is arranged.", "How far am I going?"},
    {2403, "Further than any human has gone. Many light years.", "I don't know if I can do this."},
    {2404, "It is the only way.", "Then tell me what to do."},
    {2405, "You will board a Reptoid supply ship and get past its checks.", ""},
    {2406, "This card opens the ship's doors to you.", ""},
    {2407, "And this is an implant. It wakes when it is fired into someone.", "Fired with what?"},
    {2408, "Do you have an implant gun?", nullptr},
    {2410, "You must put one of the crew under your control.", "Without a fight?"},
    {2411, "It is the plan with the least violence. Trust it.", "All right."},
    {2412, "No human may walk the docks alone. Wear the holomask; this controls it.", ""},
    {2413, "Farewell, Quil. We will not meet again before you leave.", nullptr},
    // The council's topics.
    {241, "A virus made of machines. It rewrites whatever it enters, flesh or metal.", nullptr},
    {251, "The Reptoids rule this part of the galaxy by force.", "And the humans?"},
    {252, "Cargo, to them. Workers, samples, food.", "That's monstrous."},
    {253, "It is also their weakness: they need what they despise.", "How so?"},
    {254, "Without human genes their technovirus fails. Remember that.", nullptr},
    {261, "The Greys trade knowledge for protection.", "Do they trust each other?"},
    {262, "Never. But the Reptoids pay well.", "And you?"},
    {263, "We watch, and we wait for you.", nullptr},
    {271, "Earth holds the genes the technovirus needs.", "So Earth is next?"},
    {272, "Unless you stop it.", nullptr},
    {281, "The bio-container keeps the essence you carry alive.", "Can it be taken out?"},
    {282, "Not without killing you.", ""},
    {283, "Then we'll make sure nobody tries.", "Thanks."},
    {284, "It also hides you from their scanners, as long as it holds.", "For how long?"},
    {285, "Long enough, if you hurry.", "And if it fails?"},
    {286, "Then the ship will know what you are.", "Great."},
    {287, "Take the key-card seriously. It is how you will get out.", nullptr},
    {291, "The key-card opens the cargo holds of the ship.", "All of them?"},
    {292, "Every hold a crewman may enter.", nullptr},
    // The city.
    {8011, "You came. You are the chosen one, Quil.", "Chosen for what?"},
    {8012, "What did you bring with you?", "Everything I could carry."},
    {8013, "Everything?", "The memorizer is missing."},
    {8014, "That can be solved. Come with me.", nullptr},
    {8021, "This is the council. Listen to them.", ""},
    {8022, "An artefact of ours reacted to you the moment you landed.", "What artefact?"},
    {8023, "A piece of the Quil's legacy. It knows you.", "I don't know it."},
    {8024, "Then let us begin.", nullptr},
    {211, "For now. Their patrols do not come this far.", "And later?"},
    {212, "Later we will be gone.", nullptr},
    {221, "There was none. It had to come from their own base.", nullptr},
    {231, "Every one of us.", "Even you?"},
    {232, "Me most of all.", nullptr},
    {11, "We should join the others now.", nullptr},
};
constexpr TreeLine briefingWithImplants{2409, "Good. Then you are ready.",
                                        "Yes, and I have ammunition."};
constexpr TreeLine briefingWithout{2409, "Take this one, then.", "No, nothing to load it with."};
// The hero's reply after either 2409 variant.
constexpr const char* briefingLastReply = "What for?";

// The three council voices at their places (2207, 2208).
struct CouncilVoice {
    // Subtitle place of this voice. laugh is shown at 2207 and hesitate at 2208.
    int32_t x, y;
    const char* laugh;
    const char* hesitate;
};
constexpr CouncilVoice councilVoices[] = {
    {10100, 10200, "Ha!", "Er..."},
    {10300, 10100, "Hoo hoo!", "Hm."},
    {10550, 10350, "Heh.", "Well..."},
};
// Colour ramps in the same order as councilVoices, one per voice.
TextColourTable* const voiceRamps[] = {&redSpeechRamp, &tealSpeechRamp, &limeSpeechRamp};

const TreeLine& Text(int32_t step) {
    return FindTreeLine(gowddelnLines, step);
}

// Gowddeln's line (at voice place `voice`, 0 his own), then the reply when it has one.
int32_t Say(int32_t step, int32_t voice = 0) {
    // The place is set only for this one line and then reset to 0, so every other line uses
    // Gowddeln's own place.
    partnerPlace = voice;
    const int32_t started = DialogLinePartner(Text(step).line);
    partnerPlace = 0;
    ReplyTo(Text(step));
    // Returns DialogLinePartner's result. Callers act when it is 1 (handing over items) or 2
    // (showing the council voices).
    return started;
}

void Offer(int32_t id) {
    AddDialogChoice(id, FindTreeChoice(gowddelnChoices, id));
}

// Items of the briefing fly from above Gowddeln.
void HandOver(int32_t item) {
    PickUpItemFrom(item, static_cast<int32_t>(partnerActor.x),
                   static_cast<int32_t>(partnerActor.y - handOverRise));
}

void Walks() {
    const int32_t stage = gowddelnWalkStage;
    // Only these five stages move anyone. 40702 waits here until topic 10 sets 40703, and stage 0
    // ends the walks.
    if (stage != 40600 && stage != 40601 && stage != 40701 && stage != 40703 && stage != 40704)
        return;
    sequenceActive = scriptedWalk = 1;
    switch (stage) {
        case 40600:
            WalkActorUntilArrived(playerActor, 382, 299, 5);
            WalkActorUntilArrived(followerActor, 425, 299, 6);
            // At 40600 the partner's arrival alone decides the end. The hero and follower may
            // still be walking when the stage drops to 0.
            if (WalkActorUntilArrived(partnerActor, 317, 297, 11)) gowddelnWalkStage = 0;
            break;
        case 40601: {
            const int32_t arrived = WalkActorUntilArrived(partnerActor, 315, 267, 3);
            WalkActorUntilArrived(playerActor, 330, 267, -1);
            WalkActorUntilArrived(followerActor, 365, 268, -1);
            if (arrived) {
                gowddelnWalkStage = 40701;
                // Arriving in 40601 switches to scene 407 and sets the stage to 40701, which
                // continues the walk there.
                nextScene = 407;
            }
            break;
        }
        case 40701: {
            const int32_t arrived = WalkActorUntilArrived(partnerActor, 218, 266, 6);
            WalkActorUntilArrived(playerActor, 157, 270, 0);
            WalkActorUntilArrived(followerActor, 184, 286, 1);
            if (arrived) gowddelnWalkStage = 40702;
            break;
        }
        case 40703: {
            followPlayer = 1;
            const int32_t arrived = WalkActorUntilArrived(partnerActor, 406, 241, 2);
            WalkActorUntilArrived(playerActor, 364, 251, 1);
            if (arrived) {
                // Opens the flight 407 hatch. Stage 40704 waits until this word is back to 0
                // before walking through.
                flight407HatchDirection = 1;
                gowddelnWalkStage = 40704;
            }
            break;
        }
        default: {  // 40704: into 408 once the hatch has opened
            if (flight407HatchDirection != 0) break;
            const int32_t arrived = WalkActorUntilArrived(partnerActor, 408, 230, 2);
            WalkActorUntilArrived(playerActor, 408, 230, -1);
            if (!arrived) break;
            gowddelnWalkStage = 0;
            // Entering 408 closes the talk and sets the topic step to -1, so no menu comes back.
            EndConversation();
            gowddelnTopicStep = -1;
            nextScene = 408;
            break;
        }
    }
}

void Menus() {
    // The count is cleared first, so the checks below can see whether any topic was offered.
    dialogChoiceCount = 0;
    switch (gowddelnTopicStep) {
        case 1:
            if (gowddelnTopicSafety == 1) Offer(210);
            if (gowddelnTopicMemorizer == 1) Offer(220);
            if (gowddelnTopicBelief == 1) Offer(230);
            // Each topic word is 1 while it is offered. Its section raises it past 1, so the menu
            // drops it. "Anything else." appears only when none is left and the walk waits at
            // 40702.
            if (dialogChoiceCount == 0 && gowddelnWalkStage == 40702) Offer(10);
            break;
        case 2:
            if (gowddelnTopicTechnovirus == 1) Offer(240);
            if (gowddelnTopicReptoids == 1) Offer(250);
            if (gowddelnTopicGreys == 1) Offer(260);
            if (gowddelnTopicEarth == 1) Offer(270);
            if (gowddelnTopicBiocontainer == 1) Offer(280);
            if (gowddelnTopicKeyCard == 1) Offer(290);
            // When the council's topics are used up, takeoff is scheduled 2 s ahead, once, since
            // takeoffStep leaves 0.
            if (dialogChoiceCount == 0 && takeoffStep == 0) {
                takeoffStep = 1;
                takeoffTime = GameTimeAdd(gameClock, councilEndDelay);
            }
            break;
        case 3:
            Offer(HasItem(itemObject) ? 2010 : 2020);
            break;
        case 4:
            Offer(HasItem(itemObject) ? 2010 : 2040);
            break;
        default:
            break;
    }
}

// 2207 and 2208: the council's three voices while the blank line shows.
void CouncilVoices(int32_t step) {
    // The three voices are drawn only when Say returns 2, each at its own place and in its own
    // colour.
    if (Say(step) != 2) return;
    for (int32_t i = 0; i < 3; i++) {
        const CouncilVoice& v = councilVoices[i];
        ShowSpeechSubtitles(v.x, v.y, step == 2207 ? v.laugh : v.hesitate, speechFont,
                            *voiceRamps[i]);
    }
}

void Briefing() {
    BeginSection(2400);
    for (int32_t step = 2401; step <= 2405; step++) Say(step);
    // The card and the implant are handed over only when their lines return 1.
    if (Say(2406) == 1) HandOver(itemImplantCard);
    if (Say(2407) == 1) HandOver(itemSpecialImplant);
    Say(2408);
    // With implants, no item changes hands. Without them, Gowddeln gives itemImplant138 when his
    // line returns 1.
    if (briefingHasImplants != 0) {
        ReplyTo(briefingWithImplants);
        DialogLinePartner(briefingWithImplants.line);
    } else {
        ReplyTo(briefingWithout);
        if (DialogLinePartner(briefingWithout.line) == 1) HandOver(itemImplant138);
    }
    PlayerDialogLine(briefingLastReply);
    Say(2410);
    Say(2411);
    if (Say(2412) == 1) HandOver(itemHolomaskControl);
    Say(2413);
    // The briefing ends the topic at -1 and then waits for the spoken text.
    if (GotoTopicStep(-1)) WaitForSpokenText();
}

}  // namespace

void GowddelnConversation() {
    // Walks runs before the menus so that a stage change, such as reaching 40702, is seen by Menus
    // in the same pass.
    Walks();
    Menus();
    RunBrushOff(&gowddelnTopicStep, DialogLinePartner, Text(7001).line);

    BeginSection(2000);
    for (int32_t step = 2001; step <= 2004; step++) Say(step);
    // The first call leads to step 3, whose menu depends on itemObject, and marks the call as
    // done.
    if (GotoTopicStep(3)) gowddelnFirstCallDone = 2;

    BeginSection(2010);
    Say(2011);
    // Agreeing to come to the city leads to step 6 and sets the agreement word.
    if (GotoTopicStep(6)) {
        WaitForSpokenText();
        gowddelnCityAgreed = 2;
    }
    BeginSection(2020);
    Say(2021);
    if (GotoTopicStep(3)) WaitForSpokenText();
    BeginSection(2030);
    Say(2031);
    // 2030 to 2031 leads to step 4, which offers 2010 or 2040 again. Answering 2040 stays at step
    // 4 too.
    GotoTopicStep(4);
    BeginSection(2040);
    Say(2041);
    if (GotoTopicStep(4)) WaitForSpokenText();
    BeginSection(2050);
    Say(2051);
    if (GotoTopicStep(6)) WaitForSpokenText();

    BeginSection(2200);
    for (int32_t step = 2201; step <= 2206; step++) Say(step);
    CouncilVoices(2207);
    CouncilVoices(2208);
    Say(2209);
    if (GotoTopicStep(-1)) WaitForSpokenText();

    Briefing();

    BeginSection(240);
    // The council topics are spoken from voice places 1 to 3 instead of Gowddeln's own place.
    Say(241, 2);
    if (GotoTopicStep(2)) gowddelnTopicTechnovirus++;
    BeginSection(250);
    for (int32_t step = 251; step <= 254; step++) Say(step, 3);
    if (GotoTopicStep(2)) {
        gowddelnTopicReptoids++;
        // Telling about the Reptoids raises the Greys and Earth topics. The bio-container topic
        // raises the key-card one, and the memorizer topic raises belief.
        RaiseToOffered(gowddelnTopicGreys);
        RaiseToOffered(gowddelnTopicEarth);
    }
    BeginSection(260);
    for (int32_t step = 261; step <= 263; step++) Say(step, 3);
    if (GotoTopicStep(2)) gowddelnTopicGreys++;
    BeginSection(270);
    Say(271, 3);
    Say(272, 3);
    if (GotoTopicStep(2)) gowddelnTopicEarth++;
    BeginSection(280);
    Say(281);
    Say(282);
    DialogLineColonyCharacter03(Text(283).line);
    ReplyTo(Text(283));
    Say(284);
    Say(285, 2);
    Say(286, 2);
    Say(287);
    if (GotoTopicStep(2)) {
        gowddelnTopicBiocontainer++;
        RaiseToOffered(gowddelnTopicKeyCard);
    }
    BeginSection(290);
    Say(291, 1);
    Say(292, 1);
    if (GotoTopicStep(2)) gowddelnTopicKeyCard++;

    BeginSection(8010);
    for (int32_t step = 8011; step <= 8014; step++) Say(step);
    // The meeting ends at step 1 and starts the walk at 40601.
    if (GotoTopicStep(1)) gowddelnWalkStage = 40601;
    BeginSection(8020);
    Say(8021);
    Say(8022, 2);
    Say(8023, 3);
    Say(8024);
    // The council introduction leads to step 2, the council topic menu.
    GotoTopicStep(2);

    BeginSection(210);
    Say(211);
    Say(212);
    if (GotoTopicStep(1)) gowddelnTopicSafety++;
    BeginSection(220);
    Say(221);
    if (GotoTopicStep(1)) {
        gowddelnTopicMemorizer++;
        RaiseToOffered(gowddelnTopicBelief);
    }
    BeginSection(230);
    Say(231);
    Say(232);
    if (GotoTopicStep(1)) gowddelnTopicBelief++;
    BeginSection(10);
    Say(11);
    // "Anything else." closes the talk at -1 and starts the walk to the hatch at 40703.
    if (GotoTopicStep(-1)) gowddelnWalkStage = 40703;
}

TreeTexts GowddelnTexts() {
    // Only the lines and choices are exported. The two 2409 variants and the last reply are left
    // out.
    return {gowddelnLines, gowddelnChoices};
}
