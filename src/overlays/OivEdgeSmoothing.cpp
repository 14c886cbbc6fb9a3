/*
 * Runs a filter pass over one box of the frame whenever a GL render action reaches the callback
 * node. setBox clips the box to the window and keeps it in box_; the callback then leads to
 * smooth, which copies those pixels to a texture and draws them back as one quad through the
 * shaders. Texture and program belong to a GL context, so each context met has its own entry in
 * contexts_, filled on first use. The pass ends by restoring the program and attributes it saved.
 * The destructor cannot count on a context being current, so it hands the GL objects to Coin for
 * later deletion.
 */
#include "OivEdgeSmoothing.h"

#include "OivOverlayFrame.h"

#include <Inventor/C/glue/gl.h>
#include <Inventor/actions/SoGLRenderAction.h>
#include <Inventor/elements/SoGLCacheContextElement.h>
#include <Inventor/nodes/SoCallback.h>

#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <type_traits>
#include <utility>

namespace {

// The filter: where the luma of the four diagonal neighbours changes, two
// samples along the edge's direction blend it, partly, so that lines a
// pixel wide keep most of their shade; flat areas read back what they held.
const char* const vertexShader =
    "varying vec2 uv;\n"
    "void main() { uv = gl_MultiTexCoord0.xy; gl_Position = gl_Vertex; }\n";
// With luma 1 at both -y diagonals and 0 at both +y ones, dir is (-2, 0), reduce 0.0625 and scale
// 16; the -32 is clamped to -8 texels, so the samples run along the edge. Then a averages two
// samples 1.33 texels either side of the middle, and b adds two more 4 texels out. Where b's luma
// leaves the range of the five pixels read first, it has reached past the edge, and a is used
// instead. The result replaces 60% of the pixel.
const char* const fragmentShader =
    "uniform sampler2D image;\n"
    "uniform vec2 texel;\n"
    "varying vec2 uv;\n"
    "float luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }\n"
    "void main() {\n"
    "  vec3 nw = texture2D(image, uv + vec2(-1.0, -1.0) * texel).rgb;\n"
    "  vec3 ne = texture2D(image, uv + vec2(1.0, -1.0) * texel).rgb;\n"
    "  vec3 sw = texture2D(image, uv + vec2(-1.0, 1.0) * texel).rgb;\n"
    "  vec3 se = texture2D(image, uv + vec2(1.0, 1.0) * texel).rgb;\n"
    "  vec3 m = texture2D(image, uv).rgb;\n"
    "  float lnw = luma(nw), lne = luma(ne), lsw = luma(sw), lse = luma(se), lm = luma(m);\n"
    "  float lo = min(lm, min(min(lnw, lne), min(lsw, lse)));\n"
    "  float hi = max(lm, max(max(lnw, lne), max(lsw, lse)));\n"
    "  if (hi - lo < 0.05) { gl_FragColor = vec4(m, 1.0); return; }\n"
    "  vec2 dir = vec2(-((lnw + lne) - (lsw + lse)), (lnw + lsw) - (lne + lse));\n"
    "  float reduce = max((lnw + lne + lsw + lse) * 0.03125, 1.0 / 128.0);\n"
    "  float scale = 1.0 / (min(abs(dir.x), abs(dir.y)) + reduce);\n"
    "  dir = clamp(dir * scale, vec2(-8.0), vec2(8.0)) * texel;\n"
    "  vec3 a = 0.5 * (texture2D(image, uv + dir * (1.0 / 3.0 - 0.5)).rgb +\n"
    "                  texture2D(image, uv + dir * (2.0 / 3.0 - 0.5)).rgb);\n"
    "  vec3 b = 0.5 * a + 0.25 * (texture2D(image, uv - dir * 0.5).rgb +\n"
    "                             texture2D(image, uv + dir * 0.5).rgb);\n"
    "  float lb = luma(b);\n"
    "  gl_FragColor = vec4(mix(m, (lb < lo || lb > hi) ? a : b, 0.6), 1.0);\n"
    "}\n";

// The GL 2 calls, through Coin's lookup: the library links no GL loader.
struct Calls {
    PFNGLCREATESHADERPROC createShader = nullptr;
    PFNGLSHADERSOURCEPROC shaderSource = nullptr;
    PFNGLCOMPILESHADERPROC compileShader = nullptr;
    PFNGLGETSHADERIVPROC getShaderiv = nullptr;
    PFNGLCREATEPROGRAMPROC createProgram = nullptr;
    PFNGLATTACHSHADERPROC attachShader = nullptr;
    PFNGLLINKPROGRAMPROC linkProgram = nullptr;
    PFNGLGETPROGRAMIVPROC getProgramiv = nullptr;
    PFNGLDELETESHADERPROC deleteShader = nullptr;
    PFNGLDELETEPROGRAMPROC deleteProgram = nullptr;
    PFNGLUSEPROGRAMPROC useProgram = nullptr;
    PFNGLGETUNIFORMLOCATIONPROC getUniformLocation = nullptr;
    PFNGLUNIFORM1IPROC uniform1i = nullptr;
    PFNGLUNIFORM2FPROC uniform2f = nullptr;
    PFNGLACTIVETEXTUREPROC activeTexture = nullptr;

