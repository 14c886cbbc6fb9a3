// Registration of the library's node classes and the pattern they share.

#include "CoinRef.h"
#include "NodeClasses.h"
#include "TestSupport.h"

#include "OivNodeClassImpl.h"

#include <OivNorvNodes/OivBaseCompass.h>
#include <OivNorvNodes/OivNorvNodes.h>

#include <Inventor/SbViewportRegion.h>
#include <Inventor/SoType.h>
#include <Inventor/actions/SoGetBoundingBoxAction.h>
#include <Inventor/actions/SoSearchAction.h>
#include <Inventor/nodes/SoGroup.h>

#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <thread>
#include <vector>

namespace {

// Every class of the library: type name and parent type name, in the order
// init registers them.
// Classes known only to this test, so that their first construction happens
// here and nowhere else. As the classes registered, they reach their
// registration's private statics and factory.
template <bool threads>
class Probe : public OivNodeClass<Probe<threads>, SoGroup> {
public:
    // The flag gives two distinct classes, each with its own statics in its own OivNodeClass base.
    // So the nodes built by the single-threaded test don't use up the first construction that the
    // threaded test needs.
    static constexpr const char* typeName = threads ? "ThreadNode" : "ProbeNode";
    static constexpr const char* parentTypeName = "Group";
    // The base depends on the template parameter, so its statics need the Probe:: prefix. Without
    // it the compiler would look the name up before the base is known and not find it.
    static const void* registeredFieldData() { return Probe::fieldData; }
    static int registeredFirstInstance() { return Probe::firstInstance; }
};
using ProbeNode = Probe<false>;
using ThreadNode = Probe<true>;
class TypedNode : public OivNodeClass<TypedNode, SoGroup> {
public:
    static constexpr const char* typeName = "TypedNode";
    static constexpr const char* parentTypeName = "Group";
    // Opens the inherited factory to the test. A null instanceType asks for a node of the class's
    // own type.
    static TypedNode* make(SoType* instanceType)
    {
        return static_cast<TypedNode*>(createInstance(instanceType));
    }
};

}  // namespace

// The explicit instantiations emit the members that OivNodeClassImpl.h defines, for these three
// bases. They name a global template without qualification, so they have to stand outside the
// unnamed namespace, after the classes are complete.
template class OivNodeClass<ProbeNode, SoGroup>;
template class OivNodeClass<ThreadNode, SoGroup>;
template class OivNodeClass<TypedNode, SoGroup>;

TEST(OivNorvNodesTest, InitRegistersEachClassBelowItsParent)
{
    // The test doesn't call init itself: the registration must have happened before it starts.
    EXPECT_TRUE(OivNorvNodes::initialized_);
    for (const NodeClass& r : nodeClasses) {
        SCOPED_TRACE(r.name);
        const SoType type = SoType::fromName(r.name);
        // A name that was never registered gives the bad type, so the test ends here rather than
        // compare parents of a type that doesn't exist.
        ASSERT_FALSE(type.isBad());
        EXPECT_EQ(type.getParent(), SoType::fromName(r.parent));
        EXPECT_TRUE(type.canCreateInstance());
    }
}

TEST(OivNorvNodesTest, InitTakesOneActionMethodIndexPerClass)
{
    const int registered = static_cast<int>(std::size(nodeClasses));
    EXPECT_EQ(nextActionMethodIndex() - actionMethodIndexBeforeInit(), registered);
    // A set drops duplicates, so its size equals the number of classes only if no two of them
    // share an index.
    std::set<uint16_t> indices;
    for (const NodeClass& r : nodeClasses)
        indices.insert(SoType::fromName(r.name).getData());
    EXPECT_EQ(static_cast<int>(indices.size()), registered);
}

TEST(OivNorvNodesTest, SecondInitChangesNothing)
{
    const int before = nextActionMethodIndex();
    // A repeated registration would show up in this count even if the class type ids still
    // compared equal.
    const int typesBefore = SoType::getNumTypes();
    const SoType baseCompass = OivBaseCompass::getClassTypeId();
    OivNorvNodes::init();
    EXPECT_EQ(nextActionMethodIndex(), before);
    EXPECT_EQ(SoType::getNumTypes(), typesBefore);
    EXPECT_EQ(OivBaseCompass::getClassTypeId(), baseCompass);
    EXPECT_TRUE(OivNorvNodes::initialized_);
}

TEST(OivNorvNodesTest, FactoryByNameGivesAnEmptyGlyphBase)
{
    auto node = holdRef(static_cast<SoNode*>(SoType::fromName("OivBaseCompass").createInstance()));
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->getTypeId().getName(), SbName("OivBaseCompass"));
    // Fatal, because the cast below relies on the node being what its type says.
    ASSERT_TRUE(node->isOfType(SoGroup::getClassTypeId()));
    auto* glyph = static_cast<OivBaseCompass*>(node.get());
    EXPECT_EQ(glyph->getNumChildren(), 0);
    // With no glyph in the base class, animating must cope with having no children and must not
    // add some.
    glyph->animateNodes();
    EXPECT_EQ(glyph->getNumChildren(), 0);
    // It draws nothing: no bounds.
    SoGetBoundingBoxAction box(SbViewportRegion(100, 100));
    box.apply(node);
    EXPECT_TRUE(box.getBoundingBox().isEmpty());
}

