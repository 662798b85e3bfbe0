#include "bots/RecyleBinWorkPlace.h"
