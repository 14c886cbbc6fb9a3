#ifndef OIVNORVNODES_TESTS_RUNTIMERS_H
#define OIVNORVNODES_TESTS_RUNTIMERS_H

// Coin's timer sensors run without a viewer's event loop, for tests of
// what animates by the clock (the camera's turns).

#include <Inventor/SoDB.h>
#include <Inventor/sensors/SoSensorManager.h>

#include <chrono>
#include <functional>
#include <thread>

// Runs the timer sensors until done() or a few seconds pass.
inline bool runTimersUntil(const std::function<bool()>& done)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!done() && std::chrono::steady_clock::now() < deadline) {
        SoDB::getSensorManager()->processTimerQueue();
        std::this_thread::yield();
    }
    return done();
}

#endif
