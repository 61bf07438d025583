#pragma once
#include "shell/EmptyScreen.h"

/// The table's screen. For now an empty layer: the table's rules and screen come later.
class AsianStudScene : public shell::EmptyScreen<AsianStudScene> {
  public:
    static constexpr const char* kLogName = "AsianStudScene";
};

extern template class shell::EmptyScreen<AsianStudScene>;
