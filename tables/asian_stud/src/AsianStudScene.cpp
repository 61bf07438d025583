#include "asian_stud/AsianStudScene.h"

template class shell::EmptyScreen<AsianStudScene>;
