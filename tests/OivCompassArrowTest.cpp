// The arrow glyph as a node of its own; its body is checked with the
// Christmas tree's in OivExtrudedOutlineTest.cpp.

#include "support/SceneText.h"

#include <OivNorvNodes/OivCompassArrow.h>

#include <gtest/gtest.h>

TEST(OivCompassArrowTest, TheFactoryByNameBuildsTheSameArrowAndAnimatingChangesNothing)
{
    auto* arrow = new OivCompassArrow;
    arrow->ref();
    EXPECT_EQ(arrow->getNumChildren(), 4);
    const std::string built = sceneText(arrow);

    auto* made = static_cast<SoNode*>(SoType::fromName("OivCompassArrow").createInstance());
    ASSERT_NE(made, nullptr);
    made->ref();
    EXPECT_EQ(made->getTypeId(), OivCompassArrow::getClassTypeId());
    EXPECT_EQ(sceneText(made), built);
    made->unref();

    for (int frame = 0; frame < 3; ++frame)
        arrow->animateNodes();
    EXPECT_EQ(arrow->getNumChildren(), 4);
    EXPECT_EQ(sceneText(arrow), built);
    arrow->unref();
}
