#ifndef OIVNORVNODES_OIVPLATFORM_H
#define OIVNORVNODES_OIVPLATFORM_H

// What the library takes from the platform under it (Coin3D 4, with SoQt
// for viewers, on Linux) beyond the node classes: the export mark, the
// viewer the overlays may follow (its camera, its pixel ratio) and the
// registration's mutex. A build on another platform changes this header
// and its sources only. Nothing here includes a toolkit header.

#include <Inventor/threads/SbRWMutex.h>

#include <memory>

#if defined(_WIN32)
#  if defined(OIVNORVNODES_BUILDING)
#    define OIVNORVNODES_API __declspec(dllexport)
#  else
#    define OIVNORVNODES_API __declspec(dllimport)
#  endif
#else
#  define OIVNORVNODES_API __attribute__((visibility("default")))
#endif

// The viewer whose camera the overlays follow. Only pointers to it are kept,
// so a forward declaration keeps the toolkit's headers out of ours.
class SoQtFullViewer;
using OivFullViewer = SoQtFullViewer;

// The per-class read-write mutex of the registration pattern; always taken
// for writing.
using OivRWMutex = SbRWMutex;
inline OivRWMutex* oivNewRWMutex() { return new OivRWMutex(OivRWMutex::WRITE_PRECEDENCE); }
inline void oivWriteLock(OivRWMutex* mutex) { mutex->writeLock(); }
inline void oivWriteUnlock(OivRWMutex* mutex) { mutex->writeUnlock(); }

// A viewer held without ownership that answers null from the moment the
// viewer is destroyed: the overlays and their copies may outlive it. Each
// viewer is watched once, for all who hold it. Making one from a viewer
// needs the library's SoQt part (the target OivNorvNodes::OivNorvNodes);
// an empty one, and reading one, need the core alone.
class SoCamera;
struct OivViewerLink;
class OIVNORVNODES_API OivViewerRef {
public:
    OivViewerRef() = default;
    OivViewerRef(OivFullViewer* viewer);
    OivViewerRef& operator=(OivFullViewer* viewer);

    // The viewer, or null when none was set or it is gone.
    OivFullViewer* get() const;
    // The viewer's current camera, or null.
    SoCamera* camera() const;
    // Device pixels per logical pixel of the viewer's GL widget (2 on a
    // HiDPI screen at 200 %), or 1 without a viewer or widget.
    float pixelRatio() const;

private:
    std::shared_ptr<OivViewerLink> link_;
};

// Where a node or the overlay layer takes the camera it follows: a camera
// handed in first (referenced while held), else the current camera of a
// viewer (held as an OivViewerRef) or of Coin's render manager (not owned;
// its holder says when it goes). Copies hold the same camera and viewer.
class SoRenderManager;
class OIVNORVNODES_API OivCameraSource {
public:
    OivCameraSource() = default;
    OivCameraSource(const OivCameraSource& other);
    OivCameraSource& operator=(const OivCameraSource& other);
    ~OivCameraSource();

    void setCamera(SoCamera* camera);
    SoCamera* handedCamera() const { return handed_; }
    // In the library's SoQt part, as OivViewerRef's making from a viewer.
    void setViewer(OivFullViewer* viewer);
    OivFullViewer* viewer() const { return viewer_.get(); }
    void setRenderManager(SoRenderManager* manager) { manager_ = manager; }
    SoRenderManager* renderManager() const { return manager_; }

    // The camera followed now, or null.
    SoCamera* camera() const;
    // The viewer's device pixel ratio, or 1.
    float pixelRatio() const { return viewer_.pixelRatio(); }

private:
    SoCamera* handed_ = nullptr;
    OivViewerRef viewer_;
    SoRenderManager* manager_ = nullptr;
};

// Coin's factories take no argument and its node base keeps no instance-type
// pointer: the registration pattern (OivNodeClass.h) keeps the instance type
// itself and hands the type system a no-argument function.

#endif
