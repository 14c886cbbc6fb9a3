#ifndef OIVNORVNODES_OIVREFUSEDVALUES_H
#define OIVNORVNODES_OIVREFUSEDVALUES_H

// The one policy of the library's setters for values they cannot take (NaN
// and infinities, which would make a node vanish from the view, among
// them): the value is refused with one warning through
// SoDebugError::postWarning, of one form, and the setting keeps its value:
//
//   OivCompass::setScale: -1 refused: it must be a number in (0, 1e+06]; kept 0.1
//
// The warning's source names the class and the setting; its text the value
// given, what the setting takes and the value kept.

#include <Inventor/SbString.h>

class SbVec2f;
class SbVec3f;

// The numbers a setting takes: from low to high, each end in or out. An
// infinite high is no upper bound; NaN is never taken.
struct OivRange {
    float low;
    float high;
    bool lowIn;
    bool highIn;

    bool holds(float value) const;
    // "a number in [0, inf)", "a number in (0, 1e+06]".
    SbString text() const;
};
OivRange oivAtLeast(float low);
OivRange oivAbove(float low);
OivRange oivFromTo(float low, float high);
OivRange oivAboveTo(float low, float high);

// Posts the warning for a refused value.
void oivRefuse(const char* setting, const SbString& given, const SbString& takes,
               const SbString& kept);

// True when the setting takes value; otherwise refuses it.
bool oivTakes(const char* setting, float value, const OivRange& range, float kept);
// True when it takes both components, each in range; otherwise refuses the
// pair.
bool oivTakes(const char* setting, const SbVec2f& value, const OivRange& range,
              const SbVec2f& kept);
// True for a direction: a finite vector other than (0, 0, 0).
bool oivTakesDirection(const char* setting, const SbVec3f& value, const SbVec3f& kept);
// True for one of count enumerators 0 to count - 1, whose names are names.
bool oivTakesEnumerator(const char* setting, int value, const char* const* names, int count,
                        int kept);

// "(1, 2)", "(1, 2, 3)": vectors as the warnings write them.
SbString oivText(const SbVec2f& value);
SbString oivText(const SbVec3f& value);

#endif
