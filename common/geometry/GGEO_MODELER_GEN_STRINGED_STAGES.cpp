// The guitar and bass generator's building stages: body, sound-hole panel, fretboard, neck,
// frets and headstock cap, bridge, saddles and pickups, hardware, strings, tremolo bar and dot
// notes, each a part scene of the instrument filed under its part. The set-up hands them its
// template sets and layout; until they are built the instrument has its materials and no parts.
#include "geometry/GGEO_MODELER.h"

#include "geometry/GGEO_INSTRUMENT.h"

void QvGeoModeler::GenStringedStages(QvStringedSetUp& /*setup*/) {}
