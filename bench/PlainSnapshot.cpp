// The yardstick of oivnorv-snapshot's cost: a plain Coin program that reads
// a scene file, views it all with a camera of its own when it brings none,
// and draws one 640 x 480 frame headless through the same EGL context into a
// PNG file. No checks, no framing of its own, no overlays.
//
//   oivnorvnodes_plain_snapshot FILE.iv OUT.png

#include "HeadlessContext.h"
#include "HeadlessFrame.h"
#include "PngFile.h"

#include <Inventor/SbViewportRegion.h>
#include <Inventor/SoDB.h>
#include <Inventor/SoInput.h>
#include <Inventor/actions/SoSearchAction.h>
#include <Inventor/nodes/SoDirectionalLight.h>
#include <Inventor/nodes/SoPerspectiveCamera.h>
#include <Inventor/nodes/SoSeparator.h>

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s FILE.iv OUT.png\n", argv[0]);
        return 2;
    }
    constexpr int width = 640, height = 480;
    SoDB::init();
    SoInput input;
    if (!input.openFile(argv[1]))
        return 1;
    SoSeparator* scene = SoDB::readAll(&input);
    if (scene == nullptr)
        return 1;

    SoSeparator* root = new SoSeparator;
    root->ref();
    auto* light = new SoDirectionalLight;
    light->direction.setValue(1.0f, -1.0f, -10.0f);
    root->addChild(light);
    SoSearchAction search;
    search.setType(SoCamera::getClassTypeId());
    search.apply(scene);
    if (search.getPath() == nullptr) {
        auto* camera = new SoPerspectiveCamera;
        root->addChild(camera);
        root->addChild(scene);
        camera->viewAll(scene, SbViewportRegion(width, height));
    } else
        root->addChild(scene);

    std::string error;
    HeadlessContext gl;
    if (!gl.open(width, height, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    HeadlessFrame frame(width, height, gl.cacheContext());
    frame.clear(SbColor(0.11f, 0.13f, 0.17f));
    frame.draw(root);
    Image pixels;
    frame.read(pixels);
    const bool written = writePngFile(argv[2], width, height, pixels.rgba.data(), error);
    if (!written)
        std::fprintf(stderr, "%s\n", error.c_str());
    root->unref();
    return written ? 0 : 1;
}
