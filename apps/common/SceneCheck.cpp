/*
 * Reads a scene file and refuses one that could bring Coin down later: damaged, nested too deep,
 * or with shapes that use more points than they are given. readCheckedScene does this in a child
 * process, so that a crash or a stall ends only the child and the parent can still say why. The
 * child goes on as the program with the scene it read, and prepareCheckedScene does the first
 * framing there before it calls childPassed. checkSceneFile runs the same checks and a framing in
 * the calling process.
 */
#include "SceneCheck.h"

#include "AppScene.h"
#include "ChildProcess.h"
#include "LargeStack.h"
#include "ReadProgress.h"
#include "SceneFile.h"
#include "SceneOptions.h"
#include "ViewAngles.h"

#include <Inventor/SbViewportRegion.h>
#include <Inventor/actions/SoCallbackAction.h>
#include <Inventor/actions/SoGetBoundingBoxAction.h>
#include <Inventor/elements/SoCoordinateElement.h>
#include <Inventor/errors/SoDebugError.h>
#include <Inventor/errors/SoReadError.h>
#include <Inventor/misc/SoChildList.h>
#include <Inventor/nodes/SoFaceSet.h>
#include <Inventor/nodes/SoIndexedShape.h>
#include <Inventor/nodes/SoLineSet.h>
#include <Inventor/nodes/SoPerspectiveCamera.h>
#include <Inventor/nodes/SoPointSet.h>
#include <Inventor/nodes/SoQuadMesh.h>
#include <Inventor/nodes/SoSeparator.h>
#include <Inventor/nodes/SoTriangleStripSet.h>
#include <Inventor/nodes/SoVertexProperty.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

// What Coin says of a file it read only in part.
const char* const damageMarks[] = {
    "probably corrupt",
    "Erroneous character(s) after end of scenegraph",
};

void silentCB(const SoError*, void*) {}

// The first shape that names vertices beyond the points it is given (Coin
// reads past them when it draws or generates it), as "its LineSet ... ".
class VertexCheck {
public:
    VertexCheck() : action_(SbViewportRegion(64, 64))
    {
        // The callback is also called for types derived from SoVertexShape, and for no others,
        // which is what makes the cast in shapeCB valid.
        action_.addPreCallback(SoVertexShape::getClassTypeId(), shapeCB, this);
    }

    std::string of(SoNode* scene)
    {
        // A scene without vertex shapes never reaches shapeCB, so a fault left from an earlier
        // call would otherwise be returned again.
        fault_.clear();
        action_.apply(scene);
        return fault_;
    }

private:
    // Runs before each vertex shape, while the traversal state holds the coordinates that shape
    // would use. The first fault aborts the traversal, so no later shape overwrites it.
    static SoCallbackAction::Response shapeCB(void* self, SoCallbackAction* action, const SoNode* node)
    {
        auto* check = static_cast<VertexCheck*>(self);
        check->fault_ = fault(static_cast<const SoVertexShape*>(node), action->getState());
        return check->fault_.empty() ? SoCallbackAction::CONTINUE : SoCallbackAction::ABORT;
    }

