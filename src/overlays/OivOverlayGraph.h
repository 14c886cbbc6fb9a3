#ifndef OIVNORVNODES_OIVOVERLAYGRAPH_H
#define OIVNORVNODES_OIVOVERLAYGRAPH_H

// The pieces every overlay view builds its branch of. Internal to the
// library.

class SoGroup;
class SoNode;
class SoTexture2;
class SoSeparator;
class SoSwitch;
class SoVertexProperty;

// A separator whose shapes are drawn in their base colours, unlit, and
// answer no pick unless asked to: the ornaments drawn beside the overlays
// (labels, bezel, highlights).
SoSeparator* oivNewFlatBranch(bool pickable = false);

// The points of a circle of radius 1 about the origin in the plane z = 0,
// points of them; closed repeats the first at the end, for a line set.
SoVertexProperty* oivNewCircle(int points, bool closed);

// Adds to group a texture whose texels are picked as they are, not
// filtered (each falls on one device pixel), clamped at its sides and
// modulated by the base colour; the texture node, for its image.
SoTexture2* oivAddTexelTexture(SoGroup* group);

// A switch that shows its children, or none.
SoSwitch* oivNewSwitch(bool on);
void oivSwitchOn(SoSwitch* part, bool on);
bool oivIsOn(const SoSwitch* part);

// The start of an overlay's branch: a camera whose view spans -1 to 1 along
// the window's shorter side, centred on the origin, looking along -z from
// z = 1, which both overlays are placed for; then a light fixed to that
// view, so that the overlays are lit alike whatever the host's camera.
void oivAddOverlayView(SoSeparator* branch, SoNode* camera);
// The camera of that view.
SoNode* oivNewOverlayCamera();

#endif
