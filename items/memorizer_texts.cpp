/*
 * Holds the memorizer's texts. initialMemorizerTexts is the starting state and memorizerTexts the
 * live copy that the close-up and the link read and change. ShipStartMemorizerTexts re-seeds the
 * live copy for the ship chapter. SyncGadgetTexts either resets it for a new game or passes its
 * changeable fields through the game blocks, which serve both saving and loading.
 */
#include "items/memorizer_texts.h"

#include <algorithm>
#include <cstring>

#include "state/gameblocks.h"
#include "state/save_request.h"

const MemorizerTexts initialMemorizerTexts = {
    .firstCardLabel = "A CARD",
    .secondCardLabel = "CARD FROM HALL",
    .localCodeList = {"comm.link to sec. sphere", "comm.link to maint.robot",
                      "comm.link to biocontainer", "comm.link to container"},
    .dataNameList = {"SEC.LEVEL 4", "SEC.LEVEL 6", "NECKLACE ON", "NECKLACE OFF", "ROUTE 101",
                     "ROUTE 102", "ROUTE 103", "CHECK POINT exh.2", "ROUTE 101", "R#U?E 1%2",
                     "RO*TE 1!3", "CHECK POINT exh.2"},
    .keyCodeField = "k7w2r9d4m1p8s3v6x0c5...",
    .remoteCodeList = {"gv9oy3ncqe7zlb5mja1w...", "mf1zb6vxoj8kwe2qnl4y...",
                       "yc5jq2mgvz9abo7lwx3n...", "ew3nk6zbqy4vjl8cog2m..."},
    .multiCodes = {"SEC.LEVEL HC-9", "BRIDGE ON", "BRIDGE OFF"},
};

MemorizerTexts memorizerTexts = initialMemorizerTexts;

namespace {

// The ship's own remote codes, in the memorizer's form.
constexpr const char* shipRemoteCodes[remoteCodeSlots] = {
    "q4hz8nwc1xk6tr3bym0e...", "d2va7ulf5ps9ojx4kn8g...", "zr6mc3ehw1yq8bt5vl0s...",
    "nb0fx9kj2gw7da4mzu6r..."};

}  // namespace

void ShipStartMemorizerTexts() {
    // Keeps the current key-code field as the only stored code after the fixed entries and drops
    // any others. It also resets the generated count, so Generate hands out entries 1-3 of the
    // ship's codes.
    CopyMemorizerText(memorizerTexts.localCodeList[fixedLocalCodes], memorizerTexts.keyCodeField);
    localCodeCount = fixedLocalCodes + 1;
    memorizerFirstRow = 0;
    memorizerCodesGenerated = 0;
    for (int32_t i = 0; i < remoteCodeSlots; i++)
        CopyMemorizerText(memorizerTexts.remoteCodeList[i], shipRemoteCodes[i]);
}

namespace {

constexpr uint32_t firstCardId = 1;
constexpr uint32_t secondCardId = 2;
// A stored code at entry k uses block id 50 + k.
constexpr uint32_t localCodeIdBase = 50;  // + entry
constexpr uint32_t routeNameId = 81;      // data names 9 and 10
constexpr uint32_t keyCodeId = 91;
constexpr uint32_t remoteCodeId = 92;

// A restored text always ends inside its field, whatever the save held.
template <int32_t size>
void SyncText(uint32_t id, char (&text)[size]) {
    // The array size is taken from the field itself, so each block covers the whole field.
    SyncGameBlockData(id, text, size);
    if (saveLoadRequest != saveLoadSave) text[size - 1] = 0;
}

}  // namespace

void SyncGadgetTexts(int32_t newGame) {
    if (newGame) {
        memorizerTexts = initialMemorizerTexts;
        std::strcpy(memorizerTexts.firstCardLabel, newGameCardLabel);
        std::strcpy(memorizerTexts.secondCardLabel, newGameCardLabel);
        return;
    }
    // Clamped before the loop, so the loop stays inside localCodeList even when the count held a
    // bad value.
    localCodeCount = std::clamp(localCodeCount, fixedLocalCodes, localCodeSlots);
    gameBlockKeyBase = gadgetTextKeyBase;
    SyncText(firstCardId, memorizerTexts.firstCardLabel);
    SyncText(secondCardId, memorizerTexts.secondCardLabel);
    // Only stored codes after the fixed comm.link entries are synced; the fixed entries and the
    // other data names always come from initialMemorizerTexts.
    for (int32_t k = fixedLocalCodes; k < localCodeCount; k++)
        SyncText(localCodeIdBase + k, memorizerTexts.localCodeList[k]);
    SyncText(routeNameId, memorizerTexts.dataNameList[9]);
    SyncText(routeNameId + 1, memorizerTexts.dataNameList[10]);
    SyncText(keyCodeId, memorizerTexts.keyCodeField);
    SyncText(remoteCodeId, memorizerTexts.remoteCodeList[0]);
    // The key base is set only around these calls and reset to 0 afterwards.
    gameBlockKeyBase = 0;
}
