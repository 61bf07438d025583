#pragma once
#include "shell/EmptyScreen.h"

/// The table's screen. For now an empty layer: the table's rules and screen come later.
class FourCardPokerGameplayScene : public shell::EmptyScreen<FourCardPokerGameplayScene> {
public:
    static constexpr const char* kLogName = "FourCardPokerGameplayScene";
};

extern template class shell::EmptyScreen<FourCardPokerGameplayScene>;
