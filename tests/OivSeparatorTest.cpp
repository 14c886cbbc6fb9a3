// The callback separator: its hook sees every traversal, and otherwise it is
// a plain separator.

#include "CoinRef.h"
#include "support/HeadlessRenderer.h"
#include "support/OrthoView.h"

#include <OivNorvNodes/OivSeparator.h>

#include <Inventor/SbViewportRegion.h>
#include <Inventor/SoOutput.h>
#include <Inventor/actions/SoCallbackAction.h>
#include <Inventor/actions/SoGLRenderAction.h>
#include <Inventor/actions/SoGetBoundingBoxAction.h>
#include <Inventor/actions/SoRayPickAction.h>
#include <Inventor/actions/SoSearchAction.h>
#include <Inventor/actions/SoWriteAction.h>
#include <Inventor/nodes/SoBaseColor.h>
#include <Inventor/nodes/SoCallback.h>
#include <Inventor/nodes/SoCube.h>
#include <Inventor/nodes/SoOrthographicCamera.h>
#include <Inventor/nodes/SoSphere.h>
#include <Inventor/nodes/SoTranslation.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// A host's subclass: logs each action its hook sees, and a later child logs
// when the traversal reaches it, so the order shows too.
class RecordingSeparator : public OivSeparator {
public:
    RecordingSeparator()
    {
        auto* marker = new SoCallback;
        marker->setCallback(
            [](void* log, SoAction*) { static_cast<std::vector<std::string>*>(log)->push_back("child"); },
            &log);
        addChild(marker);
        addChild(new SoCube);
    }

    std::vector<std::string> log;

protected:
    void action_vcb(SoAction* action) override
    {
        log.push_back(action->getTypeId().getName().getString());
    }
    ~RecordingSeparator() override = default;
};

struct ActionCase {
    const char* name;
    SoType type;
    std::function<void(SoNode*)> apply;
};

const SbViewportRegion viewport(64, 64);

std::vector<ActionCase> actionCases()
{
    return {
        {"BoundingBox", SoGetBoundingBoxAction::getClassTypeId(),
         [](SoNode* root) { SoGetBoundingBoxAction(viewport).apply(root); }},
        {"Pick", SoRayPickAction::getClassTypeId(),
         [](SoNode* root) {
             SoRayPickAction pick(viewport);
             pick.setRay(SbVec3f(0, 0, 5), SbVec3f(0, 0, -1));
             pick.apply(root);
             EXPECT_NE(pick.getPickedPoint(), nullptr);
         }},
        {"Search", SoSearchAction::getClassTypeId(),
         [](SoNode* root) {
             SoSearchAction search;
             search.setType(SoSphere::getClassTypeId());
             search.apply(root);
         }},
        {"Callback", SoCallbackAction::getClassTypeId(),
         [](SoNode* root) { SoCallbackAction().apply(root); }},
        {"Write", SoWriteAction::getClassTypeId(),
         [](SoNode* root) {
             SoOutput out;
             out.setBuffer(nullptr, 0, [](void* p, size_t size) { return realloc(p, size); });
             SoWriteAction(&out).apply(root);
             void* buffer = nullptr;
             size_t size = 0;
             out.getBuffer(buffer, size);
             free(buffer);
         }},
    };
}

// Once per apply, and before the children behind it.
void expectHookBeforeChild(const std::vector<std::string>& log, const char* actionName)
{
    EXPECT_EQ(log, (std::vector<std::string>{actionName, "child"}));
}

}  // namespace

TEST(OivSeparatorTest, HookSeesEveryActionBeforeTheChildren)
{
    for (const ActionCase& c : actionCases()) {
        SCOPED_TRACE(c.name);
        CoinRef<RecordingSeparator> separator(new RecordingSeparator);
        c.apply(separator);
        expectHookBeforeChild(separator->log, c.type.getName().getString());
    }
}

TEST(OivSeparatorTest, HookSeesEveryRenderEvenUnderARenderCache)
{
    REQUIRE_HEADLESS_GL(renderer);
    CoinRef<SoSeparator> root(new SoSeparator);
    // Caching on: a cache that recorded the hook away would skip it.
    root->renderCaching = SoSeparator::ON;
    root->addChild(new SoOrthographicCamera);
    auto* separator = new RecordingSeparator;
    root->addChild(separator);
    const char* render = SoGLRenderAction::getClassTypeId().getName().getString();
    for (int frame = 1; frame <= 3; ++frame) {
        SCOPED_TRACE(testing::Message() << "frame " << frame);
        separator->log.clear();
        renderer->render(root, 32, 32);
        expectHookBeforeChild(separator->log, render);
    }
}

TEST(OivSeparatorTest, DrawsWhatAPlainSeparatorDraws)
{
    REQUIRE_HEADLESS_GL(renderer);

    // A red sphere moved right inside the separator; the cube after it must
    // be neither red nor moved, so the separator has to restore the state.
    auto render = [&](SoSeparator* separator) {
        auto* content = new SoSeparator;
        content->addChild(newUnlit());
        auto* color = new SoBaseColor;
        color->rgb.setValue(1, 0, 0);
        separator->addChild(color);
        auto* shift = new SoTranslation;
        shift->translation.setValue(1, 0, 0);
        separator->addChild(shift);
        separator->addChild(new SoSphere);
        content->addChild(separator);
        content->addChild(new SoCube);
        CoinRef<SoSeparator> root(orthoView(content, 4));
        const Image image = renderer->render(root, 80, 80, SbColor(0, 0, 1));
        root.reset();
        return image;
    };
    const Image expected = render(new SoSeparator);
    const Image actual = render(new OivSeparator);
    // The sphere is red at the right; the cube, at the centre, keeps the
    // default grey.
    ASSERT_EQ(expected.at(70, 40).r, 255);
    ASSERT_EQ(expected.at(70, 40).g, 0);
    ASSERT_GT(expected.at(30, 40).g, 0);
    ASSERT_EQ(expected.at(30, 40).g, expected.at(30, 40).r);
    EXPECT_EQ(actual.countDifferences(expected, 0), 0);
}

TEST(OivSeparatorTest, HostChildrenFollowTheCallbackChild)
{
    CoinRef<OivSeparator> separator(new OivSeparator);
    ASSERT_EQ(separator->getNumChildren(), 1);
    SoNode* callback = separator->getChild(0);
    EXPECT_EQ(callback->getTypeId(), SoCallback::getClassTypeId());
    auto* cube = new SoCube;
    separator->addChild(cube);
    auto* sphere = new SoSphere;
    separator->addChild(sphere);
    EXPECT_EQ(separator->findChild(cube), 1);
    EXPECT_EQ(separator->findChild(sphere), 2);
    EXPECT_EQ(separator->getChild(0), callback);
}

TEST(OivSeparatorTest, ReleasesItsCallbackNodeWhenDestroyed)
{
    // The callback node outlives its place among the children, and goes when
    // the separator goes.
    for (bool removeFirst : {false, true}) {
        SCOPED_TRACE(removeFirst ? "taken out of the children first" : "left among the children");
        CoinRef<OivSeparator> separator(new OivSeparator);
        CoinRef<SoNode> callback(separator->getChild(0));
        EXPECT_EQ(callback->getRefCount(), 3);  // the child list, the separator, us
        if (removeFirst) {
            separator->removeChild(0);
            EXPECT_EQ(callback->getRefCount(), 2);
        }
        separator.reset();
        EXPECT_EQ(callback->getRefCount(), 1);
    }
}
