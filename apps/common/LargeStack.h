#ifndef OIVNORV_APPS_LARGESTACK_H
#define OIVNORV_APPS_LARGESTACK_H

#include <functional>

// The stack of the thread that reads a scene: Coin's reader survives a file
// far deeper than the programs take (maxSceneDepth, SceneCheck.h) on it, so
// that such a file is refused by its depth rather than ended by a crash.
constexpr unsigned long readStackBytes = 1024ul << 20;

// Runs work on a thread with a stack of readStackBytes, and waits for it;
// on the calling thread when the system gives no such thread.
void onLargeStack(const std::function<void()>& work);

#endif
