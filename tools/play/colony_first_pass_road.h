// The colony's first pass played through the game's input, in stretches of stages that each
// play on from where the one before ends: from the night of the first day (the RIPPER gone to
// bed) through the first mass and the beating to the new day's first talk; on the second day
// RITA's reading and her room entered behind her back (her cabinet's lock, the king's card on
// the slot, the secret chambers found, the RIPPER's meeting in the book room); the way back
// into the passage with the PAGER'S CARD; and from the secret chambers' passage (325) through the
// sensor wall to the notebook table, the diary opened, JESSICA's walk up to the hero and her talk,
// her lead across the passage into the photograph chamber, where the PREACHER's plans end his talk
// with the punishment's fade, its narration and film 8 into the city (401). A stage returns false
// once a step failed (the driver holds why); `keep` runs at each of its milestones.
//
// Nothing of the first pass sends RITA out of her room for good: the PREACHER's word that would
// needs the Quil asked in his room, behind the church door's doorway that ends the demo part.
// She goes out on her rounds when she will, and the hero, without a card for her door, slips in
// as she comes out through it.
#pragma once

#include <functional>

#include "tools/play/road_steps.h"

namespace colony_first_pass {

// From the chambers corridor (350) with the RIPPER gone to bed: out through the hub, the
// tunnel door and the plaza into the toilet (323), where SEBASTIAN is asked for help and then
// what is happening, where the hero is and about the aliens; out to the plaza, where the bell
// rings; the mass (310) and JESSICA's greeting there; the altar (313), where the RIPPER comes
// up to the hero. Milestones: 323 entered, his talk over, 310 entered, her greeting over, 313
// entered.
bool TheToiletAndTheFirstMass(GameDriver& game, const Milestone& keep);

// From the altar with the RIPPER on his way: his words there clicked through, his walk out
// into the church area, the beating (309), his threat over the hero lying in 314, the night;
// on the new day the doctor's talk where the hero wakes. Milestones: his talk at the altar
// over, 309 entered, his threat over, the doctor's talk over.
bool TheBeatingAndTheNewDay(GameDriver& game, const Milestone& keep);

// The second day. From the church area after the doctor's talk, or the book room: JESSICA's
// first talk at the altar (she is asked nothing, just won over); the hub, where the doctor comes
// a minute after she has gone and invites the hero to the gambling room; there his account of
// JESSICA, who comes back to the hub. Milestones: her talk over, his invitation had, his account
// had. (Until the doctor has given his account he keeps out of the secret chambers' passage,
// and, bound for the chambers, would stand in RITA's room for good, which keeps her home.)
bool JessicaAndTheDoctorsInvitation(GameDriver& game, const Milestone& keep);
// From the book room: JESSICA in the hub asks the hero to the gambling room; there she tells
// how she came to Mars and her story, hears the hero's and names the safe places. Milestones:
// her request had, her story and the hero's told. (Until then she too keeps out of the
// passage.)
bool JessicasStory(GameDriver& game, const Milestone& keep);

// From the church area (or the plaza or the book room): to the book room, RITA asked home when
// she is met there and waited for at home; her door, her room, her reading (each card turned
// with a click) and thanks. Milestones: 324 entered, her reading had.
bool RitasReading(GameDriver& game, const Milestone& keep);
// From the tarot room with RITA at home: out to the book room by the door to the plaza, until
// RITA goes out on her rounds; her door, opened as she comes through it, taken while it stands
// open; the king's TAROT CARD taken from her table. Milestones: by the plaza door, 324 entered
// with RITA out, the card held.
bool BehindRitasBack(GameDriver& game, const Milestone& keep);

// In the tarot room (324) with RITA away: the cabinet's lock worked to its solution by clicks
// and DONE, which opens the cabinet. Milestone: the cabinet open.
bool TheTarotCabinetOpened(GameDriver& game, const Milestone& keep);
// From the tarot room (324) with its cabinet open and RITA away, the PAGER'S CARD held: the
// great book pushed aside, the card on the slot, through the secret door into the passage
// (325) for the first time; back through the tarot room to the book room, where the RIPPER
// meets the hero (his talk sends RITA home and shuts her cabinet). Milestones: 325 first
// entered, the RIPPER's talk over.
bool TheSecretChambersFound(GameDriver& game, const Milestone& keep);

// From the hub, the plaza or the book room after the RIPPER's meeting, the PAGER'S CARD held:
// in the plaza until RITA has gone out on her rounds, the book room, her door opened with the
// card, her room; the cabinet's lock worked again and DONE, the slot, the secret door, the
// passage (325). Milestones: in the plaza, the book room with RITA out, the tarot room, the
// cabinet open, 325 entered.
bool BackIntoThePassage(GameDriver& game, const Milestone& keep);

// From the passage (325): the NOTEBOOK from 326 (unless held), the door to 327, the BOOK
// pulled, the PAGER'S CARD on the SENSOR, through the WALL into the notebook table (328).
// Milestones: 327 entered, 328 entered.
bool ThroughTheSensorWall(GameDriver& game, const Milestone& keep);
// From the notebook table entered through the wall: the diary opened to its first page, the
// star map copied into the NOTEBOOK, the diary closed; back at the table JESSICA walks up to
// the hero and talks; each of her new questions taken, then who the Nexus is, which sends her
// off ahead. Milestones: the diary opened (the map copied), back at the table with her talk
// begun, her talk over with her lead under way.
bool TheDiaryAndJessica(GameDriver& game, const Milestone& keep);
// From her talk's end: her lead to the table's edge, the fade, the passage crossed beside her
// into the photograph chamber (326), where the PREACHER's talk begins. Milestones: 325 entered,
// 326 entered with his talk begun.
bool JessicaLeadsToThePreacher(GameDriver& game, const Milestone& keep);
// From the PREACHER's first words in 326: each of his plans asked, then what he suggests, which
// ends the talk; the fade, the narration held through the black and film 8, whose follow-up is
// the shaft's foot (401). Milestones: the talk over, film 8 begun, 401 entered.
bool ThePreachersPlansToFilm8(GameDriver& game, const Milestone& keep);

// The stages above in turn: from the passage (325) to 401 after film 8.
bool FromThePassageToFilm8(GameDriver& game, const Milestone& keep);

// RITA's part of the second day, the stages above in turn (JESSICA's and the doctor's first): from
// the church area or the book room to the RIPPER's meeting over in the book room.
bool RitasPartToTheMeeting(GameDriver& game, const Milestone& keep);

// The whole first pass from the night on: from the chambers corridor (350) with the RIPPER gone
// to bed, the toilet and the first mass, the beating and the new day; the PAGER'S CARD's road
// (pagers_card_road.h) with RITA's part played where it wants the RIPPER's meeting; back into
// the passage and on to 401 after film 8. RITA's rounds are waited for twice (for her reading
// at home, and out of her room after the meeting), each up to half an hour of play.
bool FromTheNightToFilm8(GameDriver& game, const Milestone& keep);
// The same with another road for the card: from the new day to the card held, `toTheMeeting`
// played where it wants the RIPPER's meeting (as pagers_card::ThePagersCard does).
using CardRoad = std::function<bool(GameDriver& game, const Milestone& keep,
                                    const std::function<bool()>& toTheMeeting)>;
bool FromTheNightToFilm8(GameDriver& game, const Milestone& keep, const CardRoad& cardRoad);

}  // namespace colony_first_pass
