// The placeholder data every ship scene shares: the three close-ups with their window maps,
// the switch icon and the inventory icon's animation with their alpha layers, and the
// sounds of the alarms, the close-ups, the switch and the elevator.
#include "scenes/late/ship_chapter.h"

namespace {

constexpr ResourceNumber Shared(uint32_t type, uint32_t index) {
    return MakeResourceNumber(0, type, index);
}
constexpr ResourceNumber ShipSound(uint32_t n) {
    return MakeResourceNumber(500, 8, n);
}
constexpr HotspotZoneSpec WindowSpot(int zone, int left, int top, int right, int bottom) {
    return {.zone = static_cast<int16_t>(zone),
            .label = "",
            .rect = {static_cast<int16_t>(left), static_cast<int16_t>(top),
                     static_cast<int16_t>(right), static_cast<int16_t>(bottom)}};
}

// The card slot: the slot in the middle, the close mark at the top right.
constexpr HotspotZoneSpec slotZones[] = {WindowSpot(2, 20, 50, 66, 130),
                                         WindowSpot(3, 66, 0, 86, 20)};
// The call panel: the call button at the left, the close mark at the right.
constexpr HotspotZoneSpec callZones[] = {WindowSpot(1, 10, 4, 110, 28),
                                         WindowSpot(2, 130, 0, 157, 32)};
constexpr WindowMapSpec windows[] = {
    {Shared(4, 30501), 86, 163, slotZones},
    {Shared(4, 30502), 157, 32, callZones},
};
constexpr SpriteSpec sprites[] = {
    {.resource = Shared(7, 30501), .first = 0, .last = 3},
    {.resource = Shared(7, 30502), .first = 0, .last = 3},
    {.resource = Shared(7, 30503), .first = 0, .last = 2},
    {.resource = Shared(7, 30504), .first = 0, .last = 17, .kind = mskRunCoded},
    {.resource = Shared(7, 30514), .first = 0, .last = 17, .kind = mskAlpha},
    {.resource = Shared(7, 30505), .first = 0, .last = 15, .kind = mskRunCoded},
    {.resource = Shared(7, 30515), .first = 0, .last = 15, .kind = mskAlpha},
};
constexpr SoundSpec sounds[] = {
    {ShipSound(1), true}, {ShipSound(2), true},  {ShipSound(3)},  {ShipSound(4)},  {ShipSound(5)},
    {ShipSound(6)},       {ShipSound(7)},        {ShipSound(8)},  {ShipSound(11)}, {ShipSound(12)},
    {ShipSound(13)},      {ShipSound(14), true}, {ShipSound(15)},
};
constexpr SceneManifest shared{
    .scene = 0, .windows = windows, .sprites = sprites, .sounds = sounds};

}  // namespace

void RegisterShipManifests(SceneManifestRegistry& registry) {
    registry.Add(shared);
}
