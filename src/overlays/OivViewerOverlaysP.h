#ifndef OIVNORVNODES_OIVVIEWEROVERLAYSP_H
#define OIVNORVNODES_OIVVIEWEROVERLAYSP_H

// The state of an OivViewerOverlays: its host, its graph, the record of the
// last frame, a view per overlay and the clicks. Internal to the library.

#include "OivOverlayFrame.h"
#include "compass/OivCompassView.h"
#include "cube/OivCubeView.h"
#include "horizon/OivHorizonView.h"
#include "hosts/OivOverlayHost.h"
#include "input/OivOverlayClicks.h"

#include <OivNorvNodes/OivViewerOverlays.h>

#include <Inventor/sensors/SoNodeSensor.h>

#include <memory>
#include <utility>
#include <vector>

class SoAction;
class SoCallback;
class SoGLRenderAction;
class SoSeparator;
class SoSensor;

class OivViewerOverlaysP {
public:
    explicit OivViewerOverlaysP(std::unique_ptr<OivOverlayHost> host);
    ~OivViewerOverlaysP();
    OivViewerOverlaysP(const OivViewerOverlaysP&) = delete;
    OivViewerOverlaysP& operator=(const OivViewerOverlaysP&) = delete;

    // Superimposes the graph and takes the host's events; once, after the
    // public object holding this is made.
    void attach(OivViewerOverlays& layer);

    // Asks the host for a frame.
    void scheduleRedraw() { host->scheduleRedraw(); }
    // The glyph's frames, for a change of the glyph or of whether it shows.
    void updatePacing();

    std::unique_ptr<OivOverlayHost> host;
    OivOverlayFrame frame;
    OivCompassView compass;
    OivHorizonView horizon;
    OivOverlayClicks clicks;
    SoSeparator* root = nullptr;

    OivViewerOverlays::Corner compass_corner = OivViewerOverlays::LOWER_RIGHT;
    OivViewerOverlays::Corner horizon_corner = OivViewerOverlays::LOWER_LEFT;
    float compass_size = 0.0f;
    float horizon_size = 0.0f;
    OivViewerOverlays::Corner cube_corner = OivViewerOverlays::UPPER_RIGHT;
    float cube_size = 80.0f;
    OivViewerOverlays::Palette palette = OivViewerOverlays::DEFAULT;
    // The cube's face names set by the host, for good; else by the up.
    bool cube_names_set = false;
    // Whether the last event handed in let go of a press the layer held.
    bool press_let_go = false;
    // The home view: set by the host, or the camera's in the first frame.
    bool home_set = false;
    OivViewerOverlays* layer = nullptr;
    std::vector<std::pair<OivViewerOverlays::ViewChangedCB*, void*>> view_changed;
    // The cube's view, built at the first call with the settings made
    // before: until a host shows the cube or asks for it the layer has
    // none, and its names are not measured with Coin's fonts.
    OivCubeView& cube();
    // The cube's view once built, else null.
    OivCubeView* builtCube() const { return cube_.get(); }
    // The name on a face: the cube's, or before it is built the default
    // for the world's up.
    SbString cubeFaceName(int face) const;
    // The cube's default face names for the layer's world up.
    void nameCubeFaces();
    // A view to its corner.
    static void setCorner(OivOverlayView& view, OivViewerOverlays::Corner corner);

private:
    static void frameStartCB(void* layer, SoAction* action);
    static void frameEndCB(void* layer, SoAction* action);
    static void graphChangedCB(void* layer, SoSensor* sensor);
    static void viewChangedCB(void* layer);
    // The record of the frame, then each overlay placed from it.
    void startFrame(SoGLRenderAction* action);
    // The depth buffer cleared where the views draw.
    void clearDepth() const;

    // The views in the order they are drawn; the cube's, last, once built.
    std::vector<OivOverlayView*> views_;
    std::unique_ptr<OivCubeView> cube_;
    SoCallback* frame_end_ = nullptr;

    // Redraws the host when the host changes the overlays; the writes the
    // overlays make while they are drawn are their own and ask for nothing.
    SoNodeSensor change_sensor_;
    bool drawing_ = false;
    // While the views are drawn: their nodes' own writes change nothing
    // kept.
    bool traversing_ = false;
    uint64_t changes_ = 0;
};

#endif
