#ifndef OIVNORV_APPS_OVERLAYBRANCH_H
#define OIVNORV_APPS_OVERLAYBRANCH_H

#include "CommandLine.h"

#include <OivNorvNodes/OivPlatform.h>

#include <Inventor/SbVec2f.h>

class OivCompass;
class OivHorizonGiro;
class SoAction;
class SoOrthographicCamera;
class SoSeparator;
class SoSwitch;

// The overlays drawn over a scene: the compass (lower right) and the
// artificial horizon (lower left), each under an orthographic camera of
// height 2 of its own, after the depth buffer has been cleared, so that no
// geometry of the scene hides or clips them. The branch goes beside the
// scene, after it, and takes part in GL renders only: bounding boxes (view
// all, automatic clipping planes), picks and searches (the viewer's search
// for its camera) never see it.
class OverlayBranch {
public:
    OverlayBranch();
    ~OverlayBranch();
    OverlayBranch(const OverlayBranch&) = delete;
    OverlayBranch& operator=(const OverlayBranch&) = delete;

    SoSeparator* root() const { return root_; }
    OivCompass* compass() const { return compass_; }
    OivHorizonGiro* horizon() const { return horizon_; }

    // The viewer whose camera both overlays follow.
    void setViewer(OivFullViewer* viewer);

    void setGlyph(Glyph glyph);
    Glyph glyph() const { return glyph_; }
    // Arrow, star, tree, arrow, ...
    void cycleGlyph();
    void setCompassOrigin(const SbVec2f& origin);
    void setCompassScale(float scale);

    void setCompassVisible(bool visible);
    bool compassVisible() const;
    void setHorizonVisible(bool visible);
    bool horizonVisible() const;

    // Glyph, origin, scale and which overlays show.
    void apply(const Options& options);

private:
    static void gateCB(void* branch, SoAction* action);

    SoSeparator* root_ = nullptr;
    SoSwitch* compassSwitch_ = nullptr;
    SoSwitch* horizonSwitch_ = nullptr;
    SoOrthographicCamera* compassCamera_ = nullptr;
    OivCompass* compass_ = nullptr;
    OivHorizonGiro* horizon_ = nullptr;
    OivFullViewer* viewer_ = nullptr;
    Glyph glyph_ = Glyph::Arrow;
};

#endif
