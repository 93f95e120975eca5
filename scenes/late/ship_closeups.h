// The ship's three small close-ups (the card slot, the push button and the elevator's call
// panel): draggable windows over a room that a room opens with the word they report to.
// They run in the ship chapter's tick, in that order around the elevator machine.
#pragma once
#include <cstdint>

// Opens the card slot at (x, y); an accepted card writes 1 into `flag`.
void OpenCardSlot(int32_t x, int32_t y, int32_t* flag);
// Opens the button at (x, y); a press writes 1 into `flag`.
void OpenButtonPanel(int32_t x, int32_t y, int32_t* flag);
// Opens the call panel at (x, y); the cabin's arrival at this level writes 1 into `flag`.
void OpenCallPanel(int32_t x, int32_t y, int32_t* flag);

// Their frames, while they are shown (each closes itself below the ship's scenes).
void RunCardSlot();
void RunButtonPanel();
void RunCallPanel();
