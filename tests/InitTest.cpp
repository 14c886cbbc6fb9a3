// Registration as hosts may get it wrong: a node made before
// OivNorvNodes::init, and init called from several threads at once. Each
// case is a process of its own (InitProbe.cpp): registration is once per
// process.

#include "NodeClasses.h"
#include "RunProgram.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const std::string probe = OIV_INIT_PROBE;

// What a process registered, as the probe prints it.
std::string registered(const ProgramRun& run)
{
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
    return run.out;
}

std::string afterOneInit()
{
    return registered(runProgram(probe, {"threads", "1"}));
}

}  // namespace

TEST(InitTest, ANodeMadeBeforeInitRegistersTheLibrary)
{
    const std::string expected = afterOneInit();
    ASSERT_NE(expected, "");
    for (const NodeClass& c : nodeClasses) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(registered(runProgram(probe, {"before-init", c.name})), expected);
    }
}

TEST(InitTest, EightThreadsCallingInitAtOnceRegisterEachClassOnce)
{
    const std::string expected = afterOneInit();
    ASSERT_NE(expected, "");
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(testing::Message() << "round " << round);
        EXPECT_EQ(registered(runProgram(probe, {"threads", "8"})), expected);
    }
}
