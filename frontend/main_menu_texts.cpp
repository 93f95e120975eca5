// The main menu's words: the credits portraits and their quotes, the new-game page's
// help and the narration of every death.
#include "frontend/main_menu.h"

// CreditsPage turns the zone under the cursor into hotspot 50 plus the zone and, when an entry's
// line equals it, shows the label on the sentence line and says that line on a click.
// PortraitQuotes then shows the quote while currentLine is SceneLineKey(1, line). For example,
// zone 3 gives hotspot 53 and ELENA. 56 has no portrait because it is the back button's hotspot.
// Every entry is scanned without a break, so the order is free, but a line listed twice would act
// twice.
const PortraitText creditsPortraits[portraitCount] = {
    {51, "MIRA", "I painted every wall of the base twice.|The aliens liked the second coat."},
    {52, "TOBIAS", "Somewhere in my code a drone|is still looking for you."},
    {53, "ELENA", "Every sound you hear|was once a kitchen pan."},
    {54, "JONAS", "I wrote the lines.|The hero added the sarcasm."},
    {55, "KAI", "Music for a world|that does not exist. Yet."},
    {57, "LENA", "I tried every door in the game.|Most of them were locked."},
};

// Indexed by cursorHotspot minus 58, so the order must follow the buttons NewGamePage lays out: 58
// starts a new game with easyModeChoice 1, 59 starts one with easyModeChoice 0, and 60 asks for
// the demo list. The hovered button's text is drawn through DrawTextPanel in the caption font
// below the three buttons.
const char* const newGameHelpTexts[3] = {
    "EASY MODE|A skip icon appears at each of the major logical puzzles: with it you can "
    "leave the puzzle out and go on. Use it with care, skipping may spoil the game.",
    "NORMAL MODE|Every puzzle is yours to solve. During the major ones the game drops a "
    "hint now and then.",
    "DEMO|The game plays itself.|>ESC leaves the demo mode.|>SPACE skips to the next demo "
    "script.|>BACKSPACE returns to the previous one.",
};

namespace {

// Narrations that several deaths share are written once here and named in each of their entries.
// The anonymous namespace keeps these names out of other files.
constexpr const char* laser = "A beam of light, a smell of burning, then nothing.";
constexpr const char* guards = "The guards did not ask any questions.|They did not need to.";
constexpr const char* ambush = "A bad place for an ambush.|MARSHALL saw you first.";
constexpr const char* trap = "A trap needs a bait and a hook.|Yours had only one of them.";

}  // namespace

// DeathNarration compares every entry's key with currentLine, which EnterMainMenu sets by saying
// gameOverLine, and shows the matching text in a text box at lineX, lineY. The size is fixed by
// gameOverNarrationCount in main_menu.h, so a new death needs that count raised as well. A key
// given twice would show two boxes at once.
const MenuLineText gameOverNarrations[gameOverNarrationCount] = {
    {0x10013E, "The aliens wanted to know what their device does to a human.|Now they know."},
    {0x100101, laser},
    {0x100104, laser},
    {0x100102, "The drone was faster.|It always is, once it has seen you."},
    {0x100105, "A security drone found you|before you found a way out."},
    {0x100103, guards},
    {0x100106, guards},
    {0x1001FF,
     "Congratulations! You have reached the end of the demo.|The rest of the story "
     "waits in the full game."},
    {0x100109, "You left the crystal cone where anyone could see it.|The greys saw it."},
    {0x10010A, "The greys looked into the biocontainer.|The crystal cone was inside."},
    {0x10010B,
     "The default access code was the first one the greys tried.|It opened the way "
     "to the crystal cone."},
    {0x10010C, "The greys read your memorizer.|The code led them straight to the crystal cone."},
    {0x100108,
     "The security ball rolled on with its rounds.|There was nothing left of you to "
     "stop it."},
    {0x100107,
     "A security drone turned the corner right in front of you.|There was nowhere "
     "to go."},
    {0x100110, "A security drone came out of the shaft|just as you stood below it."},
    {0x100111, "Inside the shaft there was no room|to get out of the drone's way."},
    {0x100122, "MARSHALL found the RIPPER's body.|It did not take him long to find you."},
    {0x100120, ambush},
    {0x100121, ambush},
    {0x100123, "JESSICA waited as long as she could.|Time ran out for both of you."},
    {0x100124, "The bridge raised the alarm.|The Controllers came at once."},
    {0x100125, "The bridge faded away under your feet."},
    {0x100126, "The Controllers came back.|They shot first."},
    {0x100127, "The Controllers came back|and found you where you should not be."},
    {0x100128,
     "The implant was outside a body for too long.|Its signal died, and so did your "
     "chances."},
    {0x100129, "There was no air left to breathe."},
    {0x10012A, "The Reptoids caught you.|They were not gentle about it."},
    {0x10012B,
     "The gas alarm went off in the storage area.|Nobody came to switch it off for "
     "you."},
    {0x100132, "The gas leaked out before the trap was sprung.|The Reptoids smelled it."},
    {0x10012C, "Intruder alarm.|Every door on board locked at once."},
    {0x10012D, "You walked straight into the Reptoids."},
    {0x10012E, "The malfunction of the booth was detected.|So were you."},
    {0x10012F, "The medical scan found the control implant.|The crew knew what that meant."},
    {0x100130, "Without BLOOM there was no way on."},
    {0x100131, "You reached the security room too late."},
    {0x100133, "The elevator doors opened|right in front of the Reptoids."},
    {0x100134, "The crewmembers were awake.|They saw you at once."},
    {0x100135, "The elevator ran out of control|and stopped at no level at all."},
    {0x100136, "No authorisation.|The ship's defences did the rest."},
    {0x100137,
     "The gravity generator shut down.|The whole ship knew that something was "
     "wrong."},
    {0x100138, "A Reptoid officer had stayed on Level D.|He was waiting for you."},
    {0x100139, "Wrong level.|The doors opened on the wrong people."},
    {0x10013A, "You were caught in the trap yourself."},
    {0x10013B, "The trap was too obvious.|Nobody walked into it."},
    {0x10013C, trap},
    {0x10013D, trap},
};
