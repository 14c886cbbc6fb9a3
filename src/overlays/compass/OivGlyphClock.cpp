/*
 * Asks the host for a redraw when an animated glyph's next change is due. Each frame hands the
 * glyph its rate at the start and sets a one-shot alarm at the end, whose redraw begins the next
 * round.
 */
#include "OivGlyphClock.h"

#include "hosts/OivOverlayHost.h"

#include <OivNorvNodes/OivBaseCompass.h>

#include <cmath>

OivGlyphClock::OivGlyphClock(OivOverlayHost& host) : host_(host), alarm_(tickCB, this) {}

void OivGlyphClock::setRate(float stepsPerSecond)
{
    rate_ = stepsPerSecond;
    // The next frame steps the glyph at the new rate and finds its next
    // change.
    if (alarm_.isScheduled())
        alarm_.unschedule();
}

void OivGlyphClock::startFrame(OivBaseCompass* glyph)
{
    if (glyph == nullptr)
        return;
    if (glyph->getStepRate() != rate_)
        glyph->setStepRate(rate_);
    if (glyph->isSteady() != steady_)
        glyph->setSteady(steady_);
}

bool OivGlyphClock::ticks(const OivBaseCompass* glyph, bool shown) const
{
    // An infinite time means the glyph does not change by itself. The null test must stay ahead of
    // that call.
    return glyph != nullptr && shown && host_.isPresent() && rate_ > 0.0f && !steady_ &&
           std::isfinite(glyph->secondsToNextChange());
}

void OivGlyphClock::update(OivBaseCompass* glyph, bool shown)
{
    const bool ticking = ticks(glyph, shown);
    if (ticking && !alarm_.isScheduled()) {
        // A zero delay asks for a frame at once; its end then sets the real interval.
        alarm_.setTimeFromNow(SbTime::zero());
        alarm_.schedule();
    } else if (!ticking && alarm_.isScheduled()) {
        alarm_.unschedule();
    }
}

void OivGlyphClock::endFrame(OivBaseCompass* glyph, bool shown)
{
    // Drawing may have moved the next change, so an alarm set earlier is dropped.
    if (alarm_.isScheduled())
        alarm_.unschedule();
    if (!ticks(glyph, shown) || !(glyph->getStepRate() > 0.0f))
        return;
    alarm_.setTimeFromNow(SbTime(glyph->secondsToNextChange()));
    alarm_.schedule();
}

void OivGlyphClock::tickCB(void* clock, SoSensor*)
{
    // The frame this asks for steps the glyph and finds its next change.
    auto* self = static_cast<OivGlyphClock*>(clock);
    if (self->host_.isPresent())
        self->host_.scheduleRedraw();
}
