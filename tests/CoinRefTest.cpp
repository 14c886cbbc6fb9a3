// The tests' holder of Coin nodes: one reference while held, none after.

#include "CoinRef.h"

#include <Inventor/nodes/SoCube.h>
#include <Inventor/nodes/SoSeparator.h>

#include <gtest/gtest.h>

#include <type_traits>
#include <utility>

namespace {

// No copies, and no pointer out of a holder about to go.
static_assert(!std::is_copy_constructible_v<CoinRef<SoCube>>);
static_assert(!std::is_copy_assignable_v<CoinRef<SoCube>>);
static_assert(std::is_nothrow_move_constructible_v<CoinRef<SoCube>>);
static_assert(std::is_convertible_v<const CoinRef<SoCube>&, SoCube*>);
static_assert(!std::is_convertible_v<CoinRef<SoCube>&&, SoCube*>);

TEST(CoinRefTest, HoldsOneReferenceForItsScope)
{
    CoinRef<SoSeparator> keeper(new SoSeparator);
    auto* cube = new SoCube;
    keeper->addChild(cube);
    // A node starts with no references and addChild takes one, so the keeper alone accounts for
    // this 1. It also keeps the cube alive after a holder lets go, which is what makes the counts
    // below readable.
    ASSERT_EQ(cube->getRefCount(), 1);
    {
        const CoinRef<SoCube> held(cube);
        EXPECT_EQ(cube->getRefCount(), 2);
        EXPECT_EQ(held.get(), cube);
        EXPECT_EQ(static_cast<SoCube*>(held), cube);
    }
    EXPECT_EQ(cube->getRefCount(), 1);
    EXPECT_EQ(keeper->getRefCount(), 1);
}

TEST(CoinRefTest, AMoveHandsTheReferenceOver)
{
    CoinRef<SoSeparator> keeper(new SoSeparator);
    auto* cube = new SoCube;
    keeper->addChild(cube);
    CoinRef<SoCube> first(cube);
    CoinRef<SoCube> second(std::move(first));
    EXPECT_EQ(first.get(), nullptr);
    EXPECT_EQ(second.get(), cube);
    // The keeper's reference plus one for the holders: a move that took a reference without giving
    // up the old one would show 3.
    EXPECT_EQ(cube->getRefCount(), 2);
    CoinRef<SoCube> third;
    third = std::move(second);
    EXPECT_EQ(second.get(), nullptr);
    EXPECT_EQ(cube->getRefCount(), 2);
    CoinRef<SoCube>& same = third;
    // The alias puts one object on both sides. A move that emptied its source last would leave
    // third null and drop the count to 1.
    third = std::move(same);  // onto itself: kept
    EXPECT_EQ(third.get(), cube);
    EXPECT_EQ(cube->getRefCount(), 2);
    third.reset();
    EXPECT_EQ(cube->getRefCount(), 1);
}

TEST(CoinRefTest, ResetTakesTheNewNodeBeforeItLetsTheOldGo)
{
    CoinRef<SoSeparator> keeper(new SoSeparator);
    auto* a = new SoCube;
    auto* b = new SoCube;
    keeper->addChild(a);
    keeper->addChild(b);
    CoinRef<SoCube> held(a);
    held.reset(b);
    EXPECT_EQ(a->getRefCount(), 1);
    EXPECT_EQ(b->getRefCount(), 2);
    // The node held already, as the only reference: it stays alive.
    keeper->removeChild(b);
    ASSERT_EQ(b->getRefCount(), 1);
    // The order matters here: letting go first would take the count from 1 to 0 and delete b
    // before it could be taken again. Taking first runs 1, 2, 1.
    held.reset(b);
    EXPECT_EQ(held->getRefCount(), 1);
    EXPECT_EQ(held.get(), b);
}

TEST(CoinRefTest, AdoptTakesOverAReferenceHeldAlready)
{
    CoinRef<SoSeparator> keeper(new SoSeparator);
    auto* cube = new SoCube;
    keeper->addChild(cube);
    // This stands for a reference the caller already owns: with the keeper's it makes 2.
    cube->ref();
    {
        // adopt adds nothing to the count, so it stays 2 and not 3, yet the holder still gives one
        // up at the end of the scope, leaving the keeper's 1.
        const auto held = CoinRef<SoCube>::adopt(cube);
        EXPECT_EQ(cube->getRefCount(), 2);
    }
    EXPECT_EQ(cube->getRefCount(), 1);
    EXPECT_EQ(CoinRef<SoCube>::adopt(nullptr).get(), nullptr);
    EXPECT_EQ(holdRef(static_cast<SoCube*>(nullptr)).get(), nullptr);
}

}  // namespace
