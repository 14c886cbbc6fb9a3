#include "OverlayCases.h"

#include "BenchSupport.h"

#include <OivNorvNodes/OivCompass.h>
#include <OivNorvNodes/OivHorizonGiro.h>
#include <OivNorvNodes/OivViewCube.h>
#include <OivNorvNodes/OivSeparator.h>

#include <Inventor/nodes/SoCallback.h>
#include <Inventor/nodes/SoCamera.h>
#include <Inventor/nodes/SoComplexity.h>
#include <Inventor/nodes/SoCone.h>
#include <Inventor/nodes/SoCube.h>
#include <Inventor/nodes/SoCylinder.h>
#include <Inventor/nodes/SoDirectionalLight.h>
#include <Inventor/nodes/SoMaterial.h>
#include <Inventor/nodes/SoOrthographicCamera.h>
#include <Inventor/nodes/SoPerspectiveCamera.h>
#include <Inventor/nodes/SoSeparator.h>
#include <Inventor/nodes/SoSphere.h>
#include <Inventor/nodes/SoSwitch.h>
#include <Inventor/nodes/SoTransform.h>
#include <Inventor/nodes/SoTranslation.h>

#include <benchmark/benchmark.h>

#include <cmath>

namespace {
// The callback separator holding a small cube where the overlays draw their
// glyphs: the pattern both overlays share, with a host's hook that does
// nothing.
SoSeparator* makeSeparatorOverlay()
{
    auto* separator = new OivSeparator;
    auto* place = new SoTransform;
    place->translation.setValue(0.9f, -0.9f, -1);
    place->scaleFactor.setValue(0.1f, 0.1f, 0.1f);
    separator->addChild(place);
    separator->addChild(new SoCube);
    return separator;
}

// A compass with the glyph, following the benchmarks' viewer. The arrow is
// the glyph a compass is built with.
template <OivCompass::CompassType type>
SoSeparator* makeCompass()
{
    auto* compass = new OivCompass;
    if (type != OivCompass::ARROW)
        compass->setType(type);
    compass->setViewer(benchViewer());
    return compass;
}

// The navigation cube, following the benchmarks' viewer.
SoSeparator* makeCube()
{
    auto* cube = new OivViewCube;
    cube->setViewer(benchViewer());
    return cube;
}

SoSeparator* makeHorizon()
{
    auto* horizon = new OivHorizonGiro;
    horizon->setViewer(benchViewer());
    return horizon;
}

// The Christmas tree writes its light switch (the glyph's last child, the
// compass's last child) in every frame.
const SoField* treeLightSwitch(SoSeparator* compass)
{
    auto* glyph = static_cast<SoGroup*>(compass->getChild(compass->getNumChildren() - 1));
    SoNode* lights = glyph->getChild(glyph->getNumChildren() - 1);
    if (!lights->isOfType(SoSwitch::getClassTypeId()))
        return nullptr;
    return &static_cast<SoSwitch*>(lights)->whichChild;
}
}  // namespace

const std::vector<OverlayCase>& overlayCases()
{
    // The tree's frames may allocate: Coin's SoMarkerSet::GLRender keeps the
    // state of every GL clip plane in a list (8 planes on llvmpipe, more than
    // the list holds without the heap) whenever one of its light sets shows.
    static const std::vector<OverlayCase> cases = {
        // name       overlay                            per-frame field  no allocation  viewer
        {"Arrow",     makeCompass<OivCompass::ARROW>,    nullptr,         true,          true},
        {"Star",      makeCompass<OivCompass::STAR>,     nullptr,         true,          true},
        {"Tree",      makeCompass<OivCompass::XMAS>,     treeLightSwitch, false,         true},
        {"Horizon",   makeHorizon,                       nullptr,         true,          true},
        {"Cube",      makeCube,                          nullptr,         true,          true},
        {"Separator", makeSeparatorOverlay,              nullptr,         true,          false},
    };
    return cases;
}

FrameRenderer* benchRenderer(benchmark::State& state, const OverlayCase* overlayCase)
{
    FrameRenderer* renderer = FrameRenderer::get();
    if (renderer == nullptr) {
        state.SkipWithError(FrameRenderer::failure().c_str());
        return nullptr;
    }
    if (overlayCase != nullptr && overlayCase->needsViewer && benchViewer() == nullptr) {
        state.SkipWithError("needs a viewer camera, hence an X display: run under xvfb-run -a");
        return nullptr;
    }
    if (benchViewerCamera() != nullptr)
        benchViewerCamera()->orientation = benchCameraOrientation(0);
    return renderer;
}

