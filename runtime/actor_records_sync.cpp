/*
 * Saves or loads the nine stored fields of each actor record, giving each record index its own key
 * range. A record is zeroed before a load fills it, so any field that is not stored starts at 0.
 */
#include "runtime/actor_records_sync.h"

#include <algorithm>
#include <cstring>

#include "state/gameblocks.h"
#include "state/save_request.h"

void SyncActorRecord(ActorRecord& record, int32_t newGame) {
    // Any request other than a save is handled as a load.
    const bool loading = saveLoadRequest != saveLoadSave;
    if (loading) {
        std::memset(&record, 0, sizeof record);
        record.targetFacing = -1;
    }
    if (!newGame) {
        SyncGameBlock(1, record.state);
        SyncGameBlock(2, record.depth);
        SyncGameBlock(3, record.zone);
        SyncGameBlockFloat(4, record.x);
        SyncGameBlockFloat(5, record.y);
        SyncGameBlock(6, record.facing);
        SyncGameBlock(7, record.keepInWalkMap);
        SyncGameBlock(8, record.scene);
        SyncGameBlock(9, record.scriptMark);
    }
    // On a new game no field is read, so the zeroed record stays off, in state 0.
    if (loading && record.state > 1) record.state = 1;
    // A facing from a damaged save as one of the twelve: the turns step it by one.
    if (loading) record.facing = std::clamp(record.facing, 0, 11);
}

void SyncActorRecords(int32_t newGame) {
    for (int32_t i = 0; i < actorCount; i++) {
        // Record i uses keys from 0xCC2000 + 256 × i; for example, index 2 uses keys from
        // 0xCC2200.
        gameBlockKeyBase = actorKeyBase + actorKeyStride * static_cast<uint32_t>(i);
        SyncActorRecord(*actorRecords[i], newGame);
    }
    gameBlockKeyBase = 0;
}
