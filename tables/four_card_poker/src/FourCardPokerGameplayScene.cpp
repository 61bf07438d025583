#include "four_card_poker/FourCardPokerGameplayScene.h"

template class shell::EmptyScreen<FourCardPokerGameplayScene>;