OverlayScenes::OverlayScenes(const OverlayCase& overlayCase, FrameRenderer* renderer)
    : overlay_(overlayCase.makeOverlay()), overlayRoot_(new SoSeparator),
      plainRoot_(new SoSeparator), uncachedRoot_(new SoSeparator), emptyRoot_(new SoSeparator)
{
    overlay_->ref();
    auto* camera = new SoOrthographicCamera;
    for (SoSeparator* root : {overlayRoot_, plainRoot_, uncachedRoot_, emptyRoot_}) {
        root->ref();
        root->addChild(camera);
    }
    overlayRoot_->addChild(overlay_);
    for (int i = 0; i < kWarmUpFrames; ++i)
        renderer->render(overlayRoot_);

    // One copy of the children behind the callback child, so that nodes
    // they share (a vertex property) stay shared in the copy.
    auto* children = new SoSeparator;
    children->ref();
    for (int i = 1; i < overlay_->getNumChildren(); ++i)
        children->addChild(overlay_->getChild(i));
    auto* plain = static_cast<SoSeparator*>(children->copy());
    children->unref();
    auto* uncached = new SoSeparator;
    uncached->renderCaching = SoSeparator::OFF;
    uncachedRoot_->renderCaching = SoSeparator::OFF;
    for (int i = 0; i < plain->getNumChildren(); ++i)
        uncached->addChild(plain->getChild(i));
    plainRoot_->addChild(plain);
    uncachedRoot_->addChild(uncached);
}

OverlayScenes::~OverlayScenes()
{
    for (SoSeparator* root : {overlayRoot_, plainRoot_, uncachedRoot_, emptyRoot_})
        root->unref();
    overlay_->unref();
}

SoCallback* OverlayScenes::callback() const
{
    return static_cast<SoCallback*>(overlay_->getChild(0));
}

SoSeparator* makeShapeGrid(int shapes)
{
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(shapes))));
    auto* root = new SoSeparator;
    root->addChild(new SoPerspectiveCamera);
    root->addChild(new SoDirectionalLight);
    auto* complexity = new SoComplexity;
    complexity->value = 0.2f;
    root->addChild(complexity);
    for (int i = 0; i < shapes; ++i) {
        const int row = i / side, column = i % side;
        auto* material = new SoMaterial;
        material->diffuseColor.setValue(0.3f + 0.7f * ((row + column) % 2), 0.3f + 0.7f * (row % 2),
                                        0.3f + 0.7f * (column % 3 == 0));
        auto* step = new SoTranslation;
        step->translation.setValue(column == 0 ? -3.0f * (side - 1) : 3.0f, column == 0 ? 3.0f : 0, 0);
        SoNode* shape = nullptr;
        switch (i % 4) {
        case 0: shape = new SoCube; break;
        case 1: shape = new SoSphere; break;
        case 2: shape = new SoCone; break;
        default: shape = new SoCylinder; break;
        }
        root->addChild(material);
        root->addChild(step);
        root->addChild(shape);
    }
    return root;
}

SoSeparator* makeHostScene(const OverlayCase& overlayCase, OverlayPlacement placement)
{
    // A grid of 20 x 20 shapes: 1200 nodes without separators of their own,
    // so that the root's cache holds them all.
    constexpr int kGrid = 20;
    SoSeparator* host = makeShapeGrid(kGrid * kGrid);
    host->renderCaching = SoSeparator::ON;
    auto* camera = static_cast<SoPerspectiveCamera*>(host->getChild(0));
    camera->viewAll(host, SbViewportRegion(kFrameWidth, kFrameHeight));

    if (placement == OverlayPlacement::None)
        return host;
    // The overlay's branch goes first, so that none of the host's state
    // (the model matrix its translations leave, its complexity) reaches the
    // overlay, which then draws as in a branch of its own.
    auto* branch = new SoSeparator;
    branch->addChild(new SoOrthographicCamera);
    branch->addChild(overlayCase.makeOverlay());
    if (placement == OverlayPlacement::InsideRoot) {
        host->insertChild(branch, 0);
        return host;
    }
    auto* top = new SoSeparator;
    top->addChild(branch);
    top->addChild(host);
    return top;
}
