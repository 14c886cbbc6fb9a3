// A host that registers the span box itself before calling
// OivNorvNodes::init. Its own program, since registration happens once per
// process: main makes the calls in the host's order and notes the platform's
// next action-method index around them.

#include "support/ActionMethodIndex.h"
#include "support/CoinRef.h"

#include <OivNorvNodes/OivNorvNodes.h>
#include <OivNorvNodes/OivSpan3.h>

#include <Inventor/SoDB.h>
#include <Inventor/SoType.h>
#include <Inventor/lists/SoTypeList.h>
#include <Inventor/nodes/SoNode.h>

#include <gtest/gtest.h>

#include <cstring>

namespace {

int indexBeforeHost = -1;
int indexAfterHost = -1;
int indexAfterInit = -1;
SoType hostType;

// The node types of this library, by their class-name prefix.
SoTypeList libraryTypes()
{
    SoTypeList all, ours;
    SoType::getAllDerivedFrom(SoNode::getClassTypeId(), all);
    for (int i = 0; i < all.getLength(); ++i)
        if (std::strncmp(all[i].getName().getString(), "Oiv", 3) == 0)
            ours.append(all[i]);
    return ours;
}

}  // namespace

TEST(OivSpan3HostInitTest, HostRegistrationTakesOneIndexAndInitKeepsIt)
{
    EXPECT_EQ(indexAfterHost - indexBeforeHost, 1);
    ASSERT_FALSE(hostType.isBad());
    EXPECT_EQ(hostType.getData(), indexBeforeHost);
    EXPECT_EQ(OivSpan3::getClassTypeId(), hostType);
    EXPECT_EQ(SoType::fromName("OivSpan3"), hostType);
    EXPECT_EQ(hostType.getParent(), SoType::fromName("LineSet"));
}

TEST(OivSpan3HostInitTest, InitRegistersEveryOtherClassOnce)
{
    EXPECT_TRUE(OivNorvNodes::initialized_);
    const SoTypeList types = libraryTypes();
    ASSERT_GT(types.getLength(), 1);
    // One index for each class but the span box, all taken by init.
    EXPECT_EQ(indexAfterInit - indexAfterHost, types.getLength() - 1);
    for (int i = 0; i < types.getLength(); ++i) {
        if (types[i] == hostType)
            continue;
        SCOPED_TRACE(types[i].getName().getString());
        EXPECT_GE(types[i].getData(), indexAfterHost);
        EXPECT_LT(types[i].getData(), indexAfterInit);
    }
}

TEST(OivSpan3HostInitTest, FurtherCallsRegisterNothing)
{
    const int typesBefore = SoType::getNumTypes();
    OivSpan3::initClass();
    OivNorvNodes::init();
    EXPECT_EQ(nextActionMethodIndex(), indexAfterInit);
    EXPECT_EQ(SoType::getNumTypes(), typesBefore);
    EXPECT_EQ(OivSpan3::getClassTypeId(), hostType);

    auto span = holdRef(static_cast<SoNode*>(SoType::fromName("OivSpan3").createInstance()));
    ASSERT_NE(span, nullptr);
    EXPECT_EQ(span->getTypeId(), hostType);
}

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    SoDB::init();
    indexBeforeHost = nextActionMethodIndex();
    OivSpan3::initClass();
    hostType = OivSpan3::getClassTypeId();
    indexAfterHost = nextActionMethodIndex();
    OivNorvNodes::init();
    indexAfterInit = nextActionMethodIndex();
    return RUN_ALL_TESTS();
}
