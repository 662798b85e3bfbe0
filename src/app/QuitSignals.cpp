/*
 * The signal handler only sets a flag, which stays set and is read by polling Received.
 */
#include "app/QuitSignals.h"

#include <csignal>

namespace {
volatile std::sig_atomic_t quitReceived = 0;
void OnQuitSignal(int) {
    quitReceived = 1;
}
}  // namespace

void QuitSignals::Install() {
    std::signal(SIGINT, OnQuitSignal);
    std::signal(SIGTERM, OnQuitSignal);
}

bool QuitSignals::Received() {
    return quitReceived != 0;
}
