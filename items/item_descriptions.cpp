/*
 * Chooses an item's text at the moment it is asked for rather than storing it. ItemDescription
 * first tries the items whose wording follows story state, then the fixedTexts table, and returns
 * null when neither has text. DrawItemDescription runs the current line key through it and shows
 * the result in a text box at the line position.
 */
#include "items/item_descriptions.h"

#include "engine/shell_state.h"
#include "items/inventory_objects.h"
#include "items/item_uses_words.h"
#include "runtime/inventory.h"
#include "runtime/lines.h"
#include "scenes/colony/preachers_room_words.h"
#include "scenes/first/sphere_hall_words.h"
#include "scenes/first/wake_room_words.h"

namespace {

constexpr int32_t lastSystemLineKey = 0x400000;  // keys of group 0 lie below

// One id-to-text pair; several ids may point at the same string, as implants 138 and 142 both use
// implantText.
struct FixedText {
    int32_t id;
    const char* text;
};

constexpr const char* implantText = "A control implant. Small, and nasty.";
constexpr const char* marshallsText = "Marshall's. He won't miss it yet.";
constexpr const char* dataReaderText = "A data reader. It reads code cards.";
constexpr const char* maintenanceKeyText = "A maintenance key.";
constexpr const char* cutterText = "A cutter. Sharp enough for metal.";
constexpr const char* communicatorText = "A communicator. It keeps us in touch.";
constexpr const char* microjackText = "A Y-microjack. It splits one signal into two.";
constexpr const char* accessCardText = "A plastic card with a magnetic strip.";
constexpr const char* pouchText =
    "The ultimate smuggling pouch.|Nobody will look for it inside me.";

// Searched front to back, so on a repeated id the first entry would win; ids handled by the state
// cases in ItemDescription return before reaching it.
const FixedText fixedTexts[] = {
    {itemImplant138, implantText},
    {itemImplant142, implantText},
    {itemMarshallsCard, marshallsText},
    {itemMarshallsPaper, marshallsText},
    {itemDataReader137, dataReaderText},
    {itemDataReader169, dataReaderText},
    {itemDataReader170, dataReaderText},
    {itemDataReader171, dataReaderText},
    {itemMaintenanceKey165, maintenanceKeyText},
    {itemMaintenanceKey166, maintenanceKeyText},
    {itemCutter158, cutterText},
    {itemCutter162, cutterText},
    {itemCommunicator160, communicatorText},
    {itemCommunicator161, communicatorText},
    {itemYMicrojack167, microjackText},
    {itemYMicrojack168, microjackText},
    {itemACard, accessCardText},
    {itemCardFromHall, accessCardText},
    {itemHolomaskControl, "It works the holomask. A new face at a touch."},
    {itemFreezer, "A freezer. It stops a man cold."},
    {itemPager, "A pager. Somebody might answer it."},
    {itemTrackingImplant, "A tracking implant. Whoever carries it can be found."},
    {itemPreachersCard, "The preacher's card."},
    {itemTiles150, "Tiles with strange signs on them."},
    {itemObject, "I have no idea what this is."},
    {itemPsiComm, "A psi comm. It reaches minds, not ears."},
    {itemSpecialImplant, "A special control implant.|It was made for one job only."},
    {itemWithImplant, "The biocontainer, with the implant inside."},
    {itemImplantCard, "A card that came with the implants."},
    {itemNotebook152, "A notebook. Most of the pages are torn out."},
    {itemNotebook153, "A notebook full of notes and sketches."},
    {itemSketch, "A sketch somebody drew in a hurry."},
    {itemEmptyGasTank, "An empty gas tank."},
    {itemFullGasTank, "A full gas tank. Heavy."},
    {itemStdCard, "A standard access card."},
    {itemSecCard, "A security card. It should open a few doors."},
    {itemScrewdriver, "A screwdriver. Always handy."},
    {itemRedRing, "A red ring. It glows faintly."},
    {itemGreenRing, "A green ring. It glows faintly."},
    {itemBlueRing, "A blue ring. It glows faintly."},
    {itemCyanRing, "A cyan ring. It glows faintly."},
    {itemGlowingLens, "A lens. It glows from within."},
    {itemBlade, "A sharp blade."},
    {itemMessage, "A message. It was meant for me."},
    {itemHalfACard, "Half of a card. Where is the rest?"},
    {itemOtherHalf, "The other half of a card."},
    {itemPagersCard, "The pager's card."},
    {itemSilverDollar, "A silver dollar. Old, but it still shines."},
    {itemGoldenRing, "A golden ring."},
    {itemCSMModel, "A small model of the C.S.M."},
    {itemRolex, "A Rolex. It still ticks.|Worth a small fortune back home."},
    {itemPersonalCard, "A personal card with an access code."},
    {itemTarotCard145, "A tarot card. The Tower."},
    {itemTarotCard146, "A tarot card. The Moon."},
    {itemTarotCard147, "A tarot card. The Hanged Man."},
    {itemSecretSign, "A secret sign. It must mean something here."},
    {itemRobotHand, "A robot hand. It still twitches."},
    {itemMask, "A breathing mask."},
    {itemOxygenTank, "A small tank of oxygen."},
    {itemGunLoad, "A charge for a laser gun."},
    {itemStonePlate, "A stone plate with carvings.|It looks older than this whole place."},
    {itemTiles109, "A handful of tiles."},
};

// Returns known once broadcastSeen is nonzero and before while it is 0, so each of these texts
// changes as soon as the broadcast has been seen.
const char* MissionText(const char* known, const char* before) {
    return broadcastSeen ? known : before;
}

// Any load other than the four implant ids, 0 included, reads as empty.
const char* ImplantGunText() {
    if (implantGunLoad == itemTrackingImplant)
        return "An implant gun, with a trace implant inside.";
    if (implantGunLoad == itemImplant138 || implantGunLoad == itemImplant142)
        return "An implant gun, loaded with a control implant.";
    if (implantGunLoad == itemSpecialImplant)
        return "An implant gun, with the special control implant inside.";
    return "An implant gun. Empty.";
}

}  // namespace

