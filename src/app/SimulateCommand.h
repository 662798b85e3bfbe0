#pragma once

#include "app/LaunchOptions.h"

// `cornermart simulate`: plays every seed (and the baseline's, with --baseline) with the
// scripted player and writes the balance report into --out. Exit 0 with the report's path on
// standard output; 1 with one line on standard error naming what failed.
int RunSimulate(const LaunchOptions& options);