    // Returns the fault as text, or an empty string. Indexed shapes are checked index by index;
    // for the others the start index and the vertex counts are added up and compared with the
    // number of points.
    static std::string fault(const SoVertexShape* shape, SoState* state)
    {
        int points = SoCoordinateElement::getInstance(state)->getNum();
        const SoNode* property = shape->vertexProperty.getValue();
        // Vertices in the shape's own vertexProperty take the place of the inherited coordinates;
        // a property without any leaves the inherited ones in force.
        if (property != nullptr && property->isOfType(SoVertexProperty::getClassTypeId())
            && static_cast<const SoVertexProperty*>(property)->vertex.getNum() > 0)
            points = static_cast<const SoVertexProperty*>(property)->vertex.getNum();
        const std::string name = std::string("its ") + shape->getTypeId().getName().getString();
        const std::string given = " of the " + std::to_string(points) + " points it is given";
        if (shape->isOfType(SoIndexedShape::getClassTypeId())) {
            const SoMFInt32& index = static_cast<const SoIndexedShape*>(shape)->coordIndex;
            for (int i = 0; i < index.getNum(); ++i) {
                // -1 ends a face or line and is no point. With 8 points, -1 to 7 pass and 8 is a
                // fault.
                if (index[i] < -1 || index[i] >= points)
                    return name + " names point " + std::to_string(index[i]) + given;
            }
            return std::string();
        }
        // Wider than the fields it adds up: a mesh of 65536 by 65536 has 4294967296 vertices, more
        // than a 32-bit int holds.
        long long used = 0;
        const SoMFInt32* counts = nullptr;
        if (shape->isOfType(SoNonIndexedShape::getClassTypeId()))
            used = static_cast<const SoNonIndexedShape*>(shape)->startIndex.getValue();
        if (shape->isOfType(SoLineSet::getClassTypeId()))
            counts = &static_cast<const SoLineSet*>(shape)->numVertices;
        else if (shape->isOfType(SoFaceSet::getClassTypeId()))
            counts = &static_cast<const SoFaceSet*>(shape)->numVertices;
        else if (shape->isOfType(SoTriangleStripSet::getClassTypeId()))
            counts = &static_cast<const SoTriangleStripSet*>(shape)->numVertices;
        else if (shape->isOfType(SoQuadMesh::getClassTypeId())) {
            const auto* mesh = static_cast<const SoQuadMesh*>(shape);
            if (mesh->verticesPerRow.getValue() < 0 || mesh->verticesPerColumn.getValue() < 0)
                return name + " has a negative size";
            used += (long long)mesh->verticesPerRow.getValue() * mesh->verticesPerColumn.getValue();
        } else if (shape->isOfType(SoPointSet::getClassTypeId())) {
            const int count = static_cast<const SoPointSet*>(shape)->numPoints.getValue();
            if (count < -1)
                return name + " has a negative number of points (" + std::to_string(count) + ")";
            // -1 stands for all the points that are left, and so adds nothing beyond the start
            // index.
            used += std::max(count, 0);
        }
        if (used < 0)
            return name + " starts at point " + std::to_string(used);
        if (counts != nullptr) {
            for (int i = 0; i < counts->getNum(); ++i) {
                // -1 last: all the points that are left.
                if ((*counts)[i] < -1 || ((*counts)[i] == -1 && i + 1 < counts->getNum()))
                    return name + " has a negative vertex count (" + std::to_string((*counts)[i]) + ")";
                // With a start index of 2 and counts of 3 and 4, used becomes 9, a fault when only
                // 8 points are given. Counts of 3 and -1 give 5, as the last one takes whatever
                // remains.
                used += std::max((*counts)[i], 0);
            }
        }
        if (used > points)
            return name + " uses " + std::to_string(used) + " vertices" + given;
        return std::string();
    }

    SoCallbackAction action_;
    std::string fault_;
};

}  // namespace

// Returns a scene with a reference the caller gives up, or null with the reason in error. What
// Coin said goes to messages when the scene passes or could not be read at all; for a scene
// refused by a check, messages is left alone and error alone tells why. readingOver runs once the
// read has returned, whether or not it gave a scene, and before the checks.
SoSeparator* readAndCheckSceneFile(const std::string& path, std::string& error,
                                   std::vector<std::string>& messages, ReadProgress* progress,
                                   const std::function<void()>& readingOver)
{
    const std::string quoted = "'" + path + "'";
    std::vector<std::string> said;
    SoSeparator* scene = readSceneFile(path, error, said, progress);
    if (readingOver)
        readingOver();
    if (scene == nullptr) {
        messages = said;
        return nullptr;
    }
    std::string damage;
    for (const std::string& message : said) {
        for (const char* mark : damageMarks) {
            // Only the first message with a mark is kept, as the one to quote.
            if (damage.empty() && message.find(mark) != std::string::npos)
                damage = message;
        }
    }
    // sceneDepth does not recurse, so it can measure any nesting. It has to come before
    // VertexCheck, whose traversal recurses with the nodes and is reached only when the depth is
    // within the limit.
    const int depth = damage.empty() ? sceneDepth(scene) : 0;
    std::string vertices;
    if (!damage.empty())
        error = "cannot read " + quoted + ": the file is damaged and reads only in part: " + damage;
    else if (depth > maxSceneDepth) {
        error = "cannot read " + quoted + ": its nodes nest " + std::to_string(depth)
              + " levels deep, more than the " + std::to_string(maxSceneDepth) + " taken";
    } else if (!(vertices = VertexCheck().of(scene)).empty()) {
        error = "cannot read " + quoted + ": " + vertices;
    } else {
        messages = said;
        return scene;
    }
    // A refused scene is released here, so that null is all the caller gets.
    scene->unref();
    return nullptr;
}

