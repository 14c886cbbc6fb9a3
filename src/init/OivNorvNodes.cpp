#include <OivNorvNodes/OivNorvNodes.h>

#include <OivNorvNodes/OivBaseCompass.h>
#include <OivNorvNodes/OivCompass.h>
#include <OivNorvNodes/OivCompassArrow.h>
#include <OivNorvNodes/OivCompassStar.h>
#include <OivNorvNodes/OivCompassXmas.h>
#include <OivNorvNodes/OivHorizonGiro.h>
#include <OivNorvNodes/OivSeparator.h>
#include <OivNorvNodes/OivSpan3.h>

#include <Inventor/SoDB.h>

#include <mutex>

std::atomic<bool> OivNorvNodes::initialized_{false};

namespace {

std::once_flag registration;

}  // namespace

void OivNorvNodes::init()
{
    // Threads calling at once wait here for the one that registers. Inside,
    // each class takes its own once (a host may register the span box
    // before), always after this one: no thread waits in the other order.
    std::call_once(registration, [] {
        if (!SoDB::isInitialized())
            SoDB::init();
        // Fixed order: a glyph's parent type is looked up by name, so the
        // glyph base comes before the glyphs.
        OivSpan3::initClass();
        OivSeparator::initClass();
        OivBaseCompass::initClass();
        OivCompass::initClass();
        OivCompassArrow::initClass();
        OivCompassStar::initClass();
        OivCompassXmas::initClass();
        OivHorizonGiro::initClass();
        initialized_ = true;
    });
}

#if defined(_WIN32)
#include <windows.h>

// Loading the library registers nothing; it only turns off the per-thread
// attach and detach notifications it has no use for.
BOOL APIENTRY DllMain(HMODULE module, DWORD reason, LPVOID)
{
    if (reason == DLL_PROCESS_ATTACH)
        DisableThreadLibraryCalls(module);
    return TRUE;
}
#endif
