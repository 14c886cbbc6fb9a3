// Draws a cone with the compass and the horizon into an image without any
// display (Mesa's surfaceless EGL platform, EglContext.h) and writes it as
// a PPM file. Links OivNorvNodes::Core, EGL and OpenGL: nothing of Qt or SoQt.
#include "EglContext.h"

#include <OivNorvNodes/OivNorvNodes.h>
#include <OivNorvNodes/OivViewerOverlays.h>
#include <Inventor/SbViewportRegion.h>
#include <Inventor/SoDB.h>
#include <Inventor/actions/SoGLRenderAction.h>
#include <Inventor/elements/SoGLCacheContextElement.h>
#include <Inventor/nodes/SoCone.h>
#include <Inventor/nodes/SoDirectionalLight.h>
#include <Inventor/nodes/SoPerspectiveCamera.h>
#include <Inventor/nodes/SoSeparator.h>
#include <GL/gl.h>
#include <cstdio>
#include <vector>

constexpr int width = 480;
constexpr int height = 320;

int main(int argc, char** argv)
{
    const char* path = argc > 1 ? argv[1] : "overlays.ppm";
    SoDB::init();
    OivNorvNodes::init();
    dropGlxWarning();  // Coin's one warning about GLX, harmless under EGL
    if (!openEglContext(width, height)) {
        std::fprintf(stderr, "no headless OpenGL context (EGL on Mesa's surfaceless platform)\n");
        return 1;
    }

    // The host's graph: its camera, its scene, then the overlays' graph,
    // drawn by the same render action over the scene.
    auto* root = new SoSeparator;
    root->ref();
    auto* camera = new SoPerspectiveCamera;
    auto* scene = new SoSeparator;
    scene->addChild(new SoDirectionalLight);
    scene->addChild(new SoCone);
    root->addChild(camera);
    root->addChild(scene);
    OivViewerOverlays overlays;             // no viewer: the camera is handed in
    overlays.setCamera(camera);
    overlays.setWorldUp(SbVec3f(0, 1, 0));  // a y-up scene; the default is z down
    overlays.setCompassSize(40);            // in pixels; 0 keeps it relative to the view
    overlays.setHorizonSize(30);
    root->addChild(overlays.sceneGraph());  // last: drawn over the scene

    // A view from above and to the right of the cone.
    const SbViewportRegion viewport(width, height);
    camera->orientation = SbRotation(SbVec3f(1, 0, 0), -0.4f) * SbRotation(SbVec3f(0, 1, 0), 0.5f);
    camera->viewAll(scene, viewport);

    SoGLRenderAction render(viewport);
    render.setCacheContext(SoGLCacheContextElement::getUniqueCacheContext());
    glViewport(0, 0, width, height);
    glClearColor(0.1f, 0.1f, 0.15f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);  // SoGLRenderAction leaves it to the host
    render.apply(root);
    glFinish();

    std::vector<unsigned char> pixels(width * height * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    root->unref();

    // PPM: a short header, then the rows from the top (OpenGL's run from the bottom).
    std::FILE* file = std::fopen(path, "wb");
    if (file == nullptr) {
        std::perror(path);
        return 1;
    }
    std::fprintf(file, "P6\n%d %d\n255\n", width, height);
    for (int row = height - 1; row >= 0; --row)
        std::fwrite(&pixels[row * width * 3], 1, width * 3, file);
    if (std::fclose(file) != 0) {
        std::perror(path);
        return 1;
    }
    std::printf("wrote %s\n", path);
}
