#pragma once
#include "shell/EmptyScreen.h"

/// The table's screen. For now an empty layer: the table's rules and screen come later.
class Blackjack : public shell::EmptyScreen<Blackjack> {
  public:
    static constexpr const char* kLogName = "Blackjack";
};

extern template class shell::EmptyScreen<Blackjack>;
