// A process that registers the library in a way a host may: run by
// InitTest.cpp, since registration happens once per process.
//
//   init-probe before-init CLASS   makes a node of CLASS before calling init
//   init-probe threads N           N threads call init at once
//
// Either prints the node types registered, the library's among them and the
// platform's next action-method index, then exits 0.

#include "support/ActionMethodIndex.h"
#include "support/CoinRef.h"
#include "support/NodeClasses.h"

#include <OivNorvNodes/OivBaseCompass.h>
#include <OivNorvNodes/OivCompass.h>
#include <OivNorvNodes/OivCompassArrow.h>
#include <OivNorvNodes/OivCompassStar.h>
#include <OivNorvNodes/OivCompassXmas.h>
#include <OivNorvNodes/OivHorizonGiro.h>
#include <OivNorvNodes/OivNorvNodes.h>
#include <OivNorvNodes/OivSeparator.h>
#include <OivNorvNodes/OivSpan3.h>

#include <Inventor/SoDB.h>
#include <Inventor/lists/SoTypeList.h>
#include <Inventor/nodes/SoNode.h>

#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

int fail(const std::string& message)
{
    std::fprintf(stderr, "init-probe: %s\n", message.c_str());
    return 1;
}

int report()
{
    if (!OivNorvNodes::initialized_)
        return fail("init did not finish");
    SoTypeList all;
    SoType::getAllDerivedFrom(SoNode::getClassTypeId(), all);
    int ours = 0;
    for (int i = 0; i < all.getLength(); ++i)
        ours += std::strncmp(all[i].getName().getString(), "Oiv", 3) == 0 ? 1 : 0;
    std::printf("types %d library %d index %d\n", all.getLength(), ours, nextActionMethodIndex());
    return 0;
}

int makeBeforeInit(const std::string& name)
{
    for (const NodeClass& c : nodeClasses) {
        if (name != c.name)
            continue;
        const CoinRef<SoNode> node(c.make());
        const std::string type = node->getTypeId().getName().getString();
        // A second node of the class, and one of the factory, as after init.
        const auto second = holdRef(static_cast<SoNode*>(SoType::fromName(c.name).createInstance()));
        const bool same = second != nullptr && second->getTypeId() == node->getTypeId();
        if (type != name || !same)
            return fail("the node made before init is a " + type);
        OivNorvNodes::init();
        return report();
    }
    return fail("no class " + name);
}

int initFromThreads(int count)
{
    std::atomic<int> waiting{count};
    std::vector<std::thread> threads;
    for (int t = 0; t < count; ++t) {
        threads.emplace_back([&waiting] {
            // All start together, to meet inside init.
            --waiting;
            while (waiting.load() > 0) {
            }
            OivNorvNodes::init();
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    return report();
}

}  // namespace

int main(int argc, char** argv)
{
    // A deadlock ends the process instead of the test's patience.
    alarm(60);
    if (argc != 3)
        return fail("usage: init-probe before-init CLASS | threads N");
    SoDB::init();
    const std::string mode = argv[1];
    if (mode == "before-init")
        return makeBeforeInit(argv[2]);
    if (mode == "threads")
        return initFromThreads(std::atoi(argv[2]));
    return fail("unknown mode " + mode);
}
