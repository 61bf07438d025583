#include "bonus/StoreScene.h"

template class shell::EmptyScreen<StoreScene>;
