// The placeholder data of the colony's wings (317-325): hotspots, the walk zones their
// actions wait for on a floor holding every target and placement, their windows, sprites and
// sounds.
#include "scenes/colony/book_room_words.h"
#include "scenes/colony/colony_ambience.h"
#include "scenes/colony/lamp_room_words.h"
#include "scenes/colony/locker_room_words.h"
#include "scenes/colony/office_words.h"
#include "scenes/colony/secret_door_words.h"
#include "scenes/colony/surveillance_room_words.h"
#include "scenes/colony/tarot_room_words.h"
#include "scenes/colony/wings.h"
#include "scenes/shared/manifest_shorthands.h"

namespace {

using namespace manifest_shorthands;

// The sliding doors' frames 1-16, a panel closing over the doorway.
constexpr FramePictureSpec DoorPicture(int left, int top, int right, int bottom) {
    // Each door picture built with this helper gets frames 1-16, the DOOR label and the filled,
    // outline and dimming flags, and only the box differs. Every caller below passes the same box
    // as that door's hotspot, for example the lamp room's (440, 180, 520, 320).
    return {1, 16, Box(left, top, right, bottom), "DOOR", fpsFilled | fpsOutline | fpsDimming};
}
// Only the surveillance room (319) points at this array. The lamp room, office, book room, tarot
// room and chamber door each repeat Sound(10, 21) and Sound(104, 2) in their own lists, so editing
// this pair leaves those copies untouched.
constexpr SoundSpec doorSounds[] = {{Sound(10, 21)}, {Sound(104, 2)}};

// ---- 317, the lamp room.

constexpr HotspotZoneSpec lampSpots[] = {
    Spot(1, "DOOR", 440, 180, 520, 320),   Spot(2, "EXIT", 0, 200, 80, 340),
    Spot(8, "TABLE", 200, 320, 300, 380),  Spot(9, "CHAIR", 300, 320, 340, 380),
    Spot(19, "SLASH", 220, 220, 290, 318), Spot(20, "LAMP", 340, 60, 400, 140),
};
// Zone 3 before the door, 4 the doorway strip beyond it; 5 by the table.
constexpr ManifestRect lampFloor[] = {Box(100, 322, 500, 404)};
// Every point lies inside the one floor box, x 100-500 and y 322-404. Zone 4 is a rectangle rather
// than a point: the 16 by 16 strip at x 484-500, y 322-338 on the floor's right edge, ten pixels
// past zone 3's point at x 474. Zones 5 and 2 each have two points.
constexpr WalkZoneSpec lampWalk[] = {
    Walk(1, 121, 329),  Walk(3, 474, 329), {.zone = 4, .rect = Box(484, 322, 500, 338)},
    Walk(5, 237, 394),  Walk(5, 251, 393), Walk(6, 363, 391),
    Walk(17, 391, 331), Walk(2, 203, 331), Walk(2, 300, 360),
};
// Coordinates are relative to the 250 by 150 close-up window in lampWindows. CLOSE (220-250, 0-30)
// lies inside TABLE's top strip (0-250, 0-60), while BUTTON and CHAIR overlap no other zone.
constexpr HotspotZoneSpec tableZones[] = {
    Spot(1, "TABLE", 0, 0, 250, 60),
    Spot(2, "CHAIR", 0, 60, 100, 150),
    Spot(3, "CLOSE", 220, 0, 250, 30),
    Spot(4, "BUTTON", 150, 90, 200, 130),
};
// The 250 by 150 size matches the full-panel box of frame 0 in tablePictures, so the zone map and
// the drawn panel cover the same area.
constexpr WindowMapSpec lampWindows[] = {{Res(tableCloseUpZones), 250, 150, tableZones}};
// Uses the same box as the DOOR hotspot, zone 1.
constexpr FramePictureSpec lampDoor[] = {DoorPicture(440, 180, 520, 320)};
// Frame 0 fills SLASH's whole hotspot box. Frames 1-5 outline a 50 by 30 area inside it with an
// empty label, and the sprite's range 0-5 below spans both entries.
constexpr FramePictureSpec slashPictures[] = {
    {0, 0, Box(220, 220, 290, 318), "SLASH", filled},
    {1, 5, Box(230, 230, 280, 260), "", fpsOutline | fpsDimming},
};
// Frames 1 and 2 reuse the BUTTON and CLOSE zone boxes of tableZones, so moving a zone in the
// window means moving its lit frame here too.
constexpr FramePictureSpec tablePictures[] = {
    {0, 0, Box(0, 0, 250, 150), "UNDER THE TABLE", filled},
    {1, 1, Box(150, 90, 200, 130), "BUTTON", lit},
    {2, 2, Box(220, 0, 250, 30), "X", lit},
};
// Each sprite's first and last frame equal the lowest and highest frames of its pictures (door
// 1-16, SLASH 0-5, table 0-2). The foreground has one frame and no pictures.
constexpr SpriteSpec lampSprites[] = {
    {.resource = Res(lampRoomDoorSprite), .first = 1, .last = 16, .pictures = lampDoor},
    {.resource = Res(slashSprite), .first = 0, .last = 5, .pictures = slashPictures},
    {.resource = Res(tableCloseUpPicture), .first = 0, .last = 2, .pictures = tablePictures},
    {.resource = Res(lampRoomForeground), .first = 1, .last = 1},
};
// Scene 317's own sounds 1 to 9, followed by the two door sounds that doorSounds also holds.
constexpr SoundSpec lampSounds[] = {
    {Sound(317, 1)}, {Sound(317, 2)}, {Sound(317, 3)}, {Sound(317, 4)},
    {Sound(317, 5)}, {Sound(317, 6)}, {Sound(317, 7)}, {Sound(317, 8)},
    {Sound(317, 9)}, {Sound(10, 21)}, {Sound(104, 2)},
};
// The lamp room sets windows but no codeRects or sharedSounds.
constexpr SceneManifest lampRoomManifest{.scene = 317,
                                         .hotspots = lampSpots,
                                         .floor = lampFloor,
                                         .walkZones = lampWalk,
                                         .windows = lampWindows,
                                         .sprites = lampSprites,
                                         .sounds = lampSounds};

// ---- 318, MARSHALL's office.

constexpr HotspotZoneSpec officeSpots[] = {
    Spot(2, "PICTURE", 400, 120, 460, 200),     Spot(3, "MAP", 470, 180, 560, 270),
    Spot(21, "GUN", 490, 260, 530, 290),        Spot(4, "EARTH", 560, 280, 630, 360),
    Spot(6, "CLOSET", 140, 380, 200, 470),      Spot(7, "PICTURE", 200, 200, 250, 260),
    Spot(8, "SHELF", 260, 200, 300, 250),       Spot(14, "SHELF", 300, 200, 340, 250),
    Spot(10, "DOOR", 90, 190, 150, 340),        Spot(11, "SAFE", 350, 260, 400, 320),
    Spot(15, "RADIO PART", 310, 270, 340, 300), Spot(16, "DESK", 360, 380, 450, 420),
    Spot(17, "PROJECTOR", 450, 380, 490, 410),  Spot(18, "PAPERS", 400, 420, 460, 440),
    Spot(12, "LAMP", 200, 20, 260, 60),         Spot(19, "CEILING", 300, 0, 400, 30),
};
constexpr ManifestRect officeFloor[] = {Box(120, 330, 480, 440)};
// Every point lies in the floor box x 120-480, y 330-440. Zones 1 and 3 to 11 have one point each,
// and zone 2 has three spread across the floor at x 191, 268 and 330.
constexpr WalkZoneSpec officeWalk[] = {
    Walk(1, 157, 363), Walk(3, 131, 359), Walk(4, 387, 429), Walk(5, 372, 336),  Walk(6, 327, 335),
    Walk(7, 281, 334), Walk(8, 429, 358), Walk(9, 464, 388), Walk(10, 224, 367), Walk(11, 204, 429),
    Walk(2, 191, 380), Walk(2, 268, 370), Walk(2, 330, 400),
};
// Written out by hand rather than with DoorPicture because its label is SAFE. Its frames and flags
// follow the door pattern, and its box is that of SAFE hotspot 11.
constexpr FramePictureSpec safeDoor[] = {
    {1, 16, Box(350, 260, 400, 320), "SAFE", fpsFilled | fpsOutline | fpsDimming}};
// Same box as the office's DOOR hotspot, zone 10.
constexpr FramePictureSpec officeDoorPicture[] = {DoorPicture(90, 190, 150, 340)};
// Frames 1-30 outline the MAP hotspot's box under the label FIELD. Frame 31 fills the GUN
// hotspot's box, and the sprite's range 1-31 covers both entries.
constexpr FramePictureSpec forceField[] = {
    {1, 30, Box(470, 180, 560, 270), "FIELD", fpsOutline | fpsDimming},
    {31, 31, Box(490, 260, 530, 290), "GUN", filled},
};
// Five lit frames over the same box as the field's frames 1-30.
constexpr FramePictureSpec fieldFlash[] = {{1, 5, Box(470, 180, 560, 270), "", lit}};
// Frame 0 fills MARSHALL's 60 by 80 box at the desk. Frames 1-21 outline a 40 by 30 area inside
// it, and the sprite range 0-21 spans both entries.
constexpr FramePictureSpec marshallAtDesk[] = {
    {0, 0, Box(380, 300, 440, 380), "MARSHALL", filled},
    {1, 21, Box(390, 310, 430, 340), "", fpsOutline | fpsDimming},
};
// The two entries that set a kind (the shot figure and the paletted locker tiles) carry no
// pictures. The safe, door, field, flash and desk sprites span exactly their pictures' frames.
constexpr SpriteSpec officeSprites[] = {
    {.resource = Res(safeDoorSprite), .first = 1, .last = 16, .pictures = safeDoor},
    {.resource = Res(officeDoorSprite), .first = 1, .last = 16, .pictures = officeDoorPicture},
    {.resource = Res(forceFieldSprite), .first = 1, .last = 31, .pictures = forceField},
    {.resource = Res(fieldFlashSprite), .first = 1, .last = 5, .pictures = fieldFlash},
    {.resource = Res(officeShotSprite), .first = 0, .last = 13, .kind = mskFigure},
    {.resource = Res(marshallDeskSprite), .first = 0, .last = 21, .pictures = marshallAtDesk},
    {.resource = Res(safeLockerTiles), .first = 1, .last = 32, .kind = mskPaletted},
    {.resource = Res(officeForeground), .first = 1, .last = 2},
};
// None of these entries sets the second field that the ambience entries of 324 and 325 set to
// true. Sound(10, 50) is the one extra beside the door pair.
constexpr SoundSpec officeSounds[] = {
    {Res(fieldFlashSound)},  {Res(fieldDownSound)}, {Res(fieldBackSound)}, {Res(safeOpeningSound)},
    {Res(safeClosingSound)}, {Sound(10, 50)},       {Sound(10, 21)},       {Sound(104, 2)},
};
// The office sets no windows, codeRects or sharedSounds.
constexpr SceneManifest officeManifest{.scene = 318,
                                       .hotspots = officeSpots,
                                       .floor = officeFloor,
                                       .walkZones = officeWalk,
                                       .sprites = officeSprites,
                                       .sounds = officeSounds};

// ---- 319, the surveillance room.

constexpr HotspotZoneSpec surveillanceSpots[] = {
    Spot(2, "EXIT", 350, 180, 420, 320),       Spot(3, "GLASS", 430, 120, 560, 300),
    Spot(4, "SCREENS", 60, 100, 200, 240),     Spot(5, "LIGHT", 250, 20, 330, 70),
    Spot(6, "EXIT", 0, 260, 40, 440),          Spot(8, "FLOATING TABLE", 240, 300, 340, 370),
    Spot(19, "VENTILATION", 560, 30, 630, 90),
};
constexpr ManifestRect surveillanceFloor[] = {Box(0, 330, 420, 410)};
// The floor is x 0-420, y 330-410, and every point falls inside it. Zone 2 has two points, at x
// 200 and x 94.
constexpr WalkZoneSpec surveillanceWalk[] = {
    Walk(1, 22, 390),  Walk(3, 104, 363), Walk(4, 383, 335),
    Walk(5, 290, 386), Walk(2, 200, 370), Walk(2, 94, 376),
};
// Both sprites are single frames with no pictures or kind.
constexpr SpriteSpec surveillanceSprites[] = {
    {.resource = Res(surveillanceOverlay), .first = 1, .last = 1},
    {.resource = Res(surveillanceForeground), .first = 1, .last = 1},
};
// The only manifest here that takes doorSounds whole. It sets no windows, codeRects or
// sharedSounds.
constexpr SceneManifest surveillanceManifest{.scene = 319,
                                             .hotspots = surveillanceSpots,
                                             .floor = surveillanceFloor,
                                             .walkZones = surveillanceWalk,
                                             .sprites = surveillanceSprites,
                                             .sounds = doorSounds};

// ---- 320, the guards' locker room.

constexpr HotspotZoneSpec lockerRoomSpots[] = {
    Spot(3, "EXIT", 0, 300, 40, 470),         Spot(4, "BED", 300, 300, 520, 370),
    Spot(6, "LOCKER", 540, 120, 630, 330),    Spot(7, "GLASS", 120, 100, 260, 240),
    Spot(17, "PREACHER", 340, 280, 460, 330), Spot(19, "CEILING", 200, 0, 440, 40),
};
constexpr ManifestRect lockerRoomFloor[] = {Box(0, 360, 400, 440)};
// The points lie within the floor x 0-400, y 360-440. Zone 1 at x 2 sits on the floor's left edge,
// inside the EXIT hotspot's x range of 0-40.
constexpr WalkZoneSpec lockerRoomWalk[] = {
    Walk(1, 2, 428), Walk(3, 255, 374), Walk(7, 240, 401), Walk(2, 128, 405), Walk(2, 360, 420),
};
// Frame 0 fills the PREACHER hotspot's box. Frames 1-6 outline a 40 by 14 area near its top.
constexpr FramePictureSpec lyingPreacher[] = {
    {0, 0, Box(340, 280, 460, 330), "PREACHER", filled},
    {1, 6, Box(380, 286, 420, 300), "", fpsOutline | fpsDimming},
};
// Sixty frames over a box that matches none of the room's hotspots, with the same three flags as
// the doors.
constexpr FramePictureSpec biocontainer[] = {
    {1, 60, Box(360, 240, 420, 300), "BIOCONTAINER", fpsFilled | fpsOutline | fpsDimming}};
// The sprite ranges again equal their pictures' frames, 0-6 and 1-60. The tracker shot is a figure
// with no pictures.
constexpr SpriteSpec lockerRoomSprites[] = {
    {.resource = Res(lyingPreacherSprite), .first = 0, .last = 6, .pictures = lyingPreacher},
    {.resource = Res(trackerShotSprite), .first = 0, .last = 13, .kind = mskFigure},
    {.resource = Res(biocontainerSprite), .first = 1, .last = 60, .pictures = biocontainer},
    {.resource = Res(lockerRoomForeground), .first = 1, .last = 1},
};
// No sounds field is set, so the locker room lists no sounds of its own.
constexpr SceneManifest lockerRoomManifest{.scene = 320,
                                           .hotspots = lockerRoomSpots,
                                           .floor = lockerRoomFloor,
                                           .walkZones = lockerRoomWalk,
                                           .sprites = lockerRoomSprites};

// ---- 322, the book room.

constexpr HotspotZoneSpec bookRoomSpots[] = {
    Spot(1, "DOOR", 590, 160, 640, 280),     Spot(2, "DOOR", 40, 150, 100, 250),
    Spot(3, "WINDOW", 420, 160, 480, 230),   Spot(4, "CORNER", 480, 280, 540, 330),
    Spot(5, "CEILING", 200, 0, 440, 40),     Spot(6, "SHELF", 300, 60, 400, 110),
    Spot(7, "CHAIR", 150, 290, 200, 330),    Spot(8, "RUG", 220, 380, 300, 420),
    Spot(10, "TABLE", 150, 330, 210, 370),   Spot(11, "PICTURE", 170, 160, 210, 220),
    Spot(12, "PICTURE", 220, 140, 250, 200), Spot(13, "PICTURE", 250, 140, 280, 200),
    Spot(14, "PICTURE", 290, 150, 330, 210), Spot(15, "RADIO", 520, 300, 580, 340),
};
// RITA's door: zone 1 its doorway, 10 in front of it; the plaza door: 3 before it, 4 beyond.
constexpr ManifestRect bookRoomFloor[] = {Box(50, 254, 640, 390)};
// The floor x 50-640, y 254-390 contains every point. Zones 1 and 10 are five pixels apart on each
// axis by RITA's door, zones 7, 8 and 9 share y 265, and zone 2 has four points.
constexpr WalkZoneSpec bookRoomWalk[] = {
    Walk(1, 66, 260),  Walk(10, 71, 265), Walk(3, 563, 268), Walk(4, 634, 268),
    Walk(6, 507, 351), Walk(7, 286, 265), Walk(8, 240, 265), Walk(9, 184, 265),
    Walk(2, 181, 329), Walk(2, 300, 330), Walk(2, 420, 300), Walk(2, 182, 375),
};
// Same box as the GAMBLER picture in gamblerPictures, so the two must change together.
constexpr ManifestRect bookRoomCodeRects[] = {Box(106, 220, 142, 264)};  // GAMBLER
// RITA's door (hotspot 2) and, on the next line, the plaza door (hotspot 1) reuse their hotspot
// boxes.
constexpr FramePictureSpec ritaDoorPicture[] = {DoorPicture(40, 150, 100, 250)};
constexpr FramePictureSpec plazaDoorPicture[] = {DoorPicture(590, 160, 640, 280)};
constexpr FramePictureSpec gamblerPictures[] = {
    {1, 33, Box(106, 220, 142, 264), "GAMBLER", fpsFilled | fpsOutline | fpsDimming}};
// An 8 by 8 light whose left edge, x 100, is where RITA's door box (x 40-100) ends.
constexpr FramePictureSpec lockLight[] = {{1, 1, Box(100, 190, 108, 198), "", lit}};
// The door sprites span frames 1-16, the seated GAMBLER 1-33 and the lock light one frame. The
// foreground has three frames and no pictures.
constexpr SpriteSpec bookRoomSprites[] = {
    {.resource = Res(ritaDoorSprite), .first = 1, .last = 16, .pictures = ritaDoorPicture},
    {.resource = Res(bookPlazaDoorSprite), .first = 1, .last = 16, .pictures = plazaDoorPicture},
    {.resource = Res(gamblerSeatedSprite), .first = 1, .last = 33, .pictures = gamblerPictures},
    {.resource = Res(ritaDoorLockLight), .first = 1, .last = 1, .pictures = lockLight},
    {.resource = Res(bookRoomForeground), .first = 1, .last = 3},
};
// The door pair plus Sound(10, 22), which no other wing in this file lists.
constexpr SoundSpec bookRoomSounds[] = {{Sound(10, 21)}, {Sound(104, 2)}, {Sound(10, 22)}};
// One of the two wings here that set codeRects; the other is the tarot room.
constexpr SceneManifest bookRoomManifest{.scene = 322,
                                         .hotspots = bookRoomSpots,
                                         .floor = bookRoomFloor,
                                         .walkZones = bookRoomWalk,
                                         .codeRects = bookRoomCodeRects,
                                         .sprites = bookRoomSprites,
                                         .sounds = bookRoomSounds};

// ---- 324, the tarot room.

constexpr HotspotZoneSpec tarotSpots[] = {
    Spot(1, "SECRET DOOR", 280, 180, 340, 320), Spot(2, "DOOR", 40, 240, 100, 370),
    Spot(3, "TABLE", 380, 300, 440, 340),       Spot(4, "CARDS", 330, 330, 380, 350),
    Spot(7, "CABINET", 470, 200, 540, 300),     Spot(12, "CABINET", 540, 200, 580, 300),
    Spot(13, "CABINET", 470, 300, 580, 340),    Spot(17, "CABINET DOOR", 580, 200, 630, 340),
    Spot(5, "CEILING", 200, 0, 440, 40),        Spot(10, "WALL", 120, 120, 240, 220),
    Spot(14, "CANDLE", 250, 60, 270, 100),      Spot(19, "RUG", 180, 400, 260, 440),
};
// Zone 10 the secret doorway with 11 beside it; 3 before the door to 322, 1 its doorway.
constexpr ManifestRect tarotFloor[] = {Box(40, 318, 480, 400)};
// The points lie inside the floor x 40-480, y 318-400. Zones 10 and 11 sit 18 pixels apart at y
// 334, within the SECRET DOOR hotspot's x range 280-340. Zone 1 at x 55 lies within the DOOR
// hotspot's x range 40-100.
constexpr WalkZoneSpec tarotWalk[] = {
    Walk(1, 55, 373),   Walk(3, 121, 377), Walk(5, 450, 377), Walk(8, 366, 349), Walk(10, 312, 334),
    Walk(11, 330, 334), Walk(2, 152, 379), Walk(2, 250, 385), Walk(2, 325, 370), Walk(2, 200, 345),
};
// Matches the ritaPictures box, so the two must move together.
constexpr ManifestRect tarotCodeRects[] = {Box(340, 256, 376, 288)};  // RITA
// Coordinates are relative to the 200 by 200 book window. SENSOR (95-115, 90-120) lies wholly
// inside the second BOOK zone (80-130, 40-180).
constexpr HotspotZoneSpec bookZones[] = {
    Spot(1, "CLOSE", 170, 0, 200, 30),   Spot(2, "BOOK", 20, 40, 70, 180),
    Spot(3, "BOOK", 80, 40, 130, 180),   Spot(4, "BOOKS", 140, 40, 190, 180),
    Spot(5, "SENSOR", 95, 90, 115, 120),
};
// Named with the scene number because tableZones above shares this anonymous namespace, and a
// second definition of that name would not compile. From left to right the zones are CARD 2 (x
// 20-70), CLOTH 6 (70-110), CARD 1 (110-160) and CARD 4 (170-200).
constexpr HotspotZoneSpec tableZones324[] = {
    Spot(1, "CARD", 110, 40, 160, 120), Spot(2, "CARD", 20, 40, 70, 120),
    Spot(3, "TABLE", 0, 140, 200, 200), Spot(4, "CARD", 170, 40, 200, 120),
    Spot(5, "CLOSE", 170, 0, 200, 30),  Spot(6, "CLOTH", 70, 40, 110, 120),
};
// Both windows are 200 by 200, the size of the full boxes of bookPanel's frame 1 and tablePanel's
// frame 0.
constexpr WindowMapSpec tarotWindows[] = {
    {Res(bookCloseUpZones), 200, 200, bookZones},
    {Res(tarotCloseUpZones), 200, 200, tableZones324},
};
// The secret door and, on the next line, the door to 322 reuse the boxes of hotspots 1 and 2.
constexpr FramePictureSpec secretDoorPicture[] = {DoorPicture(280, 180, 340, 320)};
constexpr FramePictureSpec tarotDoorPicture[] = {DoorPicture(40, 240, 100, 370)};
// Frames 1-33 over the same box as tarotCodeRects.
constexpr FramePictureSpec ritaPictures[] = {
    {1, 33, Box(340, 256, 376, 288), "RITA", fpsFilled | fpsOutline | fpsDimming}};
// One filled frame over the whole SECRET DOOR box, in a sprite separate from the 16-frame door.
constexpr FramePictureSpec openSecretDoor[] = {{1, 1, Box(280, 180, 340, 320), "OPEN", filled}};
// Frames 0-15, so unlike the doors this sprite starts at frame 0. Its box is the CABINET DOOR
// hotspot's.
constexpr FramePictureSpec cabinetDoor[] = {
    {0, 15, Box(580, 200, 630, 340), "CABINET", fpsFilled | fpsOutline | fpsDimming}};
// Frames 2, 3 and 4 reuse the second BOOK, SENSOR and CLOSE zone boxes of bookZones, and frame 1
// is the whole window.
constexpr FramePictureSpec bookPanel[] = {
    {1, 1, Box(0, 0, 200, 200), "BOOKS", filled},
    {2, 2, Box(80, 40, 130, 180), "SLOT", lit},
    {3, 3, Box(95, 90, 115, 120), "LIT", lit},
    {4, 4, Box(170, 0, 200, 30), "X", lit},
};
constexpr FramePictureSpec tablePanel[] = {
    {0, 0, Box(0, 0, 200, 200), "TAROT TABLE", filled},
    {1, 1, Box(20, 40, 70, 120), "I", lit},
    {2, 2, Box(110, 40, 160, 120), "II", lit},
    {3, 3, Box(170, 40, 200, 120), "III", lit},
    {4, 4, Box(170, 0, 200, 30), "X", lit},
};
// The two close-up pictures span frames 1-4 and 0-4 to match bookPanel and tablePanel. The seated
// player is a single figure frame with no pictures. The cabinet's locker tiles are 32 paletted
// frames, like the office's safe tiles.
constexpr SpriteSpec tarotSprites[] = {
    {.resource = Res(secretDoorSprite), .first = 1, .last = 16, .pictures = secretDoorPicture},
    {.resource = Res(tarotDoorSprite), .first = 1, .last = 16, .pictures = tarotDoorPicture},
    {.resource = Res(ritaSeatedSprite), .first = 1, .last = 33, .pictures = ritaPictures},
    {.resource = Res(secretDoorOpenPicture), .first = 1, .last = 1, .pictures = openSecretDoor},
    {.resource = Res(tarotCabinetSprite), .first = 0, .last = 15, .pictures = cabinetDoor},
    {.resource = Res(seatedPlayerSprite), .first = 1, .last = 1, .kind = mskFigure},
    {.resource = Res(bookCloseUpPicture), .first = 1, .last = 4, .pictures = bookPanel},
    {.resource = Res(tarotCloseUpPicture), .first = 0, .last = 4, .pictures = tablePanel},
    {.resource = Res(cabinetLockerTiles), .first = 1, .last = 32, .kind = mskPaletted},
    {.resource = Res(tarotRoomForeground), .first = 1, .last = 2},
};
// The room's own ambience with its second field set to true, then the door pair.
constexpr SoundSpec tarotSounds[] = {
    {Res(tarotRoomAmbience), true},
    {Sound(10, 21)},
    {Sound(104, 2)},
};
// Sets both codeRects and windows. Unlike 325, it sets no sharedSounds.
constexpr SceneManifest tarotRoomManifest{.scene = 324,
                                          .hotspots = tarotSpots,
                                          .floor = tarotFloor,
                                          .walkZones = tarotWalk,
                                          .codeRects = tarotCodeRects,
                                          .windows = tarotWindows,
                                          .sprites = tarotSprites,
                                          .sounds = tarotSounds};

// ---- 325, the secret chambers' door.

constexpr HotspotZoneSpec chamberSpots[] = {
    Spot(1, "EXIT", 260, 150, 330, 300),
    Spot(2, "DOOR", 560, 160, 640, 330),
    Spot(7, "EXIT", 0, 220, 40, 400),
    Spot(3, "WALL", 100, 60, 240, 200),
};
constexpr ManifestRect chamberFloor[] = {Box(0, 320, 600, 390)};
// The points lie within the floor x 0-600, y 320-390. Zone 3 at x 581 and zone 4 at x 562 fall
// within the DOOR hotspot's x range 560-640, and zone 5 at x 7 falls within the left EXIT's range
// of 0-40.
constexpr WalkZoneSpec chamberWalk[] = {
    Walk(1, 292, 327), Walk(3, 581, 341), Walk(4, 562, 346), Walk(5, 7, 350),
    Walk(2, 170, 368), Walk(2, 400, 360), Walk(2, 533, 354),
};
// The door box runs to x 640, past the floor's right edge at 600.
constexpr FramePictureSpec chamberDoor[] = {DoorPicture(560, 160, 640, 330)};
// One door sprite and a three-frame foreground with no pictures.
constexpr SpriteSpec chamberSprites[] = {
    {.resource = Res(chamberDoorSprite), .first = 1, .last = 16, .pictures = chamberDoor},
    {.resource = Res(secretDoorForeground), .first = 1, .last = 3},
};
// Same layout as tarotSounds: an ambience with its second field set to true, then the door pair.
constexpr SoundSpec chamberSounds[] = {
    {Res(secretDoorAmbience), true},
    {Sound(10, 21)},
    {Sound(104, 2)},
};
// The only wing in this file that also sets sharedSounds to colonyAmbience.
constexpr SceneManifest secretDoorManifest{.scene = 325,
                                           .hotspots = chamberSpots,
                                           .floor = chamberFloor,
                                           .walkZones = chamberWalk,
                                           .sprites = chamberSprites,
                                           .sounds = chamberSounds,
                                           .sharedSounds = colonyAmbience};

}  // namespace

// Adds the seven wing manifests in scene order. They live in this file's anonymous namespace, so
// no other file can name them, and a wing defined above but not added here never reaches the
// registry.
void RegisterWingManifests(SceneManifestRegistry& registry) {
    registry.Add(lampRoomManifest);
    registry.Add(officeManifest);
    registry.Add(surveillanceManifest);
    registry.Add(lockerRoomManifest);
    registry.Add(bookRoomManifest);
    registry.Add(tarotRoomManifest);
    registry.Add(secretDoorManifest);
}
