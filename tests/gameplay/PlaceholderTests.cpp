#include <gtest/gtest.h>

#include "gameplay/LevelManager.h"

TEST(LevelManagerState, StartsWithTapsClosed) { EXPECT_FALSE(LevelManager::CanClick); }
