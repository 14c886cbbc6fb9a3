/*
 * Gives the benchmarks a shared headless renderer, median frame times, notification counts and the
 * camera poses and node counts they report. The renderer is made on first request and then reused,
 * so frames share one context and one draw object. Timed frames yield seconds, which FrameSamples
 * gathers and turns into a median in microseconds. The notification counter sorts what reaches a
 * root into expected and unexpected, and remembers where the first unexpected one came from.
 */
#include "BenchSupport.h"

#include "AllocationCounter.h"

#include <Inventor/Qt/viewers/SoQtFullViewer.h>
#include <Inventor/fields/SoFieldContainer.h>
#include <Inventor/fields/SoMFNode.h>
#include <Inventor/fields/SoSFNode.h>
#include <Inventor/lists/SoFieldList.h>
#include <Inventor/nodes/SoCamera.h>
#include <Inventor/nodes/SoGroup.h>
#include <Inventor/sensors/SoNodeSensor.h>

#include <GL/gl.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <set>

namespace {
std::string& failureText()
{
    // Lives outside the renderer because get() deletes one that failed to open, and failure()
    // still has to read the reason afterwards.
    static std::string text;
    return text;
}
}  // namespace

FrameRenderer::FrameRenderer()
    : opened_(context_.open(kFrameWidth, kFrameHeight, failureText())),
      frame_(kFrameWidth, kFrameHeight, context_.cacheContext())
{
}

FrameRenderer* FrameRenderer::get()
{
    // The initialiser runs once and its result is kept, null included, so a failed open is not
    // tried again.
    static FrameRenderer* renderer = [] {
        auto* made = new FrameRenderer;
        if (!made->opened_) {
            delete made;
            return static_cast<FrameRenderer*>(nullptr);
        }
        AllocationCounter::separateDriver();
        return made;
    }();
    return renderer;
}

std::string FrameRenderer::failure()
{
    return "no headless GL context: " + failureText();
}

std::string FrameRenderer::glRenderer()
{
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return name != nullptr ? name : "unknown";
}

void FrameRenderer::render(SoNode* root)
{
    frame_.clear(SbColor(0, 0, 0));
    frame_.draw(root);
    frame_.finish();
}

double FrameSamples::medianUs()
{
    if (seconds_.empty())
        return 0;
    // With an even count this is the upper of the two middle values: of 4 samples, index 2, the
    // third smallest. nth_element reorders the samples in place.
    const auto middle = seconds_.begin() + static_cast<std::ptrdiff_t>(seconds_.size() / 2);
    std::nth_element(seconds_.begin(), middle, seconds_.end());
    return *middle * 1e6;
}

double FrameRenderer::timedFrame(SoNode* root)
{
    frame_.clear(SbColor(0, 0, 0));
    // Waits for the clear here, so that its GL work does not run into the timed action.
    frame_.finish();
    return timedAction(root);
}

double FrameRenderer::timedAction(SoNode* root)
{
    const auto start = std::chrono::steady_clock::now();
    frame_.draw(root);
    // The clock stops before finish(), which still has to run so that this frame's work does not
    // spill into the next sample.
    const auto end = std::chrono::steady_clock::now();
    frame_.finish();
    return std::chrono::duration<double>(end - start).count();
}

NotificationCounter::NotificationCounter(SoNode* root) : sensor_(new SoNodeSensor(notifiedCB, this))
{
    // Only at priority 0 does the sensor record the trigger node and field that notifiedCB reads.
    sensor_->setPriority(0);
    sensor_->attach(root);
}

NotificationCounter::~NotificationCounter()
{
    delete sensor_;
}

void NotificationCounter::reset()
{
    // The field given to expect() stays in force across resets.
    expectedCount_ = 0;
    unexpectedCount_ = 0;
    firstNode_ = nullptr;
    firstField_ = nullptr;
}

void NotificationCounter::notifiedCB(void* data, SoSensor*)
{
    auto* counter = static_cast<NotificationCounter*>(data);
    SoField* field = counter->sensor_->getTriggerField();
    // Without the null test, a notification with no field would match an unset expected_ and count
    // as expected.
    if (field != nullptr && field == counter->expected_) {
        ++counter->expectedCount_;
        return;
    }
    if (counter->unexpectedCount_++ == 0) {
        counter->firstNode_ = counter->sensor_->getTriggerNode();
        counter->firstField_ = field;
    }
}

std::string describeField(SoNode* node, SoField* field)
{
    std::string text = node != nullptr ? node->getTypeId().getName().getString() : "?";
    SbName name;
    if (field != nullptr && field->getContainer() != nullptr
        && field->getContainer()->getFieldName(field, name))
        text += std::string(".") + name.getString();
    return text;
}

namespace {
OivFullViewer* viewer = nullptr;

void collectNodes(SoNode* node, std::set<SoNode*>& seen)
{
    // A node met before ends the recursion, so shared nodes count once and a cycle terminates.
    if (node == nullptr || !seen.insert(node).second)
        return;
    if (node->isOfType(SoGroup::getClassTypeId())) {
        auto* group = static_cast<SoGroup*>(node);
        for (int i = 0; i < group->getNumChildren(); ++i)
            collectNodes(group->getChild(i), seen);
    }
    SoFieldList fields;
    node->getFields(fields);
    for (int i = 0; i < fields.getLength(); ++i) {
        SoField* field = fields[i];
        if (field->isOfType(SoSFNode::getClassTypeId())) {
            collectNodes(static_cast<SoSFNode*>(field)->getValue(), seen);
        } else if (field->isOfType(SoMFNode::getClassTypeId())) {
            auto* nodes = static_cast<SoMFNode*>(field);
            for (int j = 0; j < nodes->getNum(); ++j)
                collectNodes((*nodes)[j], seen);
        }
    }
}
}  // namespace

OivFullViewer* benchViewer()
{
    return viewer;
}

SoCamera* benchViewerCamera()
{
    return viewer != nullptr ? viewer->getCamera() : nullptr;
}

void setBenchViewer(OivFullViewer* fullViewer)
{
    viewer = fullViewer;
}

SbRotation benchCameraOrientation(int step)
{
    // Steps wrap, so 64 gives the pose of 0: pitch 1.22, roll 0.36. Step 16 is a quarter turn:
    // pitch 1.32, roll 0.26.
    const float turn = 6.2831853f * static_cast<float>(step % kCameraSteps) / kCameraSteps;
    const float pitch = 1.22f + 0.1f * std::sin(turn);  // about 70 degrees
    const float roll = 0.26f + 0.1f * std::cos(turn);   // about 15 degrees
    // The left factor applies first: roll about the view axis, then pitch about x.
    return SbRotation(SbVec3f(0, 0, 1), roll) * SbRotation(SbVec3f(1, 0, 0), pitch);
}

int countNodes(SoNode* root)
{
    std::set<SoNode*> seen;
    collectNodes(root, seen);
    return static_cast<int>(seen.size());
}
