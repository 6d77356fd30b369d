// The item-kind vocabulary: display names of the 139 kinds, the family predicates the rest of the
// system asks instead of keeping type lists of its own, and the text forms of item ids.
#include "geometry/GSITEM.h"

#include <boost/format.hpp>

#include <algorithm>
#include <initializer_list>

// Holds the fixed knowledge about item kinds: one table turns a kind into its display name, and a
// set of predicates says which family a kind belongs to. The predicates share no changing state
// and mostly search short lists through IsOneOf, so they can be called in any order. A kind found
// in no list, including a value outside the enum, simply gets false. The lists are kept by hand
// and overlap, so a new kind needs a name in the table and a decision for each family. The two id
// texts at the end build on the name table.
std::wstring QvItem::Get_wszItemType(qvItemType eType) {
  // Indexed by the kind's numeric value, so entries must stay in enum order. A missing entry would
  // shift the later names and leave a null pointer at the end, from which no string can be built.
  // The names are for display and are not unique: Movie stands at 18 and 134, Instrument at 64 and
  // 128.
  static const wchar_t* const s_wszNames[QV_ITEMTYPE_COUNT] = {
      L"None", L"IOVertex", L"Point", L"Curve", L"Surface", L"CsCurve", L"Polymesh", L"Ctlrefgroup",
      L"Nurbsmesh", L"Geometry", L"ModStep", L"ModSeq", L"Modeler", L"Pole", L"Channel", L"Keyframe",
      L"TexShape", L"Image", L"Movie", L"MovieTrack", L"Material", L"GLTexture", L"FBO", L"FBO RenderBuffer",
      L"GL VBO", L"GL Program", L"GL Prog Manager", L"GLTexRegion", L"Camera", L"Light", L"Transform",
      L"Ortho", L"InstrFocus", L"View", L"Command Param", L"Preference Params", L"Animation Params",
      L"Rendering Params", L"Plugin", L"Grid", L"Collection", L"KView", L"Tablecell", L"Text", L"Command",
      L"Library", L"Project", L"Media Entry", L"Slide", L"Tags", L"Animator", L"MultiAnimator", L"Processor",
      L"Sound IO", L"Parameter", L"TextCell", L"TextElement", L"TextScript", L"Comment", L"Temp", L"Track",
      L"Region", L"InspectorEntry", L"AlphaKey", L"Instrument", L"AlphaKeyboard", L"Clip", L"DragHandle",
      L"DragNeedle", L"DragRange", L"Snippet", L"ExStep", L"ExCell", L"Text Line", L"Note", L"Chord",
      L"Drums", L"Program", L"VoxLine", L"Section", L"Syllables", L"Rhymes", L"Pattern", L"Change",
      L"Connector", L"Progression", L"Scale", L"Synthesis", L"Metronome", L"Melody", L"InstrCell", L"Preset",
      L"Notation", L"Staff", L"Note Group", L"AutoNotation", L"StaffCursor", L"StaffGroup", L"Range",
      L"Audio", L"Midi", L"MIDI Event", L"Midi Track", L"MidiRecEvent", L"MidiRecorder", L"MixerEffect",
      L"MixerFile", L"MixerTrack", L"Mixer", L"BarEntry", L"Vertex", L"Path", L"Layer", L"Effect", L"Object",
      L"Drawing", L"Cell", L"Canvas", L"TableCell", L"Transition", L"IOSlot", L"Preview", L"Splash",
      L"Preferences", L"ExportMovie", L"Slide Panel", L"Staff Panel", L"Action Popup", L"Instrument",
      L"Dashboard", L"SideView", L"Switchbar", L"Demo", L"Transport", L"Movie", L"UI Control", L"UI Motion",
      L"Demo Step", L"Demo Task",
  };
  // Going through unsigned lets one comparison cover both ends: -1 becomes 4294967295, fails the
  // test and yields an empty name, as 139 does.
  const unsigned i = static_cast<unsigned>(eType);
  return i < QV_ITEMTYPE_COUNT ? std::wstring(s_wszNames[i]) : std::wstring();
}

