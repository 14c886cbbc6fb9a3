#include <OivNorvNodes/OivBaseCompass.h>
#include <OivNorvNodes/OivNorvNodes.h>

#include <Inventor/SoDB.h>

#include <cstdio>

int main()
{
    SoDB::init();
    OivNorvNodes::init();
    const SoType type = SoType::fromName("OivBaseCompass");
    if (!OivNorvNodes::initialized_ || type.isBad() || type != OivBaseCompass::getClassTypeId()) {
        std::fprintf(stderr, "the library's types are not registered\n");
        return 1;
    }
    SoNode* node = static_cast<SoNode*>(type.createInstance());
    node->ref();
    const bool ok = node->getTypeId() == type;
    node->unref();
    std::printf("consumer: %s\n", ok ? "ok" : "wrong type");
    return ok ? 0 : 1;
}
