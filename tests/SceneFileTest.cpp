// Every node of the library in scene files and copies. Read back from a file
// the library wrote, or copied with SoNode::copy, a node works as the one
// its constructor builds: the same children, its members pointing at them,
// drawn alike. A program with Coin alone keeps the nodes as unknown nodes.

#include "CoinRef.h"
#include "support/NodeClasses.h"
#include "support/CaughtWarnings.h"
#include "support/HeadlessRenderer.h"
#include "support/HorizonTestSupport.h"
#include "support/OrthoView.h"
#include "support/RunProgram.h"
#include "support/SceneText.h"

#include "OivNodeClassImpl.h"

#include <OivNorvNodes/OivCompass.h>
#include <OivNorvNodes/OivCompassArrow.h>
#include <OivNorvNodes/OivCompassStar.h>
#include <OivNorvNodes/OivCompassXmas.h>
#include <OivNorvNodes/OivHorizonGiro.h>
#include <OivNorvNodes/OivSeparator.h>
#include <OivNorvNodes/OivSpan3.h>

#include <Inventor/SbViewportRegion.h>
#include <Inventor/fields/SoSFFloat.h>
#include <Inventor/lists/SoFieldList.h>
#include <Inventor/actions/SoGetBoundingBoxAction.h>
#include <Inventor/misc/SoChildList.h>
#include <Inventor/nodes/SoCube.h>
#include <Inventor/nodes/SoDirectionalLight.h>
#include <Inventor/nodes/SoGroup.h>
#include <Inventor/nodes/SoSeparator.h>
#include <Inventor/nodes/SoSphere.h>
#include <Inventor/nodes/SoSubNode.h>
#include <Inventor/nodes/SoTransform.h>
#include <Inventor/nodes/SoTranslation.h>

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <initializer_list>
#include <set>
#include <string>
#include <vector>

namespace {

// A host's subclass of the callback separator, registered so that its copies
// are of its own type. Its hook counts the actions it sees.
class CountingSeparator : public OivNodeClass<CountingSeparator, OivSeparator> {
public:
    static constexpr const char* typeName = "CountingSeparator";
    static constexpr const char* parentTypeName = "OivSeparator";

    static void registerOnce()
    {
        static const bool registered = (initClass(), true);
        (void)registered;
    }

    int calls = 0;

protected:
    void action_vcb(SoAction*) override { ++calls; }
    ~CountingSeparator() override = default;
};

}  // namespace

template class OivNodeClass<CountingSeparator, OivSeparator>;

namespace {

// A transform that keeps a list of the instances alive, so that a test sees
// whether a node was deleted without a sanitizer to tell.
class LiveTransform : public SoTransform {
    SO_NODE_HEADER(LiveTransform);

public:
    static void registerOnce()
    {
        if (getClassTypeId().isBad())
            initClass();
    }
    static void initClass() { SO_NODE_INIT_CLASS(LiveTransform, SoTransform, "Transform"); }
    static std::set<const SoNode*>& alive()
    {
        static std::set<const SoNode*> nodes;
        return nodes;
    }

    LiveTransform()
    {
        SO_NODE_CONSTRUCTOR(LiveTransform);
        alive().insert(this);
    }

private:
    ~LiveTransform() override { alive().erase(this); }
};

SO_NODE_SOURCE(LiveTransform);

}  // namespace

