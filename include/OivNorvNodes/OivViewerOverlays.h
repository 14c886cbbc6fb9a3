#ifndef OIVNORVNODES_OIVVIEWEROVERLAYS_H
#define OIVNORVNODES_OIVVIEWEROVERLAYS_H

#include <OivNorvNodes/OivPlatform.h>

#include <Inventor/SbString.h>
#include <Inventor/SbVec3f.h>

#include <cstddef>
#include <memory>

class OivCompass;
class OivHorizonGiro;
class OivOverlayHost;
class OivViewerOverlaysP;
class SoCamera;
class SoEvent;
class SoNode;
class SoRenderManager;

// The compass (lower right, arrow glyph) and the artificial horizon (lower
// left) in any Coin host, in one call:
//
//     OivViewerOverlays overlays(viewer);    // an SoQt viewer
//     OivViewerOverlays overlays(manager);   // Coin's SoRenderManager
//     OivViewerOverlays overlays;            // a host that draws sceneGraph()
//
// The overlays are drawn after the host's scene and over it, each under an
// orthographic camera of its own, after the depth buffer is cleared, so no
// geometry of the scene hides them. On a viewer or a render manager they are
// superimposed on the scene, not part of it: the host's scene graph stays
// its own, a new scene graph keeps them, and view all, bounding boxes, picks
// and the viewer's search for its camera never see them. They follow the
// camera the host uses at each frame (the viewer's, the manager's, also after
// the host sets another one), or the one handed to setCamera.
//
// Of an SoQt viewer's events the layer takes only clicks on the overlays
// (setClickActions). Any other host hands it its events (processEvent).
//
// The viewer may be deleted before the layer, with or without the window it
// sits in: from then on the layer does not reach for it. A render manager
// should outlive the layer: delete the layer first, and it takes its graph
// out of the manager. A manager deleted first is noticed (it drops the
// layer's graph), and the layer then leaves it alone.
//
// The constructor that takes a viewer, like the nodes' setViewer, is in the
// library's SoQt part (OivNorvNodes::OivNorvNodes); everything else is in its
// core (OivNorvNodes::Core), which needs Coin alone.
class OIVNORVNODES_API OivViewerOverlays {
public:
    // No host: nothing is superimposed and no frame is asked for. The host
    // draws sceneGraph() itself and hands in its camera (setCamera).
    OivViewerOverlays();
    explicit OivViewerOverlays(std::nullptr_t);
    explicit OivViewerOverlays(SoRenderManager* manager);
    explicit OivViewerOverlays(OivFullViewer* viewer);
    // Takes the overlays out of the viewer or manager, which is left as it
    // was found. The nodes are only referenced: a host holding one longer
    // may still render it elsewhere (it then follows no camera of the
    // layer's).
    ~OivViewerOverlays();
    OivViewerOverlays(const OivViewerOverlays&) = delete;
    OivViewerOverlays& operator=(const OivViewerOverlays&) = delete;

    // The nodes themselves, for setType, setOrigin, setScale.
    OivCompass* compass() const;
    OivHorizonGiro* horizon() const;

    // The corners of the view. The compass goes to one, as near its sides as
    // the glyph, turned any way, and its labels allow, keeping 2 pixels
    // clear (an origin the host sets on it later moves it elsewhere, until
    // the corner is set again); the horizon's disc touches the sides of its
    // corner. A value outside the four is refused with a warning.
    enum Corner : int { LOWER_LEFT, LOWER_RIGHT, UPPER_LEFT, UPPER_RIGHT };
    void setCompassCorner(Corner corner);
    Corner getCompassCorner() const;
    void setHorizonCorner(Corner corner);
    Corner getHorizonCorner() const;

    // Sizes in the widget's pixels, which stay the same in any window and
    // follow the screen's device pixel ratio: the compass's scale and the
    // horizon's radius. With a compass size the layer sets the compass's
    // scale and origin in each frame. 0, the default, leaves the sizes
    // relative to the view: a compass scale of a tenth of half the view's
    // shorter side, unless the host set one on the compass, and a horizon's
    // radius of the same. A window too small for the compass at its size
    // gets a smaller one. Negative or non-finite sizes are refused with a
    // warning.
    void setCompassSize(float pixels);
    float getCompassSize() const;
    void setHorizonSize(float pixels);
    float getHorizonSize() const;

    // Both visible at first.
    void setCompassVisible(bool visible);
    bool isCompassVisible() const;
    void setHorizonVisible(bool visible);
    bool isHorizonVisible() const;

    // The world's up direction, handed to the horizon (which keeps it, as a
    // unit vector); default (0, 0, -1), the z-down world of the nodes. An up
    // that is not a finite, non-zero vector is refused with a warning.
    void setWorldUp(const SbVec3f& up);
    SbVec3f getWorldUp() const;

