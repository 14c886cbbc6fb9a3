#ifndef OIVNORVNODES_OIVEDGELINES_H
#define OIVNORVNODES_OIVEDGELINES_H

// Smooth edges for an overlay's shapes in a host whose context has no
// multisampling (SoQt's viewers and headless contexts unless asked): after
// the shapes are drawn, their edges are drawn again as GL's smoothed lines,
// a pixel wide, where the depth buffer holds the faces; the lines' blended
// half outside a face softens its step against the background. Only GL
// render actions see these lines: picks, searches and written files see the
// overlay as it is. Internal to the library.

class SoAction;
class SoCallback;
class SoDrawStyle;
class SoGroup;
class SoNode;
class SoSeparator;

class OivEdgeLines {
public:
    // The lines are lit and coloured as the faces they edge.
    OivEdgeLines();
    ~OivEdgeLines();
    OivEdgeLines(const OivEdgeLines&) = delete;
    OivEdgeLines& operator=(const OivEdgeLines&) = delete;

    // Goes in the overlay's branch after its shapes.
    SoNode* node() const;
    // The nodes whose edges are drawn, in order (transforms, then shapes):
    // the overlay's own, shared.
    SoGroup* content() const { return content_; }
    void setLineWidth(float pixels);

private:
    static void drawCB(void* self, SoAction* action);
    static void smoothingCB(void* on, SoAction* action);

    SoCallback* node_;
    SoSeparator* edges_;
    SoDrawStyle* style_;
    SoGroup* content_;
};

#endif