namespace {

SoNode* placed(SoNode* shape, const SbVec3f& at)
{
    auto* separator = new SoSeparator;
    auto* translation = new SoTranslation;
    translation->translation = at;
    separator->addChild(translation);
    separator->addChild(shape);
    return separator;
}

// A host's scene around the nodes: an orthographic camera of height 2, a
// light, a cube before the nodes and a sphere after them. The glyphs are
// groups: what they set stays in effect for the sphere.
SoSeparator* hostScene(std::initializer_list<SoNode*> nodes)
{
    auto* content = new SoGroup;
    content->addChild(new SoDirectionalLight);
    auto* cube = new SoCube;
    cube->width = cube->height = cube->depth = 0.3f;
    content->addChild(placed(cube, SbVec3f(-0.6f, 0.6f, 0)));
    for (SoNode* node : nodes)
        content->addChild(node);
    auto* sphere = new SoSphere;
    sphere->radius = 0.2f;
    content->addChild(placed(sphere, SbVec3f(0.6f, 0.6f, 0)));
    return orthoView(content, 2);
}

// The first of the nodes hostScene put in scene.
SoNode* nodeIn(SoSeparator* scene)
{
    return static_cast<SoGroup*>(scene->getChild(1))->getChild(2);
}

// The node's children as written. Not the node's own fields: those a file
// names in a field description read back as set, and are written again even
// at their defaults.
std::string childrenText(SoNode* node)
{
    std::string text;
    if (const SoChildList* children = node->getChildren()) {
        for (int i = 0; i < children->getLength(); ++i)
            text += sceneText((*children)[i]);
    }
    return text;
}

OivCompass* compassOf(OivCompass::CompassType type)
{
    auto* compass = new OivCompass;
    if (type != OivCompass::ARROW)
        compass->setType(type);
    return compass;
}

void animate(SoNode* glyph, int steps)
{
    for (int step = 0; step < steps; ++step)
        static_cast<OivBaseCompass*>(glyph)->animateNodes();
}

void placeCompass(SoNode* node)
{
    auto* compass = static_cast<OivCompass*>(node);
    compass->setOrigin(SbVec2f(0.5f, 0.25f));
    compass->setScale(0.3f);
}

// The group, given a child by the host: a flat cube.
SoNode* withHostChild(SoGroup* group)
{
    auto* cube = new SoCube;
    cube->height = 0.5f;
    group->addChild(cube);
    return group;
}

struct NodeCase {
    const char* name;
    const char* readsBackAs;
    // The node as a host builds it: a scene file keeps all of it.
    SoNode* (*make)();
    // What renders with a viewer would change, done without one; or null.
    void (*drive)(SoNode*);
    // What the host sets that no file keeps; or null.
    void (*setUp)(SoNode*);
};
void PrintTo(const NodeCase& c, std::ostream* os)
{
    *os << c.name;
}

const NodeCase nodeCases[] = {
    {"ArrowCompass", "OivCompass", [] { return static_cast<SoNode*>(compassOf(OivCompass::ARROW)); },
     nullptr, placeCompass},
    {"StarCompass", "OivCompass", [] { return static_cast<SoNode*>(compassOf(OivCompass::STAR)); },
     nullptr, placeCompass},
    // A type outside the kinds: no glyph, also read back.
    {"GlyphlessCompass", "OivCompass",
     [] { return static_cast<SoNode*>(compassOf(static_cast<OivCompass::CompassType>(7))); },
     nullptr, placeCompass},
    // Four steps into the blink cycle: the next render shows light set 0.
    {"XmasCompass", "OivCompass", [] { return static_cast<SoNode*>(compassOf(OivCompass::XMAS)); },
     [](SoNode* compass) { animate(static_cast<OivCompass*>(compass)->getChild(3), 4); }, placeCompass},
    {"Horizon", "OivHorizonGiro", [] { return static_cast<SoNode*>(new OivHorizonGiro); },
     [](SoNode* horizon) {
         using namespace horizon_test;
         OivHorizonGiroAccess::split(static_cast<OivHorizonGiro*>(horizon),
                                     pitched(rolled(levelUpMinusZ(), radians(30)), radians(20)));
     },
     nullptr},
    {"Arrow", "OivCompassArrow", [] { return static_cast<SoNode*>(new OivCompassArrow); }, nullptr,
     nullptr},
    {"Star", "OivCompassStar", [] { return static_cast<SoNode*>(new OivCompassStar); }, nullptr,
     nullptr},
    // Five steps: light set 0 shows.
    {"Xmas", "OivCompassXmas", [] { return static_cast<SoNode*>(new OivCompassXmas); },
     [](SoNode* tree) { animate(tree, 5); }, nullptr},
    // The glyphs' base is a plain group: it keeps the children it is given.
    {"GlyphBase", "OivBaseCompass",
     [] {
         return withHostChild(
             static_cast<SoGroup*>(SoType::fromName("OivBaseCompass").createInstance()));
     },
     nullptr, nullptr},
    {"CallbackSeparator", "Separator", [] { return withHostChild(new OivSeparator); }, nullptr,
     nullptr},
    // No geometry of its own: an empty vertexProperty, in binary too.
    {"EmptySpanBox", "LineSet", [] { return static_cast<SoNode*>(new OivSpan3); }, nullptr,
     nullptr},
    {"SpanBox", "LineSet",
     [] {
         return static_cast<SoNode*>(new OivSpan3(SbVec3f(-0.5f, -0.5f, 0), SbVec3f(0.8f, 0.1f, 0),
                                                  SbVec3f(0.2f, 0.7f, 0), SbVec3f(0, 0, 0.5f)));
     },
     nullptr, nullptr},
};

// The trees' ornaments come from rand: the built scene and the one read
// back draw the same.
const unsigned seed = 1225;

class SceneFileTest : public testing::TestWithParam<NodeCase> {};

TEST_P(SceneFileTest, ReadBackTheNodeWorksAsTheOneItsConstructorBuilds)
{
    const NodeCase& c = GetParam();
    REQUIRE_HEADLESS_GL(renderer);
    for (bool binary : {false, true}) {
        SCOPED_TRACE(binary ? "binary file" : "ASCII file");
        std::srand(seed);
        CoinRef<SoSeparator> built(hostScene({c.make()}));
        const std::string file = sceneText(built, binary);
        std::srand(seed);
        CoinRef<SoSeparator> read = readScene(file);
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(nodeIn(read)->getTypeId(), SoType::fromName(c.readsBackAs));

        for (SoSeparator* scene : {built.get(), read.get()}) {
            if (c.drive != nullptr)
                c.drive(nodeIn(scene));
        }
        const Image builtImage = renderer->render(built, 64, 64);
        const Image readImage = renderer->render(read, 64, 64);
        EXPECT_EQ(readImage.countDifferences(builtImage, 0), 0);
        // The same children with the same values, after the node has written
        // through its members.
        EXPECT_EQ(childrenText(nodeIn(read)), childrenText(nodeIn(built)));
    }
}

TEST_P(SceneFileTest, ACopyWorksAsTheOriginalAndLeavesItAlone)
{
    const NodeCase& c = GetParam();
    REQUIRE_HEADLESS_GL(renderer);
    SoNode* node = c.make();
    CoinRef<SoSeparator> original(hostScene({node}));
    if (c.setUp != nullptr)
        c.setUp(node);
    if (c.drive != nullptr)
        c.drive(node);
    renderer->render(original, 64, 64);

    SoNode* copy = node->copy();
    CoinRef<SoSeparator> copied(hostScene({copy}));
    EXPECT_EQ(copy->getTypeId(), node->getTypeId());
    EXPECT_EQ(sceneText(copy), sceneText(node));

    // Driven and rendered for a window of another shape, the copy changes
    // itself, and only itself, as the original changes.
    if (c.drive != nullptr) {
        c.drive(node);
        c.drive(copy);
    }
    const std::string before = sceneText(node);
    const Image copyImage = renderer->render(copied, 96, 48);
    EXPECT_EQ(sceneText(node), before);
    const Image image = renderer->render(original, 96, 48);
    EXPECT_EQ(copyImage.countDifferences(image, 0), 0);
    EXPECT_EQ(sceneText(copy), sceneText(node));
}

INSTANTIATE_TEST_SUITE_P(Nodes, SceneFileTest, testing::ValuesIn(nodeCases),
                         [](const testing::TestParamInfo<NodeCase>& info) {
                             return std::string(info.param.name);
                         });

namespace {

// The overlays and glyphs a file may name a node inside: the text before
// and after the node.
struct NamingCase {
    const char* name;
    const char* before;
    const char* after;
};
const NamingCase namingCases[] = {
    {"Compass", "OivCompass { Callback {} ",  " Transform {} OivCompassArrow {} }"},
    {"Horizon", "OivHorizonGiro { Callback {} ", " }"},
    {"Arrow",   "OivCompassArrow { ",         " }"},
    {"Star",    "OivCompassStar { ",          " }"},
    {"Xmas",    "OivCompassXmas { ",          " }"},
};

// A file of a separator holding the overlay, which names a node Inner of
// the type with translation 1 2 3, and then what follows the overlay.
std::string namingFile(const NamingCase& c, const char* type, const char* following)
{
    return std::string("#Inventor V2.1 ascii\nSeparator { ") + c.before + "DEF Inner " + type +
           " { translation 1 2 3 }" + c.after + following + " }\n";
}

}  // namespace

// A file may name a node inside an overlay (DEF) and use it after the
// overlay (USE). The overlay drops the file's copies of its children from its
// graph; the node used later must still be a live node.
TEST(SceneFileReadTest, ANodeUsedAfterAnOverlayOutlivesTheOverlaysOwnChildren)
{
    for (const NamingCase& c : namingCases) {
        SCOPED_TRACE(c.name);
        CoinRef<SoSeparator> root = readScene(namingFile(c, "Transform", " USE Inner"));
        ASSERT_NE(root, nullptr);
        SoNode* used = root->getChild(root->getNumChildren() - 1);
        ASSERT_TRUE(used->isOfType(SoTransform::getClassTypeId()));
        EXPECT_EQ(static_cast<SoTransform*>(used)->translation.getValue(), SbVec3f(1, 2, 3));
        // The overlay itself has only its constructor's children.
        EXPECT_EQ(root->getChild(0)->getChildren()->find(used), -1);
        EXPECT_NE(sceneText(root).find("Transform"), std::string::npos);
    }
}

// The nodes a file gives an overlay inside it live as long as the overlay:
// one it names and the file uses after it is the same live node with the
// file's values, and goes only when the overlay and the use are gone.
TEST(SceneFileReadTest, TheNodesAFileGaveAnOverlayLiveAsLongAsTheOverlay)
{
    LiveTransform::registerOnce();
    for (const NamingCase& c : namingCases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(LiveTransform::alive().empty());
        // Named and never used: the overlay alone holds it.
        CoinRef<SoSeparator> unused = readScene(namingFile(c, "LiveTransform", ""));
        ASSERT_NE(unused, nullptr);
        ASSERT_EQ(LiveTransform::alive().size(), 1u);
        const SoNode* inner = *LiveTransform::alive().begin();
        EXPECT_EQ(static_cast<const SoTransform*>(inner)->translation.getValue(), SbVec3f(1, 2, 3));
        EXPECT_EQ(inner->getRefCount(), 1);
        unused.reset();
        EXPECT_TRUE(LiveTransform::alive().empty());

        CoinRef<SoSeparator> root = readScene(namingFile(c, "LiveTransform", " USE Inner"));
        ASSERT_NE(root, nullptr);
        ASSERT_EQ(root->getNumChildren(), 2);
        SoNode* used = root->getChild(1);
        // Only while it is alive may the node be looked at.
        ASSERT_EQ(LiveTransform::alive(), std::set<const SoNode*>{used});
        ASSERT_EQ(used->getTypeId(), LiveTransform::getClassTypeId());
        EXPECT_EQ(static_cast<SoTransform*>(used)->translation.getValue(), SbVec3f(1, 2, 3));
        // Held by the scene's use and by the overlay.
        EXPECT_EQ(used->getRefCount(), 2);

        // Once the use is gone, the overlay still keeps it.
        root->removeChild(1);
        ASSERT_EQ(LiveTransform::alive(), std::set<const SoNode*>{used});
        EXPECT_EQ(used->getRefCount(), 1);
        root.reset();
        EXPECT_TRUE(LiveTransform::alive().empty());
    }
}

// The glyph a compass reads back with is the one after its own three
// children in the file; a file that gives fewer is no compass's writing and
// leaves the default arrow.
TEST(SceneFileReadTest, ACompassReadsBackWithTheGlyphAfterItsOwnChildrenOrNone)
{
    struct Case {
        const char* name;
        const char* children;
        SoType glyph;  // bad for none
    };
#define OWN "Callback {} Transform {} Transform {} "
    const Case cases[] = {
        {"no children",  "",                        OivCompassArrow::getClassTypeId()},
        {"own children", OWN,                       SoType::badType()},
        {"star",         OWN "OivCompassStar {}",  OivCompassStar::getClassTypeId()},
        {"tree",         OWN "OivCompassXmas {}",  OivCompassXmas::getClassTypeId()},
        {"arrow",        OWN "OivCompassArrow {}", OivCompassArrow::getClassTypeId()},
        {"not a glyph",  OWN "Cube {}",            SoType::badType()},
    };
#undef OWN
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CoinRef<SoSeparator> root = readScene(std::string("#Inventor V2.1 ascii\nSeparator { OivCompass { ") +
                                      c.children + " } }\n");
        ASSERT_NE(root, nullptr);
        ASSERT_EQ(root->getChild(0)->getTypeId(), OivCompass::getClassTypeId());
        auto* compass = static_cast<OivCompass*>(root->getChild(0));
        if (c.glyph.isBad()) {
            EXPECT_EQ(compass->getNumChildren(), 3);
            EXPECT_TRUE(compass->getType() < OivCompass::STAR || compass->getType() > OivCompass::XMAS);
        } else {
            ASSERT_EQ(compass->getNumChildren(), 4);
            EXPECT_EQ(compass->getChild(3)->getTypeId(), c.glyph);
        }
    }
}

