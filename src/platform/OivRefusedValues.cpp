/*
 * Tests the numbers, vectors and enumerators handed to setters and words the warning for a refused
 * one. The oivTakes functions return true silently for a value they accept; otherwise they turn
 * the given, accepted and kept values into text, pass them to oivRefuse and return false. They
 * change no setting themselves: the caller must act on the result.
 */
#include "OivRefusedValues.h"

#include <Inventor/SbVec2f.h>
#include <Inventor/SbVec3f.h>
#include <Inventor/errors/SoDebugError.h>

#include <cmath>
#include <limits>

namespace {

constexpr float unbounded = std::numeric_limits<float>::infinity();

SbString number(float value)
{
    SbString text;
    text.sprintf("%g", static_cast<double>(value));
    return text;
}

// A value outside the table is written as a bare number, because using it as an index would read
// past names: with 4 names, 7 gives just "7".
SbString enumerator(int value, const char* const* names, int count)
{
    SbString text;
    text.sprintf("%d", value);
    if (value >= 0 && value < count) {
        text += " (";
        text += names[value];
        text += ")";
    }
    return text;
}

}  // namespace

bool OivRange::holds(float value) const
{
    // Turns infinity away even from a range whose infinite high end is marked as included, where
    // the comparison below would let it through.
    if (!std::isfinite(value))
        return false;
    return (lowIn ? value >= low : value > low) && (highIn ? value <= high : value < high);
}

SbString OivRange::text() const
{
    SbString text("a number in ");
    text += lowIn ? "[" : "(";
    text += number(low);
    text += ", ";
    text += std::isinf(high) ? SbString("inf") : number(high);
    // An infinite end closes with a parenthesis whatever highIn says, since holds never takes
    // infinity.
    text += highIn && !std::isinf(high) ? "]" : ")";
    return text;
}

OivRange oivAtLeast(float low)
{
    return {low, unbounded, true, false};
}

OivRange oivAbove(float low)
{
    return {low, unbounded, false, false};
}

OivRange oivFromTo(float low, float high)
{
    return {low, high, true, true};
}

OivRange oivAboveTo(float low, float high)
{
    return {low, high, false, true};
}

void oivRefuse(const char* setting, const SbString& given, const SbString& takes,
               const SbString& kept)
{
    SoDebugError::postWarning(setting, "%s refused: it must be %s; kept %s", given.getString(),
                              takes.getString(), kept.getString());
}

bool oivTakes(const char* setting, float value, const OivRange& range, float kept)
{
    if (range.holds(value))
        return true;
    oivRefuse(setting, number(value), range.text(), number(kept));
    return false;
}

bool oivTakes(const char* setting, const SbVec2f& value, const OivRange& range,
              const SbVec2f& kept)
{
    if (range.holds(value[0]) && range.holds(value[1]))
        return true;
    SbString takes("two numbers, each ");
    takes += range.text();
    oivRefuse(setting, oivText(value), takes, oivText(kept));
    return false;
}

bool oivTakesDirection(const char* setting, const SbVec3f& value, const SbVec3f& kept)
{
    // Both flags are needed: (NaN, 0, 0) is not zero, as NaN equals nothing, and is refused only
    // for not being finite. The length is not tested, so a very short vector passes.
    bool finite = true;
    bool zero = true;
    for (int i = 0; i < 3; ++i) {
        finite = finite && std::isfinite(value[i]);
        zero = zero && value[i] == 0.0f;
    }
    if (finite && !zero)
        return true;
    oivRefuse(setting, oivText(value), "a finite vector other than (0, 0, 0)", oivText(kept));
    return false;
}

bool oivTakesEnumerator(const char* setting, int value, const char* const* names, int count,
                        int kept)
{
    if (value >= 0 && value < count)
        return true;
    SbString takes("one of ");
    for (int i = 0; i < count; ++i) {
        // The separator depends on the place in the list: none before the first, " or " before the
        // last. Names A, B and C give "one of 0 (A), 1 (B) or 2 (C)".
        takes += i == 0 ? "" : i + 1 < count ? ", " : " or ";
        takes += enumerator(i, names, count);
    }
    oivRefuse(setting, enumerator(value, names, count), takes, enumerator(kept, names, count));
    return false;
}

SbString oivText(const SbVec2f& value)
{
    SbString text;
    text.sprintf("(%g, %g)", static_cast<double>(value[0]), static_cast<double>(value[1]));
    return text;
}

SbString oivText(const SbVec3f& value)
{
    SbString text;
    text.sprintf("(%g, %g, %g)", static_cast<double>(value[0]), static_cast<double>(value[1]),
                 static_cast<double>(value[2]));
    return text;
}
