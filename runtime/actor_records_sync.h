// The actor records as gameblocks: nine fields of each record under 0xCC2000 + 256 x its
// index.
#pragma once
#include <cstdint>

#include "runtime/actor_records.h"

constexpr uint32_t actorKeyBase = 0xCC2000;
constexpr uint32_t actorKeyStride = 256;

// One record under the current gameBlockKeyBase. On a load the record is first zeroed
// (targetFacing -1); a restored state above 1 becomes 1, so no actor comes back
// mid-walk. The walking parameters are the start-up state's to set again.
void SyncActorRecord(ActorRecord& record, int32_t newGame);
// The seven records in their order; leaves gameBlockKeyBase 0.
void SyncActorRecords(int32_t newGame);