// A file may declare fields a class lacks. They are read and dropped with a
// warning: the class keeps its fields, and so do the node read, the nodes
// made after and their copies. A node used after the one read, by a name the
// file defines in a dropped field's value, is a live node.
TEST(SceneFileReadTest, FieldsAFileDeclaresThatTheClassLacksAreDropped)
{
    for (const NodeClass& c : nodeClasses) {
        const char* const name = c.name;
        SCOPED_TRACE(name);
        const SoType type = SoType::fromName(name);
        auto before = holdRef(static_cast<SoNode*>(type.createInstance()));
        SoFieldList fields;
        const int classFields = before->getAllFields(fields);

        CaughtWarnings warnings;
        CoinRef<SoSeparator> root = readScene(
            std::string("#Inventor V2.1 ascii\nSeparator { ") + name +
            " { fields [ SFFloat bogus, MFNode extra ] bogus 3 extra [ DEF Inner Cube {} ] }"
            " USE Inner }\n");
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(warnings.messages.size(), 1u);
        EXPECT_EQ(warnings.count(std::string(name) + "(): the file declares fields this class "
                                                     "does not have (bogus, extra)"),
                  1)
            << testing::PrintToString(warnings.messages);
        SoNode* read = root->getChild(0);
        ASSERT_EQ(read->getTypeId(), type);
        EXPECT_EQ(read->getAllFields(fields), classFields);
        EXPECT_EQ(read->getField("bogus"), nullptr);
        EXPECT_EQ(root->getChild(1)->getTypeId(), SoCube::getClassTypeId());
        EXPECT_EQ(sceneText(root).find("bogus"), std::string::npos);

        for (SoNode* node : {before.get(), static_cast<SoNode*>(type.createInstance()), read}) {
            const CoinRef<SoNode> held(node);
            CoinRef<SoNode> copy(node->copy());
            EXPECT_EQ(copy->getAllFields(fields), classFields);
        }
        root.reset();
        auto after = holdRef(static_cast<SoNode*>(type.createInstance()));
        EXPECT_EQ(after->getAllFields(fields), classFields);
    }
}

