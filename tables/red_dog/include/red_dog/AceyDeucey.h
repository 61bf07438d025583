#pragma once
#include "shell/EmptyScreen.h"

/// The table's screen. For now an empty layer: the table's rules and screen come later.
class AceyDeucey : public shell::EmptyScreen<AceyDeucey> {
public:
    static constexpr const char* kLogName = "AceyDeucey";
};

extern template class shell::EmptyScreen<AceyDeucey>;
