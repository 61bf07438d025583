#include "bonus/LeaderboardScene.h"

template class shell::EmptyScreen<LeaderboardScene>;
