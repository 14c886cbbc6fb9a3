/*
 * Hands the callable's address to a thread with an enlarged stack and blocks until it ends, or
 * calls it directly if any setup step fails.
 */
#include "LargeStack.h"

#include <pthread.h>

void onLargeStack(const std::function<void()>& work)
{
    pthread_attr_t attributes;
    pthread_t thread;
    bool started = false;
    if (pthread_attr_init(&attributes) == 0) {
        started = pthread_attr_setstacksize(&attributes, readStackBytes) == 0
               && pthread_create(&thread, &attributes,
                                 [](void* job) -> void* {
                                     (*static_cast<const std::function<void()>*>(job))();
                                     return nullptr;
                                 },
                                 const_cast<std::function<void()>*>(&work)) == 0;
        pthread_attr_destroy(&attributes);
    }
    // The join also keeps work, passed by address, alive while the thread uses it.
    if (started)
        pthread_join(thread, nullptr);
    else
        work();
}
