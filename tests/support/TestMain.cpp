/*
 * Runs the tests after starting Coin and the library, reading the action-method index between the
 * two, before OivNorvNodes::init can change it.
 */
#include "TestSupport.h"

#include <OivNorvNodes/OivNorvNodes.h>

#include <Inventor/SoDB.h>
#include <Inventor/nodes/SoNode.h>

#include <gtest/gtest.h>

namespace {
int indexBeforeInit = -1;
}  // namespace

int actionMethodIndexBeforeInit()
{
    return indexBeforeInit;
}

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    SoDB::init();
    indexBeforeInit = nextActionMethodIndex();
    OivNorvNodes::init();
    return RUN_ALL_TESTS();
}
