// Show-item questions: in a conversation the player shows an item from the
// inventory, asks one of four questions about it, and the partner answers with
// the lines written for that item, or with a general answer. A block lists, for
// every item the partner knows, AskAboutItem (item) and that item's answer
// lines, and last AskAboutHeldItem and the general answer lines.
#pragma once
#include <cstdint>

constexpr int32_t maxShownItems = 100;
constexpr int32_t generalAnswerItem = 10199;  // an id no item has

// Items whose AskAboutItem found them in hand in this run of a block.
extern int32_t shownItemList[maxShownItems];
extern int32_t shownItemCount;
extern char questionText[64];  // the question asked

// ((k mod 10) + 20 (k div 10)) x 10 + 15000 for k = the id's low half - 10000.
int32_t ItemDialogStep(int32_t item);
// dialogStepCounter := the item's step; with the item in hand, asks the question
// (conversation negated, state 1) or, once it was asked, starts the answer
// (state 2).
void AskAboutItem(int32_t item);
// AskAboutItem for a held item without an answer of its own in this block.
void AskAboutHeldItem();