    // The lookup stops at the first name not found and leaves the later pointers null, so nothing
    // here may be called unless ok is true.
    explicit Calls(int context)
    {
        const cc_glglue* glue = cc_glglue_instance(context);
        auto get = [glue](auto& call, const char* name) {
            call = reinterpret_cast<std::remove_reference_t<decltype(call)>>(
                cc_glglue_getprocaddress(glue, name));
            return call != nullptr;
        };
        ok = get(createShader, "glCreateShader") && get(shaderSource, "glShaderSource") &&
             get(compileShader, "glCompileShader") && get(getShaderiv, "glGetShaderiv") &&
             get(createProgram, "glCreateProgram") && get(attachShader, "glAttachShader") &&
             get(linkProgram, "glLinkProgram") && get(getProgramiv, "glGetProgramiv") &&
             get(deleteShader, "glDeleteShader") && get(deleteProgram, "glDeleteProgram") &&
             get(useProgram, "glUseProgram") &&
             get(getUniformLocation, "glGetUniformLocation") && get(uniform1i, "glUniform1i") &&
             get(uniform2f, "glUniform2f") && get(activeTexture, "glActiveTexture");
    }
    bool ok = false;
};

// Returns the linked program, or 0 when a shader does not compile or the program does not link. GL
// gives no program the name 0, so smooth can read it as failure.
unsigned compile(const Calls& gl)
{
    const GLuint program = gl.createProgram();
    for (const auto& source :
         {std::make_pair(GL_VERTEX_SHADER, vertexShader),
          std::make_pair(GL_FRAGMENT_SHADER, fragmentShader)}) {
        const GLuint shader = gl.createShader(source.first);
        gl.shaderSource(shader, 1, &source.second, nullptr);
        gl.compileShader(shader);
        GLint compiled = GL_FALSE;
        gl.getShaderiv(shader, GL_COMPILE_STATUS, &compiled);
        gl.attachShader(program, shader);
        // An attached shader is only marked for deletion here; GL frees it along with the program,
        // so neither the failure paths nor the caller has a shader to clean up.
        gl.deleteShader(shader);
        if (compiled != GL_TRUE) {
            gl.deleteProgram(program);
            return 0;
        }
    }
    gl.linkProgram(program);
    GLint linked = GL_FALSE;
    gl.getProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE) {
        gl.deleteProgram(program);
        return 0;
    }
    return program;
}

// A context's objects, deleted once it is current again.
struct Leftovers {
    int context;
    unsigned texture;
    unsigned program;
};

// Coin calls this with the context current, which both the lookup and the deletions need. It owns
// the closure and frees it last.
void deleteCB(void* closure, uint32_t)
{
    auto* left = static_cast<Leftovers*>(closure);
    const Calls gl(left->context);
    if (left->texture != 0)
        glDeleteTextures(1, &left->texture);
    if (left->program != 0 && gl.ok)
        gl.deleteProgram(left->program);
    delete left;
}

}  // namespace

OivEdgeSmoothing::OivEdgeSmoothing()
{
    node_ = new SoCallback;
    node_->ref();
    node_->setCallback(smoothCB, this);
    contexts_.reserve(4);
}

OivEdgeSmoothing::~OivEdgeSmoothing()
{
    node_->unref();
    // Entries whose compilation failed hold neither texture nor program, and need no callback.
    for (const Context& c : contexts_) {
        if (c.texture != 0 || c.program != 0)
            SoGLCacheContextElement::scheduleDeleteCallback(
                static_cast<uint32_t>(c.id), deleteCB, new Leftovers{c.id, c.texture, c.program});
    }
}

SoNode* OivEdgeSmoothing::node() const
{
    return node_;
}

