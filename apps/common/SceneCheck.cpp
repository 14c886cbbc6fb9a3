#include "SceneCheck.h"

#include "AppScene.h"
#include "ChildProcess.h"
#include "LargeStack.h"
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
#include <Inventor/nodes/SoPointSet.h>
#include <Inventor/nodes/SoQuadMesh.h>
#include <Inventor/nodes/SoSeparator.h>
#include <Inventor/nodes/SoTriangleStripSet.h>
#include <Inventor/nodes/SoVertexProperty.h>

#include <algorithm>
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
        action_.addPreCallback(SoVertexShape::getClassTypeId(), shapeCB, this);
    }

    std::string of(SoNode* scene)
    {
        fault_.clear();
        action_.apply(scene);
        return fault_;
    }

private:
    static SoCallbackAction::Response shapeCB(void* self, SoCallbackAction* action, const SoNode* node)
    {
        auto* check = static_cast<VertexCheck*>(self);
        check->fault_ = fault(static_cast<const SoVertexShape*>(node), action->getState());
        return check->fault_.empty() ? SoCallbackAction::CONTINUE : SoCallbackAction::ABORT;
    }

    static std::string fault(const SoVertexShape* shape, SoState* state)
    {
        int points = SoCoordinateElement::getInstance(state)->getNum();
        const SoNode* property = shape->vertexProperty.getValue();
        if (property != nullptr && property->isOfType(SoVertexProperty::getClassTypeId())
            && static_cast<const SoVertexProperty*>(property)->vertex.getNum() > 0)
            points = static_cast<const SoVertexProperty*>(property)->vertex.getNum();
        const std::string name = std::string("its ") + shape->getTypeId().getName().getString();
        const std::string given = " of the " + std::to_string(points) + " points it is given";
        if (shape->isOfType(SoIndexedShape::getClassTypeId())) {
            const SoMFInt32& index = static_cast<const SoIndexedShape*>(shape)->coordIndex;
            for (int i = 0; i < index.getNum(); ++i) {
                if (index[i] < -1 || index[i] >= points)
                    return name + " names point " + std::to_string(index[i]) + given;
            }
            return std::string();
        }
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
            used += std::max(count, 0);
        }
        if (used < 0)
            return name + " starts at point " + std::to_string(used);
        if (counts != nullptr) {
            for (int i = 0; i < counts->getNum(); ++i) {
                // -1 last: all the points that are left.
                if ((*counts)[i] < -1 || ((*counts)[i] == -1 && i + 1 < counts->getNum()))
                    return name + " has a negative vertex count (" + std::to_string((*counts)[i]) + ")";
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

std::string checkSceneFile(const std::string& path, std::vector<std::string>& messages)
{
    const std::string quoted = "'" + path + "'";
    std::string error;
    std::vector<std::string> said;
    SoSeparator* scene = readSceneFile(path, error, said);
    if (scene == nullptr) {
        messages = said;
        return error;
    }
    std::string damage;
    for (const std::string& message : said) {
        for (const char* mark : damageMarks) {
            if (damage.empty() && message.find(mark) != std::string::npos)
                damage = message;
        }
    }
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
        // What the programs do to a scene before they draw it: the view's
        // framing (which generates every primitive) and the bounding box.
        AppScene app(scene);
        const SbViewportRegion viewport(64, 64);
        app.viewFrom(namedViews[0].angles, fileUp(), viewport);
        SoGetBoundingBoxAction bounds(viewport);
        bounds.apply(app.root());
    }
    scene->unref();
    return error;
}

namespace {

std::string signalName(int signal)
{
    const char* name = strsignal(signal);
    return name != nullptr ? name : "signal " + std::to_string(signal);
}

// Runs checkSceneFile in a child process, and waits for it for at most seconds.
// True when the file passed; otherwise error says why not, and messages has
// what Coin said of a file that does not read. The child sends the error,
// then the messages.
bool checkInChild(const std::string& path, int seconds, std::string& error,
                  std::vector<std::string>& messages)
{
    const std::string quoted = "'" + path + "'";
    const ChildOutcome outcome = runInChild(
        [&path] {
            // The parent reads the file again and reports what Coin says.
            SoDebugError::setHandlerCallback(silentCB, nullptr);
            SoReadError::setHandlerCallback(silentCB, nullptr);
            std::string why;
            std::vector<std::string> said;
            onLargeStack([&] { why = checkSceneFile(path, said); });
            std::vector<std::string> records;
            if (!why.empty()) {
                records.push_back(why);
                records.insert(records.end(), said.begin(), said.end());
            }
            return records;
        },
        seconds);
    switch (outcome.kind) {
    case ChildOutcome::Passed:
        return true;
    case ChildOutcome::NotStarted:
        error = "cannot check " + quoted + ": " + outcome.error;
        return false;
    case ChildOutcome::Late:
        error = "cannot read " + quoted + ": reading and checking it took longer than "
              + std::to_string(seconds) + (seconds == 1 ? " second" : " seconds")
              + " (--read-timeout SECONDS allows more)";
        return false;
    case ChildOutcome::Signalled:
        error = "cannot read " + quoted + ": Coin failed on it (" + signalName(outcome.signal)
              + " while reading or checking it in a separate process); the file is refused";
        return false;
    case ChildOutcome::Failed:
        break;
    }
    if (outcome.records.empty() || outcome.records[0].empty()) {
        error = "cannot read " + quoted + ": checking it failed (exit status "
              + std::to_string(outcome.exitStatus) + ")";
        return false;
    }
    error = outcome.records[0];
    messages.assign(outcome.records.begin() + 1, outcome.records.end());
    return false;
}

}  // namespace

SoSeparator* readCheckedScene(const std::string& path, int seconds, std::string& error,
                              std::vector<std::string>& messages)
{
    if (!checkInChild(path, seconds, error, messages))
        return nullptr;
    SoSeparator* scene = nullptr;
    onLargeStack([&] { scene = readSceneFile(path, error, messages); });
    return scene;
}

SoSeparator* readCheckedScene(const std::string& path, const char* program, int seconds,
                              std::string& error)
{
    std::vector<std::string> messages;
    SoSeparator* scene = readCheckedScene(path, seconds, error, messages);
    reportSceneMessages(path, program, scene, messages);
    return scene;
}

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
        int deepest = 0;
        for (int i = 0; i < count; ++i)
            deepest = std::max(deepest, below[(*children)[i]]);
        below[top.node] = deepest + 1;
        stack.pop_back();
    }
    return below[scene];
}