// A copy's callback child is its own: the copy's hook is called, the
// original's not, also once the original is gone.
TEST(SceneFileCopyTest, TheCopyOfAHostsCallbackSeparatorCallsItsOwnHook)
{
    CountingSeparator::registerOnce();
    CoinRef<CountingSeparator> separator(new CountingSeparator);
    separator->addChild(new SoCube);
    auto copy = holdRef(static_cast<CountingSeparator*>(separator->copy()));
    ASSERT_EQ(copy->getTypeId(), CountingSeparator::getClassTypeId());
    ASSERT_EQ(copy->getNumChildren(), 2);
    EXPECT_EQ(copy->getChild(1)->getTypeId(), SoCube::getClassTypeId());
    EXPECT_NE(copy->getChild(1), separator->getChild(1));

    SoGetBoundingBoxAction box(SbViewportRegion(64, 64));
    box.apply(copy);
    EXPECT_EQ(copy->calls, 1);
    EXPECT_EQ(separator->calls, 0);
    separator.reset();
    box.apply(copy);
    EXPECT_EQ(copy->calls, 2);
}

// The program, built against Coin alone, checks what it reads (see
// CoinOnlyReader.cpp).
TEST(SceneFileCoinOnlyTest, AProgramWithoutTheLibraryReadsTheNodesAsUnknownNodes)
{
    auto* separator = new OivSeparator;
    separator->addChild(new SoCube);
    auto* yUp = new OivHorizonGiro;  // its up rides in a plain Transform
    yUp->setWorldUp(SbVec3f(0, 1, 0));
    CoinRef<SoSeparator> scene(hostScene(
        {compassOf(OivCompass::XMAS), new OivHorizonGiro, yUp, new OivCompassArrow, new OivCompassStar,
         new OivCompassXmas, separator,
         new OivSpan3(SbVec3f(0, 0, 0), SbVec3f(1, 0, 0), SbVec3f(0, 1, 0), SbVec3f(0, 0, 1))}));
    const std::string path =
        testing::TempDir() + "oivnorvnodes-scene-" + std::to_string(getpid()) + ".iv";
    std::ofstream(path, std::ios::binary) << sceneText(scene);
    scene.reset();

    const ProgramRun reader =
        runProgram(OIV_COIN_ONLY_READER, {path, "OivCompass", "OivHorizonGiro", "OivHorizonGiro",
                                          "OivCompassArrow", "OivCompassStar", "OivCompassXmas"});
    EXPECT_EQ(reader.exitCode, 0) << reader.err;
    std::remove(path.c_str());
}

// Binary files hold no description of the fields of a type Coin does not
// know, so a program without the library cannot read the overlays from one;
// the README says so and points to ASCII for files meant for other programs.
TEST(SceneFileCoinOnlyTest, ABinaryFileWithAnOverlayReadsOnlyWithTheLibrary)
{
    CoinRef<SoSeparator> scene(hostScene({new OivHorizonGiro}));
    const std::string path =
        testing::TempDir() + "oivnorvnodes-binary-" + std::to_string(getpid()) + ".iv";
    std::ofstream(path, std::ios::binary) << sceneText(scene, true);
    scene.reset();

    EXPECT_NE(runProgram(OIV_COIN_ONLY_READER, {path, "OivHorizonGiro"}).exitCode, 0);
    std::ifstream stream(path, std::ios::binary);
    std::stringstream contents;
    contents << stream.rdbuf();
    CoinRef<SoSeparator> read = readScene(contents.str());
    ASSERT_NE(read, nullptr) << "with the library it reads";
    read.reset();
    std::remove(path.c_str());
}

}  // namespace
