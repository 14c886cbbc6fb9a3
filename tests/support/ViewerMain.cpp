/*
 * Starts SoQt, which initialises Coin too, before OivNorvNodes::init, then returns the tests'
 * result as the exit code.
 */
#include <OivNorvNodes/OivNorvNodes.h>

#include <Inventor/Qt/SoQt.h>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    // Listing the tests needs no display.
    if (GTEST_FLAG_GET(list_tests))
        return RUN_ALL_TESTS();
    SoQt::init(argc, argv, "oivnorvnodes_viewer_tests");
    OivNorvNodes::init();
    return RUN_ALL_TESTS();
}
