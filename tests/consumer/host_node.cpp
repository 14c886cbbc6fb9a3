// A host's own node class beside the library's: a separator that counts the
// bounding-box traversals it takes part in, registered with Coin's node
// macros on top of OivSeparator.

#include <OivNorvNodes/OivNorvNodes.h>
#include <OivNorvNodes/OivSeparator.h>

#include <Inventor/SoDB.h>
#include <Inventor/actions/SoGetBoundingBoxAction.h>
#include <Inventor/nodes/SoCube.h>
#include <Inventor/nodes/SoSubNode.h>

#include <cstdio>

class BoxCounter : public OivSeparator {
    SO_NODE_HEADER(BoxCounter);

public:
    static void initClass() { SO_NODE_INIT_CLASS(BoxCounter, OivSeparator, "OivSeparator"); }
    BoxCounter() { SO_NODE_CONSTRUCTOR(BoxCounter); }

    int boxes = 0;

protected:
    void action_vcb(SoAction* action) override
    {
        if (action->isOfType(SoGetBoundingBoxAction::getClassTypeId()))
            ++boxes;
    }
    ~BoxCounter() override = default;
};

SO_NODE_SOURCE(BoxCounter);

int main()
{
    SoDB::init();
    OivNorvNodes::init();  // the library's classes first: ours derives from one
    BoxCounter::initClass();

    auto* counter = new BoxCounter;
    counter->ref();
    counter->addChild(new SoCube);
    SoGetBoundingBoxAction box(SbViewportRegion(100, 100));
    box.apply(counter);

    // A registered subclass is copied as its own type, with its own hook.
    auto* copy = static_cast<BoxCounter*>(counter->copy());
    copy->ref();
    box.apply(copy);
    const bool ok = counter->boxes == 1 && copy->getTypeId() == BoxCounter::getClassTypeId()
                    && copy->boxes == 1 && copy->isOfType(OivSeparator::getClassTypeId())
                    && copy->getNumChildren() == 2;
    copy->unref();
    counter->unref();
    std::printf("host node: %s\n", ok ? "ok" : "wrong");
    return ok ? 0 : 1;
}
