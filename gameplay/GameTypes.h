#pragma once
// The enumerations shared by the board, the level data, the goals and the screens. The values are
// fixed: level data and goal events carry them as numbers.

// What a cell holds.
enum class SquareType {
    None = 0,  // a void cell
    Normal = 1,
    Box = 2,
    HorizontalExplainer = 3,  // horizontal rocket
    VerticalExplainer = 4,    // vertical rocket
    Tnt = 5,
    Helicopter = 6,
    Grass = 7,
    ColorBall = 8,
    BoxGrass = 9,
    GoldEgg = 10,
};

// A goal's kind.
enum class TargetType {
    RandomSquare = 0,   // any egg
    DesiredSquare = 1,  // eggs of one level
    Box = 2,
    Grass = 3,
};

enum class LevelState {
    None = 0,
    Start = 1,
    Playing = 2,
    End = 3,
};
