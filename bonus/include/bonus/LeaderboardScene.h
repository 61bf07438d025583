#pragma once
#include "shell/EmptyScreen.h"

/// For now an empty layer: the screen itself comes later.
class LeaderboardScene : public shell::EmptyScreen<LeaderboardScene> {
public:
    static constexpr const char* kLogName = "LeaderboardScene";
};

extern template class shell::EmptyScreen<LeaderboardScene>;
