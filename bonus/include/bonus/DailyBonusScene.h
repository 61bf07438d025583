#pragma once
#include "shell/EmptyScreen.h"

/// For now an empty layer: the screen itself comes later.
class DailyBonusScene : public shell::EmptyScreen<DailyBonusScene> {
public:
    static constexpr const char* kLogName = "DailyBonusScene";
};

extern template class shell::EmptyScreen<DailyBonusScene>;
