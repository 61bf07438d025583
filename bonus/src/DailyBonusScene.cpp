#include "bonus/DailyBonusScene.h"

template class shell::EmptyScreen<DailyBonusScene>;
