// What scene 104 shares with scene 151, the other side of the same room.
#pragma once
#include <cstdint>

#include "scenes/first/chapter.h"

extern ActorPalette medRoomPalette;

// The blood sample on the cursor: 0-3 for BLOOD SAMPLE #1-#4, -1 none.
int32_t HeldBloodSample();
// The sample cabinet on arrival: a held sample goes back in (line 62); with nothing held
// the lowest sample flies from (x, y) to the cursor (line 64, then 63; none left: 65), its
// sound at `pan`; another item gets the default reply.
void HandleSampleCabinet(int32_t x, int32_t y, int32_t pan);

// The lines both scenes say about the samples: 61 something in the cabinet, 62 putting one
// back, 63 taking one, 64 the first one, 65 none left.
extern const OwnLine sampleLines[5];
// The remark of a walk to the samples: 61 while they were never handled, 62 with one held,
// else 63 while samples remain (63 gives way to the default reply when `orDefaultReply`).
void SampleRemark(bool orDefaultReply);