namespace {

// Linear search over a handful of values. A list written in the call lives until the call's full
// expression ends, so the iterators stay valid throughout.
bool IsOneOf(qvItemType eType, std::initializer_list<qvItemType> family) {
  return std::find(family.begin(), family.end(), eType) != family.end();
}

// Families that other families extend.
const std::initializer_list<qvItemType> s_k3dGeometry = {
    QV_ITEMTYPE_POINT,    QV_ITEMTYPE_CURVE,  QV_ITEMTYPE_SURFACE, QV_ITEMTYPE_POLYMESH, QV_ITEMTYPE_CTLREFGROUP,
    QV_ITEMTYPE_GEOMETRY, QV_ITEMTYPE_MATERIAL, QV_ITEMTYPE_CAMERA, QV_ITEMTYPE_LIGHT,    QV_ITEMTYPE_GRID};

}  // namespace

// Canvas belongs here but Cell does not, although the two go together in most of the later
// families.
bool QvItem::Get_bNodeParentType(qvItemType e) {
  return IsOneOf(e, {QV_ITEMTYPE_GEOMETRY, QV_ITEMTYPE_TRACK, QV_ITEMTYPE_EXSTEP, QV_ITEMTYPE_SECTION,
                     QV_ITEMTYPE_CHANGE, QV_ITEMTYPE_NOTATION, QV_ITEMTYPE_NOTE_GROUP, QV_ITEMTYPE_STAFFGROUP,
                     QV_ITEMTYPE_CANVAS});
}

// Takes in every member of the vox line, change and notation families below, but by listing them
// again. A kind added to one of those must be added here too if that is to stay true. Connector
// and Progression are outside.
bool QvItem::Get_bMusicType(qvItemType e) {
  return IsOneOf(e, {QV_ITEMTYPE_LIBRARY,     QV_ITEMTYPE_PROJECT,     QV_ITEMTYPE_MEDIA_ENTRY, QV_ITEMTYPE_SLIDE,
                     QV_ITEMTYPE_SOUND_IO,    QV_ITEMTYPE_TEXT_LINE,   QV_ITEMTYPE_NOTE,        QV_ITEMTYPE_CHORD,
                     QV_ITEMTYPE_DRUMS,       QV_ITEMTYPE_PROGRAM,     QV_ITEMTYPE_VOXLINE,     QV_ITEMTYPE_SECTION,
                     QV_ITEMTYPE_SYLLABLES,   QV_ITEMTYPE_RHYMES,      QV_ITEMTYPE_PATTERN,     QV_ITEMTYPE_CHANGE,
                     QV_ITEMTYPE_MELODY,      QV_ITEMTYPE_NOTATION,    QV_ITEMTYPE_STAFF,       QV_ITEMTYPE_NOTE_GROUP,
                     QV_ITEMTYPE_AUTONOTATION, QV_ITEMTYPE_STAFFCURSOR, QV_ITEMTYPE_STAFFGROUP, QV_ITEMTYPE_AUDIO,
                     QV_ITEMTYPE_MIDI,        QV_ITEMTYPE_MIDI_EVENT});
}

// The editable kinds below plus Project.
bool QvItem::Get_bLibraryRootType(qvItemType e) {
  return IsOneOf(e, {QV_ITEMTYPE_GEOMETRY, QV_ITEMTYPE_IMAGE, QV_ITEMTYPE_MOVIE, QV_ITEMTYPE_PROJECT, QV_ITEMTYPE_SLIDE,
                     QV_ITEMTYPE_NOTATION, QV_ITEMTYPE_AUDIO, QV_ITEMTYPE_MIDI});
}

