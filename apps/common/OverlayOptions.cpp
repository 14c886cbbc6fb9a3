/*
 * Carries the parsed options over to an overlay layer and steps the compass from one glyph to the
 * next. One table, indexed by the Glyph option, gives both the glyph set at the start and the
 * order of the cycle, so a change to either enumeration has to be matched there.
 */
#include "OverlayOptions.h"

#include "CommandLine.h"

#include <OivNorvNodes/OivCompass.h>
#include <OivNorvNodes/OivViewerOverlays.h>

#include <iterator>

namespace {

// By Glyph, in the order the viewer's key cycles through them.
const OivCompass::CompassType compassTypes[] = {OivCompass::ARROW, OivCompass::STAR,
                                                OivCompass::XMAS};
constexpr int glyphCount = int(std::size(compassTypes));

}  // namespace

const UpAxis& worldUp(const Options& options)
{
    if (options.scene.up != nullptr)
        return *options.scene.up;
    return options.file.empty() ? demoUp() : fileUp();
}

void applyOverlayOptions(OivViewerOverlays& overlays, const Options& options)
{
    OivCompass* compass = overlays.compass();
    compass->setType(compassTypes[int(options.glyph)]);
    // An origin or scale that was not given leaves the compass with the value it already has.
    if (options.originGiven)
        compass->setOrigin(options.origin);
    if (options.scaleGiven)
        compass->setScale(options.scale);
    overlays.setCompassVisible(options.showCompass);
    overlays.setHorizonVisible(options.showHorizon);
    overlays.setViewCubeVisible(options.showCube);
    overlays.setKeyActions(options.keys);
    // What a desktop's reduced-motion setting asks of a host: both.
    if (options.reducedMotion) {
        overlays.setReducedMotion(true);
        overlays.setTurnDuration(0);
    }
    overlays.setPalette(options.colorBlindSafe ? OivViewerOverlays::COLOR_BLIND_SAFE
                                               : OivViewerOverlays::DEFAULT);
    overlays.setWorldUp(worldUp(options).up);
    // The three labels are set together or not at all.
    if (options.labels.size() == 3)
        overlays.setAxisLabels(options.labels[0].c_str(), options.labels[1].c_str(),
                               options.labels[2].c_str());
    overlays.setAxisLabelsVisible(options.showLabels);
}

void cycleGlyph(OivViewerOverlays& overlays)
{
    OivCompass* compass = overlays.compass();
    for (int g = 0; g < glyphCount; ++g) {
        // The place in the cycle is read back from the compass, not stored, so a type set
        // elsewhere is followed too. From the last glyph, (2 + 1) % 3 = 0 leads back to the arrow.
        if (compass->getType() == compassTypes[g]) {
            compass->setType(compassTypes[(g + 1) % glyphCount]);
            return;
        }
    }
    // A type outside the table starts the cycle again.
    compass->setType(compassTypes[0]);
}
