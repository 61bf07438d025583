#pragma once
#include "shell/EmptyScreen.h"

/// For now an empty layer: the screen itself comes later.
class StoreScene : public shell::EmptyScreen<StoreScene> {
public:
    static constexpr const char* kLogName = "StoreScene";
};

extern template class shell::EmptyScreen<StoreScene>;
