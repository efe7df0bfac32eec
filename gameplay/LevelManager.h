#pragma once
// The level's shared state that the board, the boosters, the goals and the framework read.
class LevelManager {
public:
    static inline bool CanClick = false;  // the tap gate
    static inline bool IsEnd = false;     // the level-over flag
    static inline int MoveCount = 0;      // moves left
};