void OivEdgeSmoothing::setBox(const OivOverlayFrame& frame, const SbBox2f& box)
{
    // The size is zeroed first, so that an early return below leaves a box that smooth skips
    // instead of the previous frame's.
    box_[2] = box_[3] = 0;
    if (box.isEmpty())
        return;
    const SbVec2s origin = frame.viewport.getViewportOriginPixels();
    // Rounds outwards to whole pixels, so that partly covered ones are included: a box from 10.4
    // to 50.2 becomes 10 to 51, 41 pixels wide. Clipping is done before the viewport's origin is
    // added, as the box is relative to the viewport while GL's copy and viewport calls count from
    // the window's corner.
    const int x0 = std::max(0, static_cast<int>(std::floor(box.getMin()[0])));
    const int y0 = std::max(0, static_cast<int>(std::floor(box.getMin()[1])));
    const int x1 = std::min<int>(frame.window[0], static_cast<int>(std::ceil(box.getMax()[0])));
    const int y1 = std::min<int>(frame.window[1], static_cast<int>(std::ceil(box.getMax()[1])));
    if (x1 <= x0 || y1 <= y0)
        return;
    box_[0] = origin[0] + x0;
    box_[1] = origin[1] + y0;
    box_[2] = x1 - x0;
    box_[3] = y1 - y0;
}

void OivEdgeSmoothing::smoothCB(void* self, SoAction* action)
{
    if (action->isOfType(SoGLRenderAction::getClassTypeId()))
        static_cast<OivEdgeSmoothing*>(self)->smooth(action->getState());
}

// Adding an entry can move the others in the vector, so a reference returned earlier must not be
// kept across another call.
OivEdgeSmoothing::Context& OivEdgeSmoothing::contextFor(int id)
{
    for (Context& c : contexts_) {
        if (c.id == id)
            return c;
    }
    contexts_.push_back(Context());
    contexts_.back().id = id;
    return contexts_.back();
}

void OivEdgeSmoothing::smooth(SoState* state)
{
    const int w = box_[2], h = box_[3];
    if (w <= 0 || h <= 0)
        return;
    const int id = SoGLCacheContextElement::get(state);
    Context& c = contextFor(id);
    if (c.failed)
        return;
    const Calls gl(id);
    // Compiled once per context. A failure is remembered, so that later frames return early and
    // leave the overlay unsmoothed rather than compile again each time.
    if (c.program == 0) {
        c.program = gl.ok ? compile(gl) : 0;
        if (c.program == 0) {
            c.failed = true;
            return;
        }
    }
    // The attribute stack does not hold the current program, so it is saved apart and put back by
    // hand at the end.
    GLint program = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &program);
    glPushAttrib(GL_ENABLE_BIT | GL_TEXTURE_BIT | GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT |
                 GL_VIEWPORT_BIT | GL_CURRENT_BIT);
    // Comes after the push, so that the pop also restores the active unit; unit 0 is the one the
    // "image" uniform names below.
    gl.activeTexture(GL_TEXTURE0);
    if (c.texture == 0)
        glGenTextures(1, &c.texture);
    glBindTexture(GL_TEXTURE_2D, c.texture);
    // The texture only grows, each side on its own: after boxes of 100 by 40 and 60 by 80 it is
    // 100 by 80. Boxes that fit reuse the storage.
    if (c.width < w || c.height < h) {
        c.width = std::max(c.width, w);
        c.height = std::max(c.height, h);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, c.width, c.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     nullptr);
    }
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, box_[0], box_[1], w, h);

    // The quad must replace the box's pixels as they are: blending would mix them with the old
    // ones, and culling or the alpha or scissor test could drop some. With the depth test off GL
    // writes no depth either, so the faces' depths stay.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_LIGHTING);
    glDisable(GL_CULL_FACE);
    glDisable(GL_ALPHA_TEST);
    glDisable(GL_SCISSOR_TEST);
    glViewport(box_[0], box_[1], w, h);
    gl.useProgram(c.program);
    gl.uniform1i(gl.getUniformLocation(c.program, "image"), 0);
    // One texel is a fraction of the whole texture, not of the box: in a texture 100 wide it is
    // 0.01, and a box 60 wide ends at s = 0.6.
    gl.uniform2f(gl.getUniformLocation(c.program, "texel"), 1.0f / c.width, 1.0f / c.height);
    const float s = static_cast<float>(w) / c.width;
    const float t = static_cast<float>(h) / c.height;
    // The vertex shader passes positions through untransformed, so -1 to 1 fills the viewport set
    // above whatever the matrices hold, and each pixel's centre falls on its own texel's centre.
    glBegin(GL_QUADS);
    glTexCoord2f(0, 0);
    glVertex2f(-1, -1);
    glTexCoord2f(s, 0);
    glVertex2f(1, -1);
    glTexCoord2f(s, t);
    glVertex2f(1, 1);
    glTexCoord2f(0, t);
    glVertex2f(-1, 1);
    glEnd();
    gl.useProgram(static_cast<GLuint>(program));
    glPopAttrib();
}
