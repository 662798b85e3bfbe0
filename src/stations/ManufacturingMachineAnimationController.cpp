/*
 * Turns the machine's start and stop calls into animator triggers, using the hashes computed in
 * Awake.
 */
#include "stations/ManufacturingMachineAnimationController.h"

void ManufacturingMachineAnimationController::Awake() {
    animator = GetComponent<engine::Animator>();
    startManufactureKeyHash = engine::Animator::StringToHash(StartManufacture);
    stopManufactureKeyHash = engine::Animator::StringToHash(StopManufacture);
}

void ManufacturingMachineAnimationController::StartManufacturing() {
    // The animator is also null until Awake has run, so a call that comes too early does nothing
    // rather than set a trigger with hash 0.
    if (engine::Animator* target = animator.Get()) {
        target->SetTrigger(startManufactureKeyHash);
    }
}

void ManufacturingMachineAnimationController::StopManufacturing() {
    if (engine::Animator* target = animator.Get()) {
        target->SetTrigger(stopManufactureKeyHash);
    }
}