// Differs from the library roots by Project alone, which can be a root but is not editable.
bool QvItem::Get_bEditableItemType(qvItemType e) {
  return IsOneOf(e, {QV_ITEMTYPE_GEOMETRY, QV_ITEMTYPE_IMAGE, QV_ITEMTYPE_MOVIE, QV_ITEMTYPE_SLIDE,
                     QV_ITEMTYPE_NOTATION, QV_ITEMTYPE_AUDIO, QV_ITEMTYPE_MIDI});
}

// Note is also a notation item, so a true answer here does not rule out that family.
bool QvItem::Get_bVoxLineItemType(qvItemType e) {
  return IsOneOf(e, {QV_ITEMTYPE_TEXT_LINE, QV_ITEMTYPE_NOTE, QV_ITEMTYPE_VOXLINE, QV_ITEMTYPE_SYLLABLES,
                     QV_ITEMTYPE_RHYMES});
}

// Change itself together with the three kinds that Get_bChangeChildItemType accepts; keep the two
// lists in step.
bool QvItem::Get_bChangeItemType(qvItemType e) {
  return IsOneOf(e, {QV_ITEMTYPE_CHORD, QV_ITEMTYPE_DRUMS, QV_ITEMTYPE_CHANGE, QV_ITEMTYPE_MELODY});
}

// A family of one. Connectors are deletable but not duplicable, and they are not music types.
bool QvItem::Get_bConnectionItemType(qvItemType e) { return e == QV_ITEMTYPE_CONNECTOR; }

bool QvItem::Get_bProgressionItemType(qvItemType e) { return e == QV_ITEMTYPE_PROGRESSION; }

// The drawing object (114) is not a drawing item, although its code lies among them.
bool QvItem::Get_bDrawingItemType(qvItemType e) {
  // The codes run from 110 to 115 with a gap at 114, so a range test cannot replace the list. Cell
  // (116) and Canvas (117) follow directly but are outside too.
  return IsOneOf(e, {QV_ITEMTYPE_VERTEX, QV_ITEMTYPE_PATH, QV_ITEMTYPE_LAYER, QV_ITEMTYPE_EFFECT, QV_ITEMTYPE_DRAWING});
}

// The shared list also feeds Get_bGeomChildType, so a kind added to it changes both answers.
bool QvItem::Get_b3dGeometryItemType(qvItemType e) { return IsOneOf(e, s_k3dGeometry); }

// Keyframe can be a child of geometry without counting as 3D geometry, so it is tested apart from
// the shared list.
bool QvItem::Get_bGeomChildType(qvItemType e) { return IsOneOf(e, s_k3dGeometry) || e == QV_ITEMTYPE_KEYFRAME; }

// Chord, Drums and Melody, the children of a Change, are absent here although they can be
// duplicated, and so is Slide.
bool QvItem::Get_bDeletableItemType_DIRECT(qvItemType e) {
  return IsOneOf(e, {QV_ITEMTYPE_POINT,    QV_ITEMTYPE_CURVE,      QV_ITEMTYPE_SURFACE,     QV_ITEMTYPE_POLYMESH,
                     QV_ITEMTYPE_CTLREFGROUP, QV_ITEMTYPE_GEOMETRY, QV_ITEMTYPE_POLE,       QV_ITEMTYPE_CHANNEL,
                     QV_ITEMTYPE_KEYFRAME, QV_ITEMTYPE_MATERIAL,   QV_ITEMTYPE_CAMERA,      QV_ITEMTYPE_LIGHT,
                     QV_ITEMTYPE_PROJECT,  QV_ITEMTYPE_MEDIA_ENTRY, QV_ITEMTYPE_TRACK,      QV_ITEMTYPE_SNIPPET,
                     QV_ITEMTYPE_EXSTEP,   QV_ITEMTYPE_EXCELL,     QV_ITEMTYPE_NOTE,        QV_ITEMTYPE_VOXLINE,
                     QV_ITEMTYPE_SECTION,  QV_ITEMTYPE_CHANGE,     QV_ITEMTYPE_CONNECTOR,   QV_ITEMTYPE_NOTATION,
                     QV_ITEMTYPE_STAFF,    QV_ITEMTYPE_NOTE_GROUP, QV_ITEMTYPE_STAFFGROUP,  QV_ITEMTYPE_CELL});
}

