#ifndef OIVNORVNODES_OIVFINITEVALUES_H
#define OIVNORVNODES_OIVFINITEVALUES_H

// The setters that take numbers refuse NaN and infinities, which would only
// make a node vanish from the view: they warn and keep the last good value.

#include <Inventor/errors/SoDebugError.h>

#include <algorithm>
#include <cmath>

// True when all count values are finite; otherwise posts a warning naming
// the setter and returns false.
inline bool oivAllFinite(const char* setter, const float* values, int count)
{
    if (std::all_of(values, values + count, [](float value) { return std::isfinite(value); }))
        return true;
    SoDebugError::postWarning(setter, "a value is not finite (NaN or infinite); "
                                      "the last good value is kept");
    return false;
}

#endif
