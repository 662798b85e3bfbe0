#include "bots/WorkPlace.h"
