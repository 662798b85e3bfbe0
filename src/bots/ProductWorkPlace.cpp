#include "bots/ProductWorkPlace.h"