namespace {

// The framing of a camera of its own, which leaves the scene's as the file
// has it, and the bounding box: what the programs do to a scene before
// they draw it, the framing generating every primitive.
void frameAndBound(SoNode* scene, SoNode* root, const SbViewportRegion& viewport)
{
    SoPerspectiveCamera* camera = new SoPerspectiveCamera;
    // Held by a reference of its own, since an action that refs and unrefs a node with a count of
    // 0 would delete it.
    camera->ref();
    camera->orientation = cameraOrientation(namedViews[0].angles, fileUp());
    frameScene(camera, scene, viewport);
    camera->unref();
    SoGetBoundingBoxAction bounds(viewport);
    bounds.apply(root);
}

}  // namespace

// Returns an empty string for a file that passes, and then drops what Coin said. No child process
// stands in between: a crash in Coin here ends the caller.
std::string checkSceneFile(const std::string& path, std::vector<std::string>& messages)
{
    std::string error;
    std::vector<std::string> said;
    SoSeparator* scene = readAndCheckSceneFile(path, error, said, nullptr, {});
    if (scene != nullptr) {
        frameAndBound(scene, scene, SbViewportRegion(64, 64));
        scene->unref();
    } else
        messages = said;
    return error;
}

// Either way the scene is framed once and its bounding box taken. With frame set, the program's
// own camera is moved to the view; without it, a temporary camera does the work and the scene's
// camera stays as it was.
void prepareCheckedScene(AppScene& app, bool frame, const ViewAngles& view, const UpAxis& up,
                         const SbViewportRegion& viewport)
{
    if (frame) {
        app.viewFrom(view, up, viewport);
        SoGetBoundingBoxAction bounds(viewport);
        bounds.apply(app.root());
    } else
        frameAndBound(app.scene(), app.root(), viewport);
    // Last, so that a crash in the framing or the bounding box still comes before the pass.
    childPassed();
}

namespace {

std::string signalName(int signal)
{
    const char* name = strsignal(signal);
    return name != nullptr ? name : "signal " + std::to_string(signal);
}

std::string secondsText(int seconds)
{
    return std::to_string(seconds) + (seconds == 1 ? " second" : " seconds");
}

// Why the parent refuses the file its child checked.
std::string refusal(const std::string& path, int seconds, const ChildOutcome& outcome,
                    std::vector<std::string>& messages)
{
    const std::string quoted = "'" + path + "'";
    // Checked and Ended are dealt with by readCheckedScene before it asks for a refusal, so they
    // only fall through to the empty string.
    switch (outcome.kind) {
    case ChildOutcome::Checked:
    case ChildOutcome::Ended:
        break;
    case ChildOutcome::NotStarted:
        return "cannot check " + quoted + ": " + outcome.error;
    case ChildOutcome::Late:
        return "cannot read " + quoted + ": reading and checking it took longer than "
             + secondsText(seconds) + " (--read-timeout SECONDS allows more)";
    case ChildOutcome::Stalled:
        if (outcome.atEnd) {
            return "cannot read " + quoted + ": its reader kept reading at the end of the file for "
                 + secondsText(stallReadSeconds)
                 + " (the file asks for more values than it holds); the file is refused";
        }
        return "cannot read " + quoted + ": its reading consumed no input for "
             + secondsText(stallReadSeconds) + " (the file stopped arriving); the file is refused";
    case ChildOutcome::Signalled:
        return "cannot read " + quoted + ": Coin failed on it (" + signalName(outcome.signal)
             + " while reading or checking it in a separate process); the file is refused";
    case ChildOutcome::Failed:
        // The first record is the reason and the rest are Coin's messages, in the order the
        // child's function puts them. Without a reason, the exit status is all there is to report.
        if (outcome.records.empty() || outcome.records[0].empty()) {
            return "cannot read " + quoted + ": checking it failed (exit status "
                 + std::to_string(outcome.exitStatus) + ")";
        }
        messages.assign(outcome.records.begin() + 1, outcome.records.end());
        return outcome.records[0];
    }
    return std::string();
}

}  // namespace

