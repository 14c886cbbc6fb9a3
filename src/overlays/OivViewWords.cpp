#include "OivViewWords.h"

#include "OivInternal.h"
#include "input/OivCameraTurn.h"

#include <algorithm>
#include <cmath>

namespace {

const double degreesPerRadian = 180.0 / oivPi;

SbVec3f unit(SbVec3f v)
{
    v.normalize();
    return v;
}

// The axis a unit vector lies along, or -1.
int axisOf(const SbVec3f& v)
{
    for (int i = 0; i < 3; ++i) {
        if (std::fabs(v[i]) > 0.999f)
            return i;
    }
    return -1;
}

// The steps -1, 0 or 1 along each axis of the nearest of the 26 views to
// a direction: the one at the smallest angle, the first found on a tie.
void nearestView(const SbVec3f& from, int steps[3])
{
    float best = -2.0f;
    for (int x = -1; x <= 1; ++x)
        for (int y = -1; y <= 1; ++y)
            for (int z = -1; z <= 1; ++z) {
                if (x == 0 && y == 0 && z == 0)
                    continue;
                const SbVec3f v(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
                const float cosine = from.dot(v) / v.length();
                if (cosine > best + 1e-6f) {
                    best = cosine;
                    steps[0] = x;
                    steps[1] = y;
                    steps[2] = z;
                }
            }
}

}  // namespace

SbString oivDescribeView(const SbRotation& orientation, const SbVec3f& worldUp,
                         const SbString (&faceNames)[6])
{
    SbVec3f view, screenUp;
    orientation.multVec(SbVec3f(0, 0, -1), view);
    orientation.multVec(SbVec3f(0, 1, 0), screenUp);
    const SbVec3f up = unit(worldUp);

    int steps[3] = {0, 0, 1};
    nearestView(-view, steps);
    // Front or back, right or left, top or bottom, where the up's sides
    // are the axes; else x, y, z.
    const OivWorldSides sides = oivWorldSides(up);
    int order[3] = {axisOf(sides.front), axisOf(sides.right), axisOf(sides.top)};
    if (order[0] < 0 || order[1] < 0 || order[2] < 0) {
        order[0] = 0;
        order[1] = 1;
        order[2] = 2;
    }
    SbString text("From");
    for (const int axis : order) {
        if (steps[axis] == 0)
            continue;
        text += " ";
        text += faceNames[2 * axis + (steps[axis] < 0 ? 1 : 0)];
    }

    const float rise = std::max(-1.0f, std::min(1.0f, view.dot(up)));
    const long pitch = std::lround(std::asin(rise) * degreesPerRadian);
    SbString part;
    // Straight up or down every roll is as level: there is none to tell.
    if (pitch >= 90 || pitch <= -90) {
        text += pitch > 0 ? ", looking straight up" : ", looking straight down";
        return text;
    }
    if (pitch == 0)
        text += ", looking level";
    else {
        part.sprintf(", looking %ld\xc2\xb0 %s", std::labs(pitch), pitch > 0 ? "up" : "down");
        text += part;
    }

    // The roll: how far the screen's top leans from the level up, to the
    // right as the camera's right side goes down.
    const SbVec3f level = unit(up - view * rise);
    const SbVec3f right = view.cross(level);
    const long roll =
        std::lround(std::atan2(screenUp.dot(right), screenUp.dot(level)) * degreesPerRadian);
    if (roll == 0)
        text += ", not rolled";
    else if (roll == 180 || roll == -180)
        text += ", upside down";
    else {
        part.sprintf(", rolled %ld\xc2\xb0 %s", std::labs(roll), roll > 0 ? "right" : "left");
        text += part;
    }
    return text;
}
