#ifndef OIVNORV_APPS_OVERLAYOPTIONS_H
#define OIVNORV_APPS_OVERLAYOPTIONS_H

struct Options;
struct UpAxis;
class OivViewerOverlays;

// The up axis of the options: the one given, or that of the scene's kind
// (y for a file, -z for the demo scene).
const UpAxis& worldUp(const Options& options);

// Glyph, origin, scale, which overlays show, the world's up and the axis
// labels.
void applyOverlayOptions(OivViewerOverlays& overlays, const Options& options);

// Arrow, star, tree, arrow, ...
void cycleGlyph(OivViewerOverlays& overlays);

#endif