    // The names of the world axes, written beside the end of each axis the
    // compass shows, in screen-aligned text that follows the screen's device
    // pixel ratio; an axis pointing nearly at or away from the viewer shows
    // none. By default N, E, D in the z-down world (an up of (0, 0, -1)) and
    // X, Y, Z in any other; texts set here stay whatever the up. A click on
    // a label is a click on its axis. Visible at first.
    void setAxisLabels(const SbString& x, const SbString& y, const SbString& z);
    // The text of axis 0 (x), 1 (y) or 2 (z).
    SbString getAxisLabel(int axis) const;
    void setAxisLabelsVisible(bool visible);
    bool isAxisLabelsVisible() const;

    // The Christmas tree's lights step with the clock, this many steps a
    // second (default 20), however many frames the host draws: a flash
    // lasts one step. The layer asks for a frame only when the lights
    // change (6 changes in the 31 steps of the cycle, about 3.9 frames a
    // second at 20). 0 steps the tree once per frame drawn and asks for no
    // frames, for hosts that draw each step themselves (a sequence of
    // images). Negative or non-finite values are refused with a warning.
    void setTreeStepRate(float stepsPerSecond);
    float getTreeStepRate() const;
    // Aliases of the two above, for hosts that call them by these names.
    void setTreeFrameRate(float stepsPerSecond) { setTreeStepRate(stepsPerSecond); }
    float getTreeFrameRate() const { return getTreeStepRate(); }

    // Clicks on the overlays turn the view (on at first). A left click on the
    // compass glyph where it shows a world axis turns the camera to view the
    // scene from that axis' side, with the world's up on top; a click on the
    // horizon disc levels the view, keeping its heading. The camera turns
    // about its focal point, the shorter way. Every other event, a drag that
    // starts on an overlay among them, reaches the viewer unchanged.
    void setClickActions(bool on);
    bool isClickActions() const;
    // How long a turn takes, in seconds (default 1/3); 0 jumps. Values that
    // are not finite or below 0 are refused with a warning.
    void setTurnDuration(float seconds);
    float getTurnDuration() const;
    // Whether a click's turn is under way.
    bool isTurning() const;

    // The camera the overlays follow instead of the host's, for hosts that
    // have none to offer (a headless renderer) or another to follow. Null
    // goes back to the host's camera. Held with a reference.
    void setCamera(SoCamera* camera);
    // The camera followed now: the one handed in, or the host's; or null.
    SoCamera* getCamera() const;

    // Device pixels per logical pixel, where the layer cannot read it from
    // a widget (a render manager never knows it). Sizes in pixels, the
    // placement and the clicks' tolerances follow it; fractional ratios
    // such as 1.04 are exact. A ratio that is not finite or not above 0 is
    // refused with a warning. Until one is set: the viewer widget's, or 1.
    void setPixelRatio(float ratio);
    float getPixelRatio() const;

    // An event of the host, before the host handles it: an SoMouseButtonEvent
    // or an SoLocation2Event, in the window pixels (from the lower left) of
    // the viewport the layer was last drawn in. True where the layer took it
    // (the press and release of a left click on a clickable part): the host
    // then leaves it alone. Everything else, moves and drags among them, is
    // the host's: a press that starts a drag on an overlay is let go at the
    // first move beyond a few pixels, and that move and the rest of the
    // drag go to the host (which, from here, does not see the press itself).
    // An SoQt viewer's events come here by themselves, translated from
    // Qt's by the SoQt part.
    bool processEvent(const SoEvent* event);
    // Right after processEvent returned false: true when that event let go
    // of a press the layer had taken (a drag that starts on an overlay).
    // A host that can hands that press to its own handling first, then the
    // event, so that its drag starts where the press was, as the SoQt
    // part does for its viewer. False at any other time.
    bool isPressLetGo() const;
    // Whether the pointer is over a clickable part, for a host's own cursor.
    bool isPointerOverPart() const;

    // The viewer, or null without one or once it is gone.
    OivFullViewer* getViewer() const;
    // The render manager, or null without one or once it is gone.
    SoRenderManager* getRenderManager() const;

    // The graph the host draws over its scene: a host rendering with its
    // own SoGLRenderAction draws it with the same action right after its
    // scene, on the same viewport, or puts it last in the graph it draws.
    // The graph clears the depth buffer and enables depth testing itself,
    // and brings its cameras and its light.
    SoNode* sceneGraph() const;

private:
    explicit OivViewerOverlays(std::unique_ptr<OivOverlayHost> host);

    std::unique_ptr<OivViewerOverlaysP> p_;
};

#endif
