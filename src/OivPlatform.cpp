#include <OivNorvNodes/OivPlatform.h>

#include <Inventor/Qt/viewers/SoQtFullViewer.h>

SoCamera* oivViewerCamera(const OivFullViewer* viewer)
{
    return viewer != nullptr ? viewer->getCamera() : nullptr;
}
