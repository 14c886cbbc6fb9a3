#ifndef OIVNORVNODES_OIVVIEWERLINK_H
#define OIVNORVNODES_OIVVIEWERLINK_H

// What every holder of one viewer shares. The core reads it; the SoQt part
// makes it and watches the viewer. Internal to the library.

#include <OivNorvNodes/OivPlatform.h>

#include <atomic>

class SoCamera;

struct OivViewerLink {
    explicit OivViewerLink(OivFullViewer* v) : viewer(v) {}
    // Inline, as all of it: the SoQt part derives its own link from it.
    virtual ~OivViewerLink() = default;
    OivViewerLink(const OivViewerLink&) = delete;
    OivViewerLink& operator=(const OivViewerLink&) = delete;

    // Of a viewer that is still there.
    virtual SoCamera* cameraOf(OivFullViewer* viewer) const = 0;
    virtual float pixelRatioOf(OivFullViewer* viewer) const = 0;

    // Null from the moment the viewer goes.
    std::atomic<OivFullViewer*> viewer;
};

#endif
