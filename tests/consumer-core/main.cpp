// Draws a cone with the overlays into an EGL buffer, from two camera poses,
// and checks that the compass turned and the horizon shows its sky.

#include "EglContext.h"
#include "OverlaysInOneGraph.h"

#include <OivNorvNodes/OivBaseCompass.h>
#include <OivNorvNodes/OivCompass.h>
#include <OivNorvNodes/OivHorizonGiro.h>
#include <OivNorvNodes/OivNorvNodes.h>
#include <OivNorvNodes/OivSeparator.h>
#include <OivNorvNodes/OivSpan3.h>

#include <Inventor/SoDB.h>
#include <Inventor/nodes/SoCone.h>
#include <Inventor/nodes/SoPerspectiveCamera.h>

#include <GL/gl.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// Renders two frames of one scene off screen and judges them by counting pixels in two corners,
// exiting with 0 when the checks pass and 1 otherwise. The GL context must be current before the
// first drawFrame. Both frames go through one host, so only the camera's orientation differs
// between them. glReadPixels delivers the bottom row first, so the counters find the lower corners
// at small y.
constexpr int width = 320;
constexpr int height = 240;

// A frame's pixels, RGB, rows from the bottom.
std::vector<unsigned char> drawFrame(SceneWithOverlays& scene)
{
    glViewport(0, 0, width, height);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    scene.draw(SbViewportRegion(width, height));
    glFinish();
    std::vector<unsigned char> pixels(width * height * 3);
    // Rows must be unpadded to fit the vector. A row of 320 pixels takes 960 bytes, which the
    // default alignment of 4 leaves alone, but 321 pixels would be padded from 963 to 964 and
    // overrun it.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

// Pixels of the compass's corner, the lower right, that differ.
int compassChanges(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b)
{
    int count = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = width - 40; x < width; ++x) {
            const int i = (y * width + x) * 3;
            // The three channel differences are summed before the comparison: 10 in each gives 30
            // and is not counted, 11 in each gives 33 and is.
            count += std::abs(a[i] - b[i]) + std::abs(a[i + 1] - b[i + 1]) + std::abs(a[i + 2] - b[i + 2]) > 30;
        }
    return count;
}

// Blue pixels of the horizon's disc, in the lower left.
int skyPixels(const std::vector<unsigned char>& a)
{
    int count = 0;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 60; ++x) {
            const int i = (y * width + x) * 3;
            // Black, grey and white have equal red and blue, so none of them counts.
            count += a[i + 2] > a[i] + 40;
        }
    return count;
}

}  // namespace

int main()
{
    SoDB::init();
    OivNorvNodes::init();
    dropGlxWarning();
    if (!openEglContext(width, height)) {
        std::fprintf(stderr, "core consumer: no headless OpenGL context\n");
        return 1;
    }

    auto* camera = new SoPerspectiveCamera;
    camera->position = SbVec3f(0, 0, 5);
    auto* scene = new OivSeparator;
    scene->addChild(new SoCone);
    SceneWithOverlays host(camera, scene);
    host.overlays().setHorizonSize(25);

    const std::vector<unsigned char> front = drawFrame(host);
    camera->orientation = SbRotation(SbVec3f(0, 1, 0), 1.0f) * SbRotation(SbVec3f(1, 0, 0), -0.4f);
    const std::vector<unsigned char> turned = drawFrame(host);

    const int changes = compassChanges(front, turned);
    const int sky = skyPixels(turned);
    const bool ok = changes > 40 && sky > 200 && host.overlays().getCamera() == camera;
    std::printf("core consumer: %s (compass pixels changed %d, sky pixels %d)\n",
                ok ? "ok" : "wrong", changes, sky);
    return ok ? 0 : 1;
}
