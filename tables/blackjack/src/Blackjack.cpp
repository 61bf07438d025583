#include "blackjack/Blackjack.h"

template class shell::EmptyScreen<Blackjack>;
