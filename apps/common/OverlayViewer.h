#ifndef OIVNORV_APPS_OVERLAYVIEWER_H
#define OIVNORV_APPS_OVERLAYVIEWER_H

#include <Inventor/Qt/viewers/SoQtExaminerViewer.h>

class OverlayBranch;

// An examiner viewer with keys for the overlays: g cycles the glyph, c shows
// or hides the compass, h the horizon, and o switches between perspective and
// orthographic cameras. Every other event goes to the examiner.
class OverlayViewer : public SoQtExaminerViewer {
public:
    OverlayViewer(QWidget* parent, OverlayBranch& overlays);

protected:
    SbBool processSoEvent(const SoEvent* event) override;

private:
    OverlayBranch& overlays_;
};

#endif