// Not the same set as the deletable kinds: Track, Snippet, ExStep, ExCell, Connector and
// StaffGroup can be deleted but not duplicated.
bool QvItem::Get_bDuplicableItemType(qvItemType e) {
  return IsOneOf(e, {QV_ITEMTYPE_POINT,    QV_ITEMTYPE_CURVE,      QV_ITEMTYPE_SURFACE,  QV_ITEMTYPE_POLYMESH,
                     QV_ITEMTYPE_CTLREFGROUP, QV_ITEMTYPE_GEOMETRY, QV_ITEMTYPE_POLE,    QV_ITEMTYPE_CHANNEL,
                     QV_ITEMTYPE_KEYFRAME, QV_ITEMTYPE_MATERIAL,   QV_ITEMTYPE_CAMERA,   QV_ITEMTYPE_LIGHT,
                     QV_ITEMTYPE_PROJECT,  QV_ITEMTYPE_MEDIA_ENTRY, QV_ITEMTYPE_SLIDE,   QV_ITEMTYPE_NOTE,
                     QV_ITEMTYPE_CHORD,    QV_ITEMTYPE_DRUMS,      QV_ITEMTYPE_VOXLINE,  QV_ITEMTYPE_SECTION,
                     QV_ITEMTYPE_CHANGE,   QV_ITEMTYPE_MELODY,     QV_ITEMTYPE_NOTATION, QV_ITEMTYPE_STAFF,
                     QV_ITEMTYPE_NOTE_GROUP, QV_ITEMTYPE_CELL});
}

bool QvItem::Get_bMergeableItemType(qvItemType e) {
  return IsOneOf(e, {QV_ITEMTYPE_PROJECT, QV_ITEMTYPE_MEDIA_ENTRY, QV_ITEMTYPE_VOXLINE, QV_ITEMTYPE_SECTION});
}

// The mergeable kinds without VoxLine.
bool QvItem::Get_bExplodableItemType(qvItemType e) {
  return IsOneOf(e, {QV_ITEMTYPE_PROJECT, QV_ITEMTYPE_MEDIA_ENTRY, QV_ITEMTYPE_SECTION});
}

// Leaves out Change, which is the parent; callers wanting both ask Get_bChangeItemType.
bool QvItem::Get_bChangeChildItemType(qvItemType e) {
  return IsOneOf(e, {QV_ITEMTYPE_CHORD, QV_ITEMTYPE_DRUMS, QV_ITEMTYPE_MELODY});
}

// Contains the whole change family. The kinds whose display names are TextCell and TextElement are
// not in it.
bool QvItem::Get_bTextElementType(qvItemType e) {
  return IsOneOf(e, {QV_ITEMTYPE_SLIDE, QV_ITEMTYPE_TEXT_LINE, QV_ITEMTYPE_CHORD, QV_ITEMTYPE_DRUMS,
                     QV_ITEMTYPE_SECTION, QV_ITEMTYPE_CHANGE, QV_ITEMTYPE_MELODY});
}

// Cell and Canvas only; the Movie kind itself gives false.
bool QvItem::Get_bMovieItemType(qvItemType e) { return IsOneOf(e, {QV_ITEMTYPE_CELL, QV_ITEMTYPE_CANVAS}); }

bool QvItem::Get_bNotationItemType(qvItemType e) {
  return IsOneOf(e, {QV_ITEMTYPE_NOTE, QV_ITEMTYPE_NOTATION, QV_ITEMTYPE_STAFF, QV_ITEMTYPE_NOTE_GROUP,
                     QV_ITEMTYPE_AUTONOTATION, QV_ITEMTYPE_STAFFCURSOR, QV_ITEMTYPE_STAFFGROUP});
}

