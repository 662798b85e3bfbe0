#pragma once

// A rate limiter for actions polled every frame, on game time: Call() answers true at most
// once per `timeDelay` seconds, and never in the frame the limiter was made (game time does
// not move within a frame). Made while a world is current.
class DelayCaller {
public:
    explicit DelayCaller(float timeDelay);

    // True, and the time of the call kept, once more than `timeDelay` has passed since the
    // last permitted call (or since construction); otherwise false and nothing changes.
    bool Call();
    // The next permitted call is a full `timeDelay` away from now.
    void ResetLastTime();

private:
    float timeDelay;
    float lastTimeCall;  // game seconds
};
