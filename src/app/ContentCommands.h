#pragma once

#include "app/LaunchOptions.h"

// `cornermart content check`: every fault as "file: object path: field: problem"; exit 1 on
// faults, 0 when the content is clean.
int RunContentCheck(const LaunchOptions& options);
// `cornermart content assign-ids`: ids only where they are missing; exit 1 when a file could
// not be read or written.
int RunContentAssignIds(const LaunchOptions& options);
