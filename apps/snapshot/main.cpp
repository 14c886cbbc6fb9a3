// oivnorv-snapshot: renders a scene with the compass and the horizon to PNG
// files, headless through EGL.

#include "AppScene.h"
#include "CommandLine.h"
#include "HeadlessContext.h"
#include "HeadlessFrame.h"
#include "OverlayOptions.h"
#include "PngFile.h"
#include "ProgramStart.h"
#include "SceneCheck.h"

#include <OivNorvNodes/OivViewerOverlays.h>

#include <Inventor/SbViewportRegion.h>
#include <Inventor/errors/SoDebugError.h>
#include <Inventor/nodes/SoDirectionalLight.h>
#include <Inventor/nodes/SoSeparator.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

namespace {

const char* const program = programName(Program::Snapshot);

// Coin looks for a GLX context, which it has no use for under EGL, and says
// so; everything else it reports is shown.
void coinMessageCB(const SoError* error, void*)
{
    const char* text = error->getDebugString().getString();
    if (std::strstr(text, "glxglue_isdirect") == nullptr)
        std::fprintf(stderr, "%s\n", text);
}

// Frame n of a sequence: "shot.png" gives "shot-0007.png".
std::string framePath(const std::string& path, int frame)
{
    char number[16];
    std::snprintf(number, sizeof(number), "-%04d", frame);
    const std::string::size_type dot = path.rfind('.');
    const std::string::size_type slash = path.rfind('/');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return path + number;
    return path.substr(0, dot) + number + path.substr(dot);
}

int fail(const std::string& message)
{
    return failProgram(Program::Snapshot, message);
}

// Renders the frames and writes them; 0 when all were written. gl is being
// prepared on the thread preparing, which it joins before it opens gl.
int snapshot(const Options& options, AppScene& app, HeadlessContext& gl, std::thread& preparing)
{
    // The layer a viewer draws over its scene, drawn here by the same render
    // action right after the scene; it follows the scene's camera.
    OivViewerOverlays overlays;
    overlays.setCamera(app.camera());
    applyOverlayOptions(overlays, options);
    // Each image written is the next step of the tree's blink, not the
    // step the clock has reached.
    overlays.setTreeStepRate(0);

    // The headlight of the platform's viewers: before any camera, so fixed to
    // the eye, shining down and to the right from behind it.
    SoSeparator* top = new SoSeparator;
    top->ref();
    auto* headlight = new SoDirectionalLight;
    headlight->direction.setValue(1.0f, -1.0f, -10.0f);
    top->addChild(headlight);
    top->addChild(app.root());

    std::string error;
    preparing.join();
    if (!gl.open(options.width, options.height, error)) {
        top->unref();
        return fail(error);
    }
    HeadlessFrame drawing(options.width, options.height, gl.cacheContext());
    Image pixels;
    std::vector<std::uint8_t> region;
    const int frames = options.frames > 0 ? options.frames : 1;
    int status = 0;
    for (int frame = 1; frame <= frames && status == 0; ++frame) {
        drawing.clear(options.scene.background);
        drawing.draw(top);
        drawing.draw(overlays.sceneGraph());
        drawing.read(pixels);

        int width = options.width;
        int height = options.height;
        const std::uint8_t* image = pixels.rgba.data();
        if (options.regionGiven) {
            width = options.region[2];
            height = options.region[3];
            region.resize(size_t(width) * height * 4);
            for (int y = 0; y < height; ++y) {
                const size_t from = (size_t(options.region[1] + y) * options.width + options.region[0]) * 4;
                std::copy_n(&pixels.rgba[from], size_t(width) * 4, &region[size_t(y) * width * 4]);
            }
            image = region.data();
        }
        const std::string path = options.frames > 0 ? framePath(options.output, frame) : options.output;
        if (!writePngFile(path, width, height, image, error))
            status = fail(error);
        else if (frame == 1 || frame == frames)
            std::printf("%s: wrote %s%s\n", program, path.c_str(),
                        frames > 1 && frame == 1 ? " ..." : "");
    }
    top->unref();
    return status;
}

}  // namespace

int main(int argc, char** argv)
{
    Options options;
    SoSeparator* scene = nullptr;
    // Mesa's driver loads while the scene is read, checked and framed and
    // the overlays made: from the start of the process that draws.
    HeadlessContext gl;
    std::thread preparing;
    const int early = startProgram(argc, argv, Program::Snapshot, options, coinMessageCB, scene, [&] {
        preparing = std::thread([&gl, &options] { gl.prepare(options.width, options.height); });
    });
    if (early >= 0)
        return early;
    int status = 0;
    {
        AppScene app(scene);
        prepareCheckedScene(app, app.madeCamera() || options.viewGiven, options.view,
                            worldUp(options),
                            SbViewportRegion(short(options.width), short(options.height)));
        status = snapshot(options, app, gl, preparing);
#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
        // The images are written: the scene, the context and Coin's and
        // Mesa's state go with the process, at no cost, rather than taken
        // apart first (the sanitizer builds take them apart, for their
        // checks of what is left).
        std::fflush(nullptr);
        _exit(status);
#endif
    }
    scene->unref();
    return status;
}