const char* ItemDescription(int32_t id) {
    // A range test: every id from the first to the fourth blood sample inclusive shares this text.
    if (id >= itemBloodSample1 && id <= itemBloodSample4)
        return MissionText("A sample of blood. Maybe my own.", "Somebody's blood sample.");
    if (id == itemGamblersCard)
        return gamblersCardKnown ? "It opens the chamber next to mine."
                                 : "An old access card. I wonder which door it opens.";
    if (id == itemFuse)
        return fuseMelted ? "The fuse has melted. It is no good now."
                          : "FUSE: a safety device in a circuit.|A thin wire that melts|"
                            "when too much current flows|and so breaks the circuit.";
    if (id == itemMemorizer)
        return MissionText(
            "It searches, generates and memorizes codes,|"
            "and induces signals in nearby devices.",
            "It looks like an overgrown pocket calculator.");
    if (id == itemCrystalCone)
        return MissionText("The crystal is vital for the mission.|I must keep it hidden.",
                           "I found it between the tiles.|There must be a link.");
    // Asks HasItem at the time of drawing, so the text changes in the first frame after the
    // memorizer is taken.
    if (id == itemBiocontainer9)
        return HasItem(itemMemorizer) ? "It is inside me. Only the memorizer can get it out."
                                      : "It is inside me. I had better find a way to get it out.";
    // Both biocontainer forms use pouchText once the broadcast is seen; before it, form 8 mentions
    // the crystal and form 1 the live tissue.
    if (id == itemBiocontainer8) return MissionText(pouchText, "It holds the crystal.");
    if (id == itemBiocontainer1)
        return MissionText(pouchText, "A hollow mass of live tissue.|It pulses in my hand.");
    // gunCharged 0 and 1 have texts; any other value returns null and DrawItemDescription shows no
    // box.
    if (id == itemGun) {
        if (gunCharged == 0) return "A laser gun. Not charged.";
        return gunCharged == 1 ? "A laser gun. Charged and ready." : nullptr;
    }
    if (id == itemNecklace) {
        // necklaceState 0 and 1 share the stuck-on text, 2 has its own, and any other value
        // returns null.
        if (necklaceState == 0 || necklaceState == 1)
            return MissionText("I should get this thing off|before it gives me away.",
                               "It is stuck around my neck, and it chafes.");
        return necklaceState == 2 ? "It is off, but it is still working." : nullptr;
    }
    if (id == itemImplantGun) return ImplantGunText();
    // Reached only when no state case matched; an id found in neither place yields null.
    for (const FixedText& t : fixedTexts)
        if (t.id == id) return t.text;
    return nullptr;
}

void DrawItemDescription() {
    // Done before the line check, so input counts as active whenever an item is held, even with no
    // description shown.
    if (heldItem != 0) inputActivity = 1;
    // Only keys 1 to 0x3FFFFF are treated as item ids: 0 or a negative key means no current line,
    // and keys from lastSystemLineKey up, 0x400000 itself included, are never looked up.
    if (currentLine <= 0 || currentLine >= lastSystemLineKey) return;
    const char* text = ItemDescription(currentLine);
    // A null text, from an unknown id or a state without a description, draws nothing.
    if (text) ShowTextBox(lineX, lineY, text);
}
