#ifndef OIVNORVNODES_OIVVIEWEROVERLAYS_H
#define OIVNORVNODES_OIVVIEWEROVERLAYS_H

#include <OivNorvNodes/OivPlatform.h>

#include <Inventor/SbRotation.h>
#include <Inventor/SbString.h>
#include <Inventor/SbVec2s.h>
#include <Inventor/SbVec3f.h>

#include <cstddef>
#include <memory>

class OivCompass;
class OivHorizonGiro;
class OivOverlayHost;
class OivViewCube;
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

    // The ends of what the setters below take.
    static constexpr float maxSize = 32767.0f;  // pixels: Coin's largest window
    static constexpr float minPixelRatio = 0.25f;
    static constexpr float maxPixelRatio = 16.0f;
    static constexpr float maxTreeStepRate = 1000.0f;  // steps a second
    static constexpr float maxTurnDuration = 60.0f;    // seconds
    static constexpr int maxAxisLabelLength = 64;      // characters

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
    // gets a smaller one. Sizes from 0 to maxSize (32767, the largest
    // window Coin's SbVec2s holds) are taken; others are refused with a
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
    // a label is a click on its axis. Visible at first. Each text is UTF-8
    // of at most maxAxisLabelLength (64) characters that the labels' font
    // draws (isAxisLabelTaken); otherwise the three are refused with a
    // warning and the labels kept. A label that would leave the view beside
    // the glyph is not drawn: the glyph keeps its size.
    void setAxisLabels(const SbString& x, const SbString& y, const SbString& z);
    // Whether setAxisLabels takes text: valid UTF-8 of at most 64
    // characters, each of Latin, Greek or Cyrillic script, punctuation,
    // currency, arrows or mathematical signs (what the labels' font, DejaVu
    // Sans Bold, draws alone, without joining or combining marks).
    static bool isAxisLabelTaken(const SbString& text);
    // The text of axis 0 (x), 1 (y) or 2 (z).
    SbString getAxisLabel(int axis) const;
    void setAxisLabelsVisible(bool visible);
    bool isAxisLabelsVisible() const;
    // Labels at the negative ends of the axes as well (off at first), so
    // that a click views the scene from every side the compass shows: by
    // default S, W, U in the z-down world and -X, -Y, -Z (with a minus
    // sign) in any other; texts set here stay whatever the up, and are
    // taken and refused as setAxisLabels's.
    void setNegativeAxisLabelsVisible(bool visible);
    bool isNegativeAxisLabelsVisible() const;
    void setNegativeAxisLabels(const SbString& x, const SbString& y, const SbString& z);
    // The text at the negative end of axis 0 (x), 1 (y) or 2 (z).
    SbString getNegativeAxisLabel(int axis) const;

    // The Christmas tree's lights step with the clock, this many steps a
    // second (default 20), however many frames the host draws: a flash
    // lasts one step. The layer asks for a frame only when the lights
    // change (6 changes in the 31 steps of the cycle, about 3.9 frames a
    // second at 20). 0 steps the tree once per frame drawn and asks for no
    // frames, for hosts that draw each step themselves (a sequence of
    // images). Rates from 0 to maxTreeStepRate (1000) are taken; others are
    // refused with a warning.
    void setTreeStepRate(float stepsPerSecond);
    float getTreeStepRate() const;
    // Aliases of the two above, for hosts that call them by these names.
    void setTreeFrameRate(float stepsPerSecond) { setTreeStepRate(stepsPerSecond); }
    float getTreeFrameRate() const { return getTreeStepRate(); }

    // Clicks on the overlays turn the view (on at first). A left click on the
    // compass glyph where it shows a world axis turns the camera to view the
    // scene from that axis' side, with the world's up on top (from the other
    // side where the camera already has that view, within a degree); a click
    // on the horizon disc levels the view, keeping its heading. The camera
    // turns about its focal point, the shorter way. Every other event, a
    // drag that starts on the compass or the horizon among them, reaches
    // the viewer unchanged; a drag that starts on the cube orbits.
    void setClickActions(bool on);
    bool isClickActions() const;
    // How long a turn takes, in seconds (default 1/3); 0 jumps. Durations
    // from 0 to maxTurnDuration (60) are taken; others are refused with a
    // warning.
    void setTurnDuration(float seconds);
    float getTurnDuration() const;
    // Whether a click's turn is under way.
    bool isTurning() const;

    // Keys steer the view (off at first), each key a turn of the turn's
    // duration about the focal point, the host told at its end as after a
    // click (addViewChangedCallback):
    //
    //     Left, Right     orbit 15 degrees about the world's up, the scene
    //                     turning the way the arrow points, as a drag does
    //     Up, Down        orbit 15 degrees about the camera's level
    //                     horizontal axis, stopping short of the poles
    //     Page Up         roll a quarter turn counterclockwise (the
    //                     picture's top goes to the left)
    //     Page Down       roll a quarter turn clockwise
    //     Home            the home view (setHomeView)
    //     1, 3, 7         view from the front, the right, the top
    //     Ctrl+1, 3, 7    view from the back, the left, the bottom
    //
    // The digits of the keypad do as those of the main keyboard. Front,
    // right and top follow the world's up, as the cube's default names do:
    // with up +z from -y (Front), +x (Right), +z (Top); with up +y from +z,
    // +x, +y; in the z-down world from the south (looking north), the east
    // and above; with any other up, top is the up, right the x axis made
    // perpendicular to it (y where x lies along it) and front right cross
    // top. A key turns from where the turn under way would end, so that
    // presses add up. processEvent takes a steering key's press
    // (SoKeyboardEvent) and its release, and nothing of any other key.
    void setKeyActions(bool on);
    bool isKeyActions() const;

    // The overlays' colours. DEFAULT draws the nodes in their own colours.
    // COLOR_BLIND_SAFE draws the layer's compass glyph, its labels, the
    // highlight, the cube's highlight and the horizon's sky and ground in
    // colours of the Okabe-Ito set that stay apart for protanopia,
    // deuteranopia and tritanopia: the glyph's green and red (the star's,
    // the arrow's and the tree's halves) blue and vermillion, everything
    // else of the glyph (its edges, the tree's lights and ornaments) white,
    // a hovered part white or, where it is light, orange; the sky light
    // blue and the ground dark brown, opaque. The shapes and the labels
    // tell the axes apart as before. The layer recolours in its own graph:
    // the nodes' fields stay as they are and nothing of the palette is
    // written to a scene file. DEFAULT at first; other values are refused
    // with a warning.
    enum Palette : int { DEFAULT, COLOR_BLIND_SAFE };
    void setPalette(Palette palette);
    Palette getPalette() const;

    // Less motion (off at first): the Christmas tree's lights shine steady,
    // all of them, and its clock asks for no frames. With setTurnDuration(0)
    // the layer moves nothing by itself: what a host does when its
    // desktop asks for reduced motion.
    void setReducedMotion(bool on);
    bool isReducedMotion() const;

    // The view in words, one sentence for a screen reader, in the world's
    // up and the cube's face names (getViewCubeLabel):
    //
    //     From Front Right Top, looking 35° down, not rolled
    //     From S E, looking 10° up, rolled 20° right
    //     From Top, looking straight down
    //
    // First the nearest of the cube's 26 views to the side the camera
    // looks from, its names front or back first, then right or left, then
    // top or bottom (the sides setKeyActions names; x, y, z with an up along
    // no axis). Then the pitch in whole degrees: "looking level" within
    // half a degree, "looking N° up" or "down", "straight up" or "down" at
    // 90, where no roll follows. Then the roll against the level view:
    // "not rolled" within half a degree, "rolled N° right" with the
    // camera's right side lowered (as the programs' --roll), "left", or
    // "upside down". UTF-8 (the degree sign); empty without a camera. The
    // SoQt part sets it as the viewer's GL widget's accessible description
    // after each frame it changes in, and tells Qt's accessibility.
    SbString describeView() const;

    // The navigation cube (off at first): a cube of the world's axes turned
    // with the camera, whose 6 faces, 12 edges and 8 corners each view the
    // scene from their side when clicked, with a roll button each way and a
    // home button beside it. A click on the face that already faces the
    // camera (within a degree) views from the opposite side; a drag that
    // starts on the cube orbits the camera about its focal point (about the
    // world's up as the pointer goes across, about the camera's horizontal
    // axis as it goes up and down, stopping at the poles; a drag across the
    // cube's width turns about 90 degrees), and every event of that drag is
    // the layer's. In the upper right corner at first.
    OivViewCube* viewCube() const;
    void setViewCubeVisible(bool visible);
    bool isViewCubeVisible() const;
    void setViewCubeCorner(Corner corner);
    Corner getViewCubeCorner() const;
    // The cube's width seen straight on a face, in logical pixels (default
    // 80), which follows the pixel ratio as the other sizes do; 0 is the
    // default. The whole control stays in the quarter of the view at its
    // corner, 2 pixels from the sides: a window too small for it gets a
    // smaller one. Sizes from 0 to maxSize are taken; others are refused
    // with a warning.
    void setViewCubeSize(float pixels);
    float getViewCubeSize() const;
    // The names on the faces +x, -x, +y, -y, +z and -z (face 0 to 5). By
    // default after the world's up: with up +z Right, Left, Back, Front, Top,
    // Bottom; with up +y Right, Left, Top, Bottom, Front, Back; in the z-down
    // world (up (0, 0, -1)) N, S, E, W, Bottom, Top; with any other up +X,
    // -X, +Y, -Y, +Z, -Z. Names set here stay whatever the up.
    void setViewCubeLabels(const SbString& plusX, const SbString& minusX, const SbString& plusY,
                           const SbString& minusY, const SbString& plusZ, const SbString& minusZ);
    SbString getViewCubeLabel(int face) const;

    // The orientation the cube's home button turns the camera to; until one
    // is set, the one the camera had in the layer's first frame.
    void setHomeView(const SbRotation& orientation);
    SbRotation getHomeView() const;

    // What lies under a pixel of the last frame (device pixels from the
    // lower left, as processEvent's events): what a click there acts on.
    // For CUBE, direction is the unit vector in world coordinates from the
    // cube's centre toward the face, edge or corner (a face (1, 0, 0), an
    // edge (1, 1, 0)/sqrt 2, a corner (1, 1, 1)/sqrt 3); for COMPASS_AXIS the
    // world axis the click views the scene from; otherwise (0, 0, 0). The
    // far side of the cube is under no pixel.
    struct Part {
        enum Kind { NONE, COMPASS_AXIS, HORIZON, CUBE, ROLL_CLOCKWISE, ROLL_COUNTERCLOCKWISE, HOME };
        Kind kind = NONE;
        SbVec3f direction{0, 0, 0};
    };
    Part partAt(const SbVec2s& pixel) const;

    // Called once each time a change the layer makes to the camera is
    // complete: at the end of a turn (to an axis, level, to a cube's part,
    // a roll, home; a turn of no duration too) and when an orbit drag is
    // let go; never while the pointer hovers or a drag goes on. Removing
    // takes the same two arguments; a callback added twice is called twice.
    using ViewChangedCB = void(void* userData, OivViewerOverlays* layer);
    void addViewChangedCallback(ViewChangedCB* callback, void* userData);
    void removeViewChangedCallback(ViewChangedCB* callback, void* userData);

    // The camera the overlays follow instead of the host's, for hosts that
    // have none to offer (a headless renderer) or another to follow. Null
    // goes back to the host's camera. Held with a reference.
    void setCamera(SoCamera* camera);
    // The camera followed now: the one handed in, or the host's; or null.
    SoCamera* getCamera() const;

    // Device pixels per logical pixel, where the layer cannot read it from
    // a widget (a render manager never knows it). Sizes in pixels, the
    // placement and the clicks' tolerances follow it; fractional ratios
    // such as 1.04 are exact. Ratios from minPixelRatio to maxPixelRatio
    // (0.25 to 16) are taken; others are refused with a warning. Until one
    // is set: the viewer widget's, or 1.
    void setPixelRatio(float ratio);
    float getPixelRatio() const;

    // An event of the host, before the host handles it: an SoMouseButtonEvent,
    // an SoLocation2Event or an SoKeyboardEvent (setKeyActions), in the window pixels (from the lower left) of
    // the viewport the layer was last drawn in. True where the layer took it
    // (the press and release of a left click on a clickable part): the host
    // then leaves it alone. Everything else, moves and drags among them, is
    // the host's: a press that starts a drag on an overlay is let go at the
    // first move beyond a few pixels, and that move and the rest of the
    // drag go to the host (which, from here, does not see the press itself).
    // An SoQt viewer's events come here by themselves, translated from
    // Qt's by the SoQt part; a key the layer takes does not reach the
    // viewer either.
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
