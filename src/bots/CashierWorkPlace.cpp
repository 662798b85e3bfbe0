#include "bots/CashierWorkPlace.h"
