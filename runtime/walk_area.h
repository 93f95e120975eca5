// The walk area: the depth scale that sizes figures by their feet row and maps
// screen movement to movement on the floor, the path points, and the figure
// colour tables that carry a scene's lighting.
//
// The scale is a side view: the floor is height 0, the eye stands at a depth and
// a height, and the screen is a straight picture line whose row 240 and row 480
// lie at two given points of it. All arithmetic is in float, as the formulas
// stand; nothing is clamped here, so degenerate constants give infinities.
#pragma once
#include <array>
#include <cstdint>

struct WalkArea {
    float walkEyeX, walkEyeY;        // depth and height of the eye
    float walkBottomX, walkBottomY;  // picture-line point seen at row 480
    float walkMiddleX, walkMiddleY;  // picture-line point seen at row 240
    float walkFigureHeight;          // a full-size figure, in the same units
    const uint16_t* walkPoints;      // path points: u16 x, u16 y pairs, ended by x 0 (not copied)
    int32_t walkPointCount;          // points before the ending one
};
extern WalkArea walkArea;

extern uint16_t* figureColourTable;  // the scene's table for figures drawn without their own
extern int32_t minFigureHeight;      // smallest figure height on screen (5)
extern int32_t followPlayer;         // 1: followerActor walks after the player

// Stores the area, the path points (counted up to an x of 0) and the colour
// table; above scene 300 (nextScene) selects the scene's figure tables; resets
// the player's frameStep and walkSpeed, followPlayer and minFigureHeight.
void SetWalkArea(float eyeX, float eyeY, float bottomX, float bottomY, float middleX, float middleY,
                 float figureHeight, const uint16_t* points, uint16_t* colourTable);

// Depth at which a foot on this row stands.
float GroundDepthAtRow(float row);
// Height, at this depth, of the ray through the row's picture point.
float HeightAtRow(float depth, float row);
// Row whose ray passes through (depth, height).
float RowOfPoint(float depth, float height);
// Row of a foot at this depth: RowOfPoint (depth, 0).
float RowOfGroundDepth(float depth);

struct WalkPoint {
    float depth, side;
};
// Screen point to walk plane; the side coordinate is 0 on the column refX.
WalkPoint UnprojectScreenPoint(float sx, float sy, float refX);

struct ScreenPoint {
    float x, y;
};
// Walk plane to screen point: the inverse of UnprojectScreenPoint for the same refX.
ScreenPoint ProjectWalkPoint(float depth, float side, float refX);

// On-screen height of a figure of size factor `factor` whose feet are on row y;
// at least minFigureHeight.
float FigureHeightAtRow(float y, float factor);

// A float truncated toward zero into an int, saturating: NaN gives 0, values past
// the int range the nearest end. Every figure size and position goes through it.
int32_t SaturatingInt(double value);

// ---- Figure colour tables chosen by scene.

constexpr int32_t colonyFigureTableCount = 12;
extern uint16_t* actorColours1;    // shipActor1, and WALKER with the holomask
extern uint16_t* holomaskColours;  // the holomask transformation
extern uint16_t* actorColours2;    // shipActor2
extern uint16_t* colonyFigureColours[colonyFigureTableCount];  // the colony characters 1-12

// Slots of the fifteen references: the three actor tables, then colony table n
// at sceneTableColony + n - 1.
enum : int32_t {
    sceneTableActor1 = 0,
    sceneTableHolomask = 1,
    sceneTableActor2 = 2,
    sceneTableColony = 3,
    sceneTableSlots = 15,
};

// The tables are scene data: the chapters register them. Scene 0 registers the
// defaults of the actor tables and the colony base set; any other scene
// registers a table of its own for a slot its scene group replaces (one
// registration serves every scene of the group). Refused (false) for a scene or
// slot that replaces nothing, or a null table. Until a table is registered its
// reference is neutralFigureColours.
bool RegisterSceneFigureTable(int32_t scene, int32_t slot, uint16_t* table);
// Forgets every registration and puts every reference on the neutral table.
void ResetSceneFigureTables();
// Sets the fifteen references for a scene: the actor tables always, the colony
// tables only for scenes up to 400.
void SelectSceneTables(int32_t scene);

// A grey ramp of 208 colours with mark 0 (5-6-5 as stored).
constexpr int32_t figureTableColours = 208;
extern std::array<uint16_t, figureTableColours> neutralFigureColours;
