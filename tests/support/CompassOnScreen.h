#ifndef OIVNORVNODES_TESTS_COMPASSONSCREEN_H
#define OIVNORVNODES_TESTS_COMPASSONSCREEN_H

// Where the compass's glyph is drawn in a viewer's GL widget, for tests
// that click on it.

#include "CompassProbe.h"

#include <OivNorvNodes/OivCompass.h>

#include <Inventor/SbRotation.h>
#include <Inventor/SbVec3f.h>

#include <QPoint>
#include <QWidget>

#include <algorithm>
#include <cmath>

// Where a point of the overlay frame lands in the widget: the overlay
// camera's view spans -1 to 1 along the shorter side, centred.
inline QPoint overlayPixel(const QWidget* gl, const SbVec3f& q)
{
    const double s = std::min(gl->width(), gl->height()) / 2.0;
    return QPoint(static_cast<int>(std::lround(gl->width() / 2.0 + q[0] * s)),
                  static_cast<int>(std::lround(gl->height() / 2.0 - q[1] * s)));
}

// A point in the middle of each point of the star glyph, the world axis it
// shows first.
struct StarTarget {
    SbVec3f axis;
    SbVec3f point;  // in the glyph's frame
};
inline const StarTarget starTargets[] = {
    {SbVec3f( 1,  0,  0), SbVec3f( 0.6f, 0,    0)},
    {SbVec3f(-1,  0,  0), SbVec3f(-0.6f, 0,    0)},
    {SbVec3f( 0,  1,  0), SbVec3f( 0,    0.6f, 0)},
    {SbVec3f( 0, -1,  0), SbVec3f( 0,   -0.6f, 0)},
    {SbVec3f( 0,  0,  1), SbVec3f( 0,    0,    0.3f)},
    {SbVec3f( 0,  0, -1), SbVec3f( 0,    0,   -0.3f)},
};

// A point of the glyph's own frame, through the compass's transforms as the
// last frame left them.
inline QPoint glyphPixel(OivCompass* compass, const QWidget* gl, const SbVec3f& p)
{
    const SoTransform* placement = placementTransformOf(compass);
    const SoTransform* aspect = aspectTransformOf(compass);
    const SbVec3f scale = placement->scaleFactor.getValue();
    SbVec3f q;
    placement->rotation.getValue().multVec(SbVec3f(p[0] * scale[0], p[1] * scale[1], p[2] * scale[2]), q);
    q += placement->translation.getValue();
    const SbVec3f stretch = aspect->scaleFactor.getValue();
    return overlayPixel(gl, SbVec3f(q[0] * stretch[0], q[1] * stretch[1], q[2] * stretch[2]));
}

#endif
