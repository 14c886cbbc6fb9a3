#ifndef OIVNORVNODES_OIVGLYPHCLOCK_H
#define OIVNORVNODES_OIVGLYPHCLOCK_H

// Frames for a glyph that animates by the clock (the Christmas tree's
// lights): the host is asked for one only when the glyph's picture changes
// next. Internal to the library.

#include <Inventor/sensors/SoAlarmSensor.h>

class OivBaseCompass;
class OivOverlayHost;

class OivGlyphClock {
public:
    explicit OivGlyphClock(OivOverlayHost& host);
    OivGlyphClock(const OivGlyphClock&) = delete;
    OivGlyphClock& operator=(const OivGlyphClock&) = delete;

    // Steps a second every shown glyph takes; 0 steps once per frame drawn
    // and asks for no frames.
    void setRate(float stepsPerSecond);
    float rate() const { return rate_; }
    // Steady, the shown glyph holds still and no frame is asked for.
    void setSteady(bool steady) { steady_ = steady; }
    bool isSteady() const { return steady_; }

    // Before the glyph is drawn: it takes the rate.
    void startFrame(OivBaseCompass* glyph);
    // After a frame: the next one when the shown glyph changes next.
    void endFrame(OivBaseCompass* glyph, bool shown);
    // Whenever the glyph or whether it shows may have changed outside a
    // frame: a glyph that animates needs a first frame to start its clock,
    // one that does not needs none.
    void update(OivBaseCompass* glyph, bool shown);

private:
    static void tickCB(void* clock, SoSensor* sensor);
    bool ticks(const OivBaseCompass* glyph, bool shown) const;

    OivOverlayHost& host_;
    SoAlarmSensor alarm_;
    float rate_ = 20.0f;
    bool steady_ = false;
};

#endif
