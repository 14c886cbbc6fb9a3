#include "OivOverlayView.h"

OivOverlayView::~OivOverlayView() = default;