// The factory's instance type belongs to the one node it made: the platform
// sees that node as of the type, and every other node of the class, made
// before, after or by the type system, keeps the class's own.
TEST(OivNorvNodesTest, TypeIdIsTheInstanceTypeWhenTheFactoryGotOne)
{
    CoinRef<SoGroup> root(new SoGroup);
    auto* before = new TypedNode;
    root->addChild(before);
    // Any registered type other than TypedNode's own would do. The node stays a TypedNode in C++
    // and only reports this type.
    SoType star = SoType::fromName("OivCompassStar");
    ASSERT_FALSE(star.isBad());
    TypedNode* typed = TypedNode::make(&star);
    root->addChild(typed);
    TypedNode* untyped = TypedNode::make(nullptr);
    root->addChild(untyped);
    root->addChild(new TypedNode);
    root->addChild(static_cast<SoNode*>(SoType::fromName("TypedNode").createInstance()));

    EXPECT_EQ(typed->getTypeId().getName(), SbName("OivCompassStar"));
    // Child 1 is the typed node. The others are, in order, the one made before it, the factory's
    // with a null type, a plain new and the type system's.
    for (int i : {0, 2, 3, 4}) {
        EXPECT_EQ(root->getChild(i)->getTypeId().getName(), SbName("TypedNode"))
            << "child " << i;
    }

    // A search for the exact type finds the typed node alone.
    SoSearchAction search;
    // FALSE leaves derived types out, so only an exact match counts.
    search.setType(star, FALSE);
    // The default interest stops at the first match and leaves the path list empty; getPaths() is
    // filled only for ALL.
    search.setInterest(SoSearchAction::ALL);
    search.apply(root);
    ASSERT_EQ(search.getPaths().getLength(), 1);
    EXPECT_EQ(search.getPaths()[0]->getTail(), typed);
    // The reset also puts the interest back to its default, so it has to be set again below.
    search.reset();
    search.setType(SoType::fromName("TypedNode"), FALSE);
    search.setInterest(SoSearchAction::ALL);
    search.apply(root);
    EXPECT_EQ(search.getPaths().getLength(), 4);
}

TEST(OivNorvNodesTest, FirstConstructionCreatesTheFieldDataOnce)
{
    // Registering the class must not build the field data yet; that waits for the first node.
    ProbeNode::initClass();
    EXPECT_EQ(ProbeNode::registeredFieldData(), nullptr);
    EXPECT_EQ(ProbeNode::registeredFirstInstance(), 1);

    CoinRef<ProbeNode> first(new ProbeNode);
    const void* data = ProbeNode::registeredFieldData();
    ASSERT_NE(data, nullptr);
    // The flag is still 1 after the first construction and drops to 0 with the second, as the end
    // of the test checks.
    EXPECT_EQ(ProbeNode::registeredFirstInstance(), 1);
    // A copy of the group's description: no fields of our own.
    const SoFieldContainer* container = first;
    // getFieldData is virtual, so the call through the base class answers for ProbeNode.
    EXPECT_EQ(container->getFieldData(), data);
    CoinRef<SoGroup> group(new SoGroup);
    EXPECT_EQ(container->getFieldData()->getNumFields(),
              static_cast<const SoFieldContainer*>(group)->getFieldData()->getNumFields());
    group.reset();

    CoinRef<ProbeNode> second(new ProbeNode);
    // The second node reuses the same object: the pointer is unchanged, not merely an equal copy.
    EXPECT_EQ(ProbeNode::registeredFieldData(), data);
    EXPECT_EQ(ProbeNode::registeredFirstInstance(), 0);
}

TEST(OivNorvNodesTest, ThreadsConstructingTheFirstNodesShareOneFieldData)
{
    // Done once before any thread starts, so that the threads compete over construction alone.
    ThreadNode::initClass();
    constexpr int threadCount = 8;
    constexpr int nodesPerThread = 50;
    // A start gate: each thread counts itself in, then spins until the count is 0, so all eight
    // reach their first construction at nearly the same time.
    std::atomic<int> waiting{threadCount};
    // Sized in advance, with one list per thread. Each thread appends to its own list only, so no
    // lock is needed.
    std::vector<std::vector<const SoFieldData*>> seen(threadCount);
    std::vector<std::thread> threads;
    for (int t = 0; t < threadCount; ++t) {
        // The index is captured by value because the loop goes on changing it. The rest is
        // captured by reference and outlives the threads, which are joined below.
        threads.emplace_back([&, t] {
            --waiting;
            while (waiting.load() > 0) {
            }
            for (int i = 0; i < nodesPerThread; ++i) {
                CoinRef<ThreadNode> node(new ThreadNode);
                seen[t].push_back(static_cast<const SoFieldContainer*>(node)->getFieldData());
            }
        });
    }
    // The lists may be read only once all their writers have finished.
    for (std::thread& thread : threads)
        thread.join();

    const void* data = ThreadNode::registeredFieldData();
    ASSERT_NE(data, nullptr);
    for (const auto& list : seen)
        for (const SoFieldData* d : list)
            EXPECT_EQ(d, data);
    // 8 threads with 50 nodes each make 400 constructions, so the flag has long left its
    // first-instance value.
    EXPECT_EQ(ThreadNode::registeredFirstInstance(), 0);
}
