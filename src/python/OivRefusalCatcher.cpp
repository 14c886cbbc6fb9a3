/*
 * Swaps Coin's debug error handler for one that keeps the first message that is not INFO, until
 * the object's end puts the former handler back.
 */
#include "OivRefusalCatcher.h"

#include <pybind11/pybind11.h>

OivRefusalCatcher::OivRefusalCatcher()
    : previous_(SoDebugError::getHandlerCallback()), previous_data_(SoDebugError::getHandlerData())
{
    SoDebugError::setHandlerCallback(caughtCB, this);
}

OivRefusalCatcher::~OivRefusalCatcher()
{
    // Runs also when raise() throws. Nested catchers unwind in reverse order, each restoring the
    // one before.
    SoDebugError::setHandlerCallback(previous_, previous_data_);
}

void OivRefusalCatcher::raise() const
{
    if (!message_.empty())
        throw pybind11::value_error(message_);
}

void OivRefusalCatcher::caughtCB(const SoError* error, void* self)
{
    auto* catcher = static_cast<OivRefusalCatcher*>(self);
    const auto* debug = static_cast<const SoDebugError*>(error);
    if (debug->getSeverity() != SoDebugError::INFO && catcher->message_.empty())
        catcher->message_ = error->getDebugString().getString();
}