bool QvItem::Get_b2DColoredItemType(qvItemType e) {
  return IsOneOf(e, {QV_ITEMTYPE_PATH, QV_ITEMTYPE_CELL, QV_ITEMTYPE_CANVAS});
}

bool QvItem::Get_b3DColoredItemType(qvItemType e) {
  return IsOneOf(e, {QV_ITEMTYPE_GEOMETRY, QV_ITEMTYPE_MATERIAL, QV_ITEMTYPE_LIGHT});
}

bool QvItem::Get_bTrackItemType(qvItemType e) { return IsOneOf(e, {QV_ITEMTYPE_TRACK, QV_ITEMTYPE_REGION}); }

// Covers the 3D geometry kinds except Ctlrefgroup and Grid, and adds some that are not in that
// family, such as Transform and Canvas.
bool QvItem::Get_bAnimatableItemType(qvItemType e) {
  return IsOneOf(e, {QV_ITEMTYPE_IOVERTEX, QV_ITEMTYPE_POINT,    QV_ITEMTYPE_CURVE,     QV_ITEMTYPE_SURFACE,
                     QV_ITEMTYPE_CSCURVE,  QV_ITEMTYPE_POLYMESH, QV_ITEMTYPE_GEOMETRY,  QV_ITEMTYPE_TEXSHAPE,
                     QV_ITEMTYPE_MATERIAL, QV_ITEMTYPE_CAMERA,   QV_ITEMTYPE_LIGHT,     QV_ITEMTYPE_TRANSFORM,
                     QV_ITEMTYPE_CELL,     QV_ITEMTYPE_CANVAS});
}

bool QvItem::Get_bUserTexturableItemType(qvItemType e) {
  return IsOneOf(e, {QV_ITEMTYPE_GEOMETRY, QV_ITEMTYPE_CELL, QV_ITEMTYPE_CANVAS});
}

// Has the same members as the texturable family but is a separate list, so changing one leaves the
// other alone.
bool QvItem::Get_bLayerStylableItemType(qvItemType e) {
  return IsOneOf(e, {QV_ITEMTYPE_GEOMETRY, QV_ITEMTYPE_CELL, QV_ITEMTYPE_CANVAS});
}

bool QvItem::Get_bShadedType(qvItemType e) {
  return IsOneOf(e, {QV_ITEMTYPE_SURFACE, QV_ITEMTYPE_POLYMESH, QV_ITEMTYPE_GEOMETRY});
}

// Shares no kind with the shaded family, yet is not its opposite: Material is in neither, so "not
// shaded" must not be read as "flat".
bool QvItem::Get_bFlatType(qvItemType e) {
  return IsOneOf(e, {QV_ITEMTYPE_IOVERTEX, QV_ITEMTYPE_POINT, QV_ITEMTYPE_CURVE, QV_ITEMTYPE_CAMERA,
                     QV_ITEMTYPE_LIGHT});
}

// Refuses every pair of kinds; the arguments play no part.
bool QvItem::Get_bAcceptsDragDrop(qvItemType, qvItemType) { return false; }

// ---- Id texts -----------------------------------------------------------------------------------

std::wstring QvId::GetIdString_ForKey() const {
  // The index is padded to at least two digits and never cut: a Point with index 5 gives
  // "type=Point, index=05", and index 123 is written in full. A kind outside the table leaves the
  // name empty.
  return L"type=" + QvItem::Get_wszItemType(m_eType) + (boost::wformat(L", index=%02i") % m_ziIndex).str();
}

std::wstring QvId::GetIdString() const {
  // Extends the key text rather than formatting anew, so the full text always begins with the key
  // form. A Point 5 under Geometry 2 ends in ", parent_type=Geometry, parent_index=02".
  return GetIdString_ForKey() + L", parent_type=" + QvItem::Get_wszItemType(m_eParentType) +
         (boost::wformat(L", parent_index=%02i") % m_ziParentIndex).str();
}