// There are three results. A scene is returned in the process that goes on as the program. Null
// with an empty error means that this process ended, and status says how. Null with an error is a
// refusal, with status 1.
SoSeparator* readCheckedScene(const std::string& path, const char* program, int seconds,
                              int& status, std::string& error,
                              const std::function<void()>& inChild)
{
    SoSeparator* scene = nullptr;
    std::vector<std::string> said;
    // Saved before the child's function replaces them, to be put back once the scene has passed.
    SoErrorCB* debugCB = SoDebugError::getHandlerCallback();
    void* debugData = SoDebugError::getHandlerData();
    SoErrorCB* readCB = SoReadError::getHandlerCallback();
    void* readData = SoReadError::getHandlerData();
    const ChildOutcome outcome = checkInChild(
        [&](const ChildChannel& channel) {
            if (inChild)
                inChild();
            // What the checks make Coin say is not the program's.
            SoDebugError::setHandlerCallback(silentCB, nullptr);
            SoReadError::setHandlerCallback(silentCB, nullptr);
            // Destroyed when this function returns, which joins its watcher thread; no report can
            // use the channel after that.
            ReadProgress progress([&channel](std::uint64_t consumed, bool atEnd) {
                channel.progress(consumed, atEnd);
            });
            std::string why;
            // Coin's reader and its actions recurse as deep as the nodes nest, and the depth is
            // only known once the file has been read.
            onLargeStack([&] {
                scene = readAndCheckSceneFile(path, why, said, &progress,
                                              [&channel] { channel.readingOver(); });
            });
            std::vector<std::string> records;
            // No records mean that the scene passed. For a refusal they carry the reason and the
            // messages to the parent, which does not see the child's variables.
            if (scene == nullptr) {
                records.push_back(why);
                records.insert(records.end(), said.begin(), said.end());
            }
            return records;
        },
        {seconds, stallReadSeconds});
    if (outcome.kind == ChildOutcome::Checked) {
        // The handlers go back before anything is reported, so that from here on Coin's messages
        // reach the program again.
        SoDebugError::setHandlerCallback(debugCB, debugData);
        SoReadError::setHandlerCallback(readCB, readData);
        reportSceneMessages(path, program, scene, said);
        return scene;
    }
    if (outcome.kind == ChildOutcome::Ended) {
        if (outcome.signal != 0) {
            // With the default action restored, raising the signal ends the parent the same way as
            // the child, and whoever started it sees the same cause. Should raise return, the
            // status below is used.
            signal(outcome.signal, SIG_DFL);
            raise(outcome.signal);
        }
        // A negative exit status is none to pass on, and becomes 1.
        status = outcome.exitStatus >= 0 ? outcome.exitStatus : 1;
        return nullptr;
    }
    std::vector<std::string> messages;
    error = refusal(path, seconds, outcome, messages);
    reportSceneMessages(path, program, nullptr, messages);
    status = 1;
    return nullptr;
}

// The number of nodes on the longest way down, the scene itself included: a separator with one
// childless node gives 2. A node shared by several parents is visited once and its depth reused,
// so heavy sharing does not multiply the work.
int sceneDepth(SoNode* scene)
{
    // Depth first without recursion; each node's depth below it once known.
    std::unordered_map<SoNode*, int> below;
    struct Visit {
        SoNode* node;
        int next;  // the child to visit next
    };
    std::vector<Visit> stack = {{scene, 0}};
    while (!stack.empty()) {
        // The reference holds only until the push below, which may move the stack's storage; next
        // is advanced before that.
        Visit& top = stack.back();
        SoChildList* children = top.node->getChildren();
        const int count = children != nullptr ? children->getLength() : 0;
        if (top.next < count) {
            SoNode* child = (*children)[top.next++];
            if (below.find(child) == below.end()) {
                below[child] = 0;  // on the way: a cycle counts no further
                stack.push_back({child, 0});
            }
            continue;
        }
        // Reached once all children have been visited, so each has its entry in below. A node
        // without children keeps 0 here and gets a depth of 1.
        int deepest = 0;
        for (int i = 0; i < count; ++i)
            deepest = std::max(deepest, below[(*children)[i]]);
        below[top.node] = deepest + 1;
        stack.pop_back();
    }
    return below[scene];
}
