#pragma once

// Where the drawing window puts its pictures, dimension lines and dimension
// fields, in twips: the window and the printed sheet lay the drawing out
// alike.
namespace coil::drawing {

struct Box {
    int left, top, width, height;
};

struct Line {
    int x1, y1, x2, y2;
};

inline constexpr Box kWindow {0, 0, 14640, 10245};
inline constexpr Box kSpiralPicture {480, 960, 10500, 7500}; // Image1, 700 × 500 pixels at natural size
inline constexpr Box kSectionPicture {11400, 720, 3150, 2535}; // Image2, 210 × 169 pixels

// The fields that sit on the dimension lines' ends.
inline constexpr Box kOuterDiameter {2280, 120, 1815, 270}; // Text7
inline constexpr Box kGap {9960, 1800, 1215, 375}; // Text2
inline constexpr Box kWire {9840, 5520, 1335, 375}; // Text3
inline constexpr Box kTurns {9840, 6360, 1335, 375}; // Text5
inline constexpr Box kInnerDiameter {9840, 7080, 1335, 390}; // Text4

// Dimension lines and leaders from the drawings to the fields. The leader
// from the outer-diameter field towards the hidden limit field is never drawn.
inline constexpr Line kLines[] = {
    {960, 600, 7440, 600}, // Line1: outer diameter
    {7440, 600, 7200, 480}, // Line2
    {7440, 600, 7200, 720}, // Line3
    {960, 600, 1200, 480}, // Line4
    {960, 600, 1200, 720}, // Line5
    {13680, 960, 13680, 240}, // Line8: down onto Do
    {13680, 240, 4440, 240}, // Line9
    {13200, 1560, 13215, 7215}, // Line10: up to DI
    {11160, 7200, 13200, 7200}, // Line11
    {13800, 3000, 11280, 1920}, // Line12: S to the gap field
    {11760, 3240, 11040, 5640}, // Line13: W to the wire field
    {9840, 2640, 10320, 5400}, // Line14: bracket leader to the wire field
};

} // namespace coil::drawing
