#ifndef OIVNORVNODES_OIVREFUSALCATCHER_H
#define OIVNORVNODES_OIVREFUSALCATCHER_H

// Runs a setter of the library with Coin's warnings caught: the value the
// setter refuses with a warning raises ValueError with its message instead.

#include <Inventor/errors/SoDebugError.h>

#include <string>

class OivRefusalCatcher {
public:
    OivRefusalCatcher();
    ~OivRefusalCatcher();
    OivRefusalCatcher(const OivRefusalCatcher&) = delete;
    OivRefusalCatcher& operator=(const OivRefusalCatcher&) = delete;

    // ValueError with the first warning caught, if any.
    void raise() const;

private:
    static void caughtCB(const SoError* error, void* self);

    SoErrorCB* previous_;
    void* previous_data_;
    std::string message_;
};

// The setter of a class, called with a refusal raising ValueError.
template <class Class, class Owner, class Value>
auto oivChecked(void (Owner::*setter)(Value))
{
    return [setter](Class& object, Value value) {
        OivRefusalCatcher refused;
        (object.*setter)(value);
        refused.raise();
    };
}

#endif
