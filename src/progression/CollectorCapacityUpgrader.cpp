/*
 * Hands an upgrade level on to the stack collector, provided there is one.
 */
#include "progression/CollectorCapacityUpgrader.h"

void CollectorCapacityUpgrader::SetUpgradeLevel(int level) {
    if (collector) {
        collector->SetUpgradeLevel(level);
    }
}
