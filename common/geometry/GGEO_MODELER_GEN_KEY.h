// The 3D keyboard's keys: one key solid from its side profiles and top outlines, and the names
// the keys go by. The keyboard generator builds fourteen keys this way (one template octave and
// the two end keys) and copies them along the keyboard by whole octaves. Also the door through
// which the instrument generators read their template drawings (the SVG reader lives with the
// document's files, above this layer).
//
// Implemented in GGEO_MODELER_GEN_KEY.cpp. Main thread only, as every generator.
#pragma once

#include <boost/shared_ptr.hpp>

#include <map>
#include <string>
#include <vector>

#include "geometry/GSITEM_ENUMS_MUSIC.h"

class QvGeometry;
class QvMaterial;
class QvNuCurve;

// Which end of the keyboard a key sits at. The lowest key has no black key to its left, so its
// second part takes the key's whole width; the highest has none to its right, so its second part
// runs to the key's right edge.
enum qvKBSpecialKey : int {
  QV_KBSPECIALKEY_NONE = 0,
  QV_KBSPECIALKEY_LOWEST = 1,
  QV_KBSPECIALKEY_HIGHEST = 2
};

// The keyboard's five materials, its slots of the instrument scene's material table.
enum qvKbMaterial : int {
  QV_KBMATERIAL_EBONY = 0,
  QV_KBMATERIAL_IVORY,
  QV_KBMATERIAL_NOTETONIC,
  QV_KBMATERIAL_NOTE,
  QV_KBMATERIAL_CASE,
  QV_KBMATERIAL_COUNT
};

// Reads an instrument's template drawing (".svg") into a scene: every shape a curve, every group a
// child scene named by its id. The default reads nothing and answers false; the library installs
// the SVG reader.
class QvInstrumentTemplateReader {
public:
  virtual ~QvInstrumentTemplateReader() = default;
  virtual bool Read(const std::wstring& /*wszPath*/, const boost::shared_ptr<QvGeometry>& /*spScene*/) { return false; }
  // Never empty: an empty pointer puts the default back.
  static boost::shared_ptr<QvInstrumentTemplateReader> Get_spReader();
  static void Set_spReader(const boost::shared_ptr<QvInstrumentTemplateReader>& spReader);
};

namespace QvKeyboardGen {

// "Key " and the note's name with its octave, sharps as the sign U+266F: 25 is "Key C♯1", 60 "Key C4".
std::wstring Get_wszKeyName(qvNote eNote);

// The key of the note as a new "Child - Generic" scene of the keyboard, registered for picking,
// holding one polygon mesh per part. Each part is its side profile (lying in a plane of constant
// x: height in y, depth in z) extruded along +x across its top outline's width; the outlines give
// only where the parts begin and end across the keyboard. The caller's curves are not changed. The
// two lists go together (one entry for a black key, two for a white one); entries past the
// shorter list and empty entries are left out, as is a part whose extrusion gives nothing.
boost::shared_ptr<QvGeometry> GenGeometry_KEY(qvNote eNote, qvKBSpecialKey eSpecial,
                                              const std::vector<boost::shared_ptr<QvNuCurve>>& vspProfiles,
                                              const std::vector<boost::shared_ptr<QvNuCurve>>& vspOutlines);

// The materials the last keyboard generation made (each run makes them anew).
extern std::map<qvKbMaterial, boost::shared_ptr<QvMaterial>> s_mapRecycledKbMaterials;

}  // namespace QvKeyboardGen
