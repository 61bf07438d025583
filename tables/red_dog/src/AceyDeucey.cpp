#include "red_dog/AceyDeucey.h"

template class shell::EmptyScreen<AceyDeucey>;
