// What the vocabulary blocks of the native XML files share, inside the file service only: an
// attribute as the blocks see it, the small storing and reading helpers, the child writer, and the
// entry points of the block files (song, track items, small items, animation, notation, scene,
// geometry, shapes, page).
#pragma once

#include <boost/shared_ptr.hpp>

#include <string>
#include <vector>

#include "generic/files/GGENERIC_UIFILEIO_XML.h"
#include "geometry/GSITEM.h"

class QvSlide;
class QvVector4f;
class QvUIFileIO;
class TiXmlElement;
namespace pugi {
class xml_node;
}  // namespace pugi

namespace QvXmlBlock {

// One attribute: the name in lower case, the value as it stands (UTF-8) and as wide text. Most
// values are numbers read from the UTF-8 bytes: the wide text is decoded only for a reader that
// asks for it, once.
struct qvXmlAttribute {
  std::string szName;
  std::string szValue;
  const std::wstring& wszValue() const;
  bool Is(const char* szKnown) const { return szName == szKnown; }
  bool Contains(const char* szKnown) const { return szName.find(szKnown) != std::string::npos; }

private:
  mutable std::wstring m_wszValue;
  mutable bool m_bDecoded = false;
};
using qvXmlAttributes = std::vector<qvXmlAttribute>;

// The element's attributes in document order.
qvXmlAttributes Get_vAttributes(pugi::xml_node element);

// Hands each attribute to the reader of the item's class; an item of the type but not of the
// class has nothing to set. Always true: the type was this block's.
template <class T, class F>
bool ReadEach(const qvXmlAttributes& vAttributes, const boost::shared_ptr<QvItem>& spItem, F read) {
  const boost::shared_ptr<T> sp = boost::dynamic_pointer_cast<T>(spItem);
  if (!sp) return true;
  for (const qvXmlAttribute& a : vAttributes) read(*sp, a);
  return true;
}

// Stores a value that differs and marks the item modified; an equal one changes nothing.
template <class T>
void Store(QvItem& item, T& field, const T& value, bool bMark = true) {
  if (field == value) return;
  field = value;
  if (bMark) item.Set_bModified(true);
}

// An enum number inside 0 .. nCount - 1: a number outside its enum is no value of it.
template <class E>
bool Read_EnumNumber(const qvXmlAttribute& a, int nCount, E* peValue) {
  int i = 0;
  if (!QvXmlValue::Read_Integer(a.szValue, &i) || i < 0 || i >= nCount) return false;
  *peValue = static_cast<E>(i);
  return true;
}

// A list of finite floating values; false, nothing read, when one is not.
bool Read_FloatList(const qvXmlAttribute& a, std::vector<float>* pvfValues);

// A floating value rounded to single precision, as the page and animation items keep theirs.
bool Read_Single(const qvXmlAttribute& a, float* pfValue);
// The same held as a double, as the scene items keep their file values.
bool Read_SingleAsDouble(const qvXmlAttribute& a, double* pfValue);
// A vector text read into (0, 0, 0, 1); false, the output untouched, when it is none.
bool Read_Vector(const qvXmlAttribute& a, QvVector4f* pvValue);
void Write_Vector(TiXmlElement* pElement, const char* szName, const QvVector4f& vValue);

// Appends a child element of the name and writes the child into it, one level deeper.
void Write_Child(QvUIFileIO& io, const boost::shared_ptr<QvItem>& spChild, const std::string& szName,
                 TiXmlElement* pParent, int iDepth);
// The same, named by the item's type and the section track (the song's per-track names).
void Write_TrackChild(QvUIFileIO& io, const boost::shared_ptr<QvItem>& spChild, qvSectionTrack eTrack,
                      TiXmlElement* pParent, int iDepth);
// "nchannels" and the item's animation channels.
void Write_Channels(QvUIFileIO& io, const boost::shared_ptr<QvItem>& spItem, TiXmlElement* pElement, int iDepth);

// ---- Entry points of the block files: false when the item's type is none of the file's -------
// Sections, changes, chords, progressions, presets and programs.
bool Write_Song(QvUIFileIO& io, const boost::shared_ptr<QvItem>& spItem, TiXmlElement* pElement, int iDepth);
bool Read_Song(const qvXmlAttributes& vAttributes, const boost::shared_ptr<QvItem>& spItem);
// Vox lines, lyric lines, notes, melodies, drums and patterns.
bool Write_TrackItems(QvUIFileIO& io, const boost::shared_ptr<QvItem>& spItem, TiXmlElement* pElement, int iDepth);
bool Read_TrackItems(pugi::xml_node element, const qvXmlAttributes& vAttributes,
                     const boost::shared_ptr<QvItem>& spItem);
// Exercise steps and cells, tags, connectors, clips, tracks, regions, audio and text items.
bool Write_SmallItems(QvUIFileIO& io, const boost::shared_ptr<QvItem>& spItem, TiXmlElement* pElement, int iDepth);
bool Read_SmallItems(const qvXmlAttributes& vAttributes, const boost::shared_ptr<QvItem>& spItem);
// Animation channels, poles and keyframes.
bool Write_Anim(QvUIFileIO& io, const boost::shared_ptr<QvItem>& spItem, TiXmlElement* pElement, int iDepth);
bool Read_Anim(const qvXmlAttributes& vAttributes, const boost::shared_ptr<QvItem>& spItem);
// The notation, its staves, staff groups, note groups and staff cursors.
bool Write_Notation(QvUIFileIO& io, const boost::shared_ptr<QvItem>& spItem, TiXmlElement* pElement, int iDepth);
bool Read_Notation(const qvXmlAttributes& vAttributes, const boost::shared_ptr<QvItem>& spItem);
// Cameras, orthographic views, instrument focus presets, grids, lights and transforms.
bool Write_Scene(QvUIFileIO& io, const boost::shared_ptr<QvItem>& spItem, TiXmlElement* pElement, int iDepth);
bool Read_Scene(const qvXmlAttributes& vAttributes, const boost::shared_ptr<QvItem>& spItem);
// Geometries, materials and texture shapes.
bool Write_Geometry(QvUIFileIO& io, const boost::shared_ptr<QvItem>& spItem, TiXmlElement* pElement, int iDepth);
bool Read_Geometry(const qvXmlAttributes& vAttributes, const boost::shared_ptr<QvItem>& spItem);
// Points, I/O vertices, curves, surfaces and meshes.
bool Write_Shapes(QvUIFileIO& io, const boost::shared_ptr<QvItem>& spItem, TiXmlElement* pElement, int iDepth);
bool Read_Shapes(const qvXmlAttributes& vAttributes, const boost::shared_ptr<QvItem>& spItem);
// The slide element, root of a slide file.
void Write_SLIDE(QvUIFileIO& io, const boost::shared_ptr<QvSlide>& spSlide, TiXmlElement* pElement, int iDepth);
bool Read_SLIDE(QvSlide& slide, const qvXmlAttribute& a);
// The slide canvas and its cells.
bool Write_Page(QvUIFileIO& io, const boost::shared_ptr<QvItem>& spItem, TiXmlElement* pElement, int iDepth);
bool Read_Page(const qvXmlAttributes& vAttributes, const boost::shared_ptr<QvItem>& spItem);

}  // namespace QvXmlBlock
