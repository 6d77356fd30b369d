// Animation in the native XML files: channels with their poles, and keyframes. References to
// other items are id paths inside the geometry being written; they are kept as text on reading
// and resolved once the whole project is read.
//
// ---- Item references ----
// ---- Channel ----
// ---- Pole ----
// ---- Keyframe ----
// ---- Dispatch ----

#include "generic/base/GGENERIC_ENUMS_MOVIE.h"
#include "generic/files/GGENERIC_UIFILEIO.h"
#include "generic/files/GGENERIC_UIFILEIO_XML_BLOCKS.h"
#include "geometry/GGEO_CHANNEL.h"
#include "geometry/GGEO_ENUMS.h"
#include "geometry/GGEO_GEOMETRY.h"
#include "geometry/GGEO_KEYFRAME.h"
#include "geometry/GGEO_POLE.h"
#include "generic/slide/GGENERIC_SLIDE.h"

namespace xv = QvXmlValue;
using QvXmlBlock::qvXmlAttribute;
using QvXmlBlock::qvXmlAttributes;
using QvXmlBlock::ReadEach;
using QvXmlBlock::Read_EnumNumber;
using QvXmlBlock::Read_Single;
using QvXmlBlock::Store;
using QvXmlBlock::Write_Child;

namespace {

constexpr int kKeyframeKinds = QV_KEYFRAME_MUSIC + 1;
constexpr int kGeoLerps = QV_GEOLERP_CUBIC + 1;

// ---- Item references ----

// The slide a page cell or canvas lies on, up its parents.
boost::shared_ptr<QvSlide> Get_spOwningSlide(boost::shared_ptr<QvItem> spItem) {
  for (int nLevels = 0; spItem && nLevels < 8; ++nLevels, spItem = spItem->Get_spParentItem())
    if (const boost::shared_ptr<QvSlide> spSlide = boost::dynamic_pointer_cast<QvSlide>(spItem)) return spSlide;
  return {};
}

// The item's id path inside the geometry being written (empty when it is not found there); no
// attribute without a referenced item. The geometry is the one being written, not the library's
// target: a channel of any other geometry keeps its reference. A page cell is found on its own
// slide: through the target slide, a scene written while another slide was current (a save after
// an undo or a redo elsewhere) lost its cell keys' references; and so in a slide's own file too,
// where the geometry written last (none in a first save) decided whether the cells' channels
// named their cell, and a slide saved again after an undo came out otherwise.
void Write_ItemRef(const boost::shared_ptr<QvItem>& spReferenced, QvXmlOut* pElement) {
  if (!spReferenced) return;
  std::wstring wszPath;
  const qvItemType eType = spReferenced->Get_eItemType();
  const boost::shared_ptr<QvGeometry>& spGeometry = QvUIFileIO::s_spParentGeometry;
  const boost::shared_ptr<QvSlide> spSlide =
      eType == QV_ITEMTYPE_CELL || eType == QV_ITEMTYPE_CANVAS ? Get_spOwningSlide(spReferenced) : nullptr;
  boost::shared_ptr<QvItem> spFound;
  if (spSlide)
    spFound = spSlide->Get_spIdOwner(spReferenced->m_id, &wszPath);
  else if (spGeometry)
    spFound = spGeometry->Get_spIdOwner(spReferenced->m_id, &wszPath);
  // A page cell's key lies in its slide's scene, while the cell's channels and their poles are
  // written in the slide's own file: a pole there names its key by its place in that scene (the
  // one the open looks it up in), or the key read back held none of the poles it held when saved.
  if (!spFound && eType == QV_ITEMTYPE_KEYFRAME)
    if (const boost::shared_ptr<QvGeometry> spScene = boost::dynamic_pointer_cast<QvGeometry>(spReferenced->Get_spParentItem()))
      if (spScene->Get_bTopGeometry()) {
        wszPath.clear();
        spFound = spScene->Get_spIdOwner(spReferenced->m_id, &wszPath);
      }
  if (!spFound && !spSlide && !spGeometry) return;
  if (!spFound) wszPath.clear();
  xv::Write_Text(pElement, "itemref", wszPath);
}

// A floating value held in double precision after rounding to single precision, set if changed.
void Read_Rounded(QvItem& item, double& fField, const qvXmlAttribute& a) {
  float f = 0.0f;
  if (Read_Single(a, &f)) Store(item, fField, static_cast<double>(f));
}

}  // namespace

// ---- Channel ----

void QvXmlBlock::Write_CHANNEL(QvUIFileIO& io, QvGeoChannel& channel, QvXmlOut* pElement, int iDepth) {
  xv::Write_Text(pElement, "name", channel.Get_wszName());
  xv::Write_Integer(pElement, "channel", channel.Get_eGeoChannel());
  xv::Write_Integer(pElement, "geolerp", channel.Get_eGeoLerp());
  Write_ItemRef(channel.Get_spSrcItem(), pElement);
  for (unsigned zi = 0; zi < channel.Get_nGeoPoles(); ++zi)
    Write_Child(io, boost::shared_ptr<QvItem>(channel.Get_spGeoPole(static_cast<int>(zi))), "pole", pElement, iDepth);
}

namespace {

void Read_CHANNEL(QvGeoChannel& channel, const qvXmlAttribute& a) {
  if (a.Is("name")) {
    channel.Set_wszName(a.wszValue().c_str());
  } else if (a.Is("channel")) {
    qvGeoChannel e = channel.Get_eGeoChannel();
    if (Read_EnumNumber(a, static_cast<int>(QV_NUM_GEO_CHANNELS), &e) && e != channel.Get_eGeoChannel())
      channel.Set_eGeoChannel(e);
  } else if (a.Is("geolerp")) {
    qvGeoLerp e = channel.Get_eGeoLerp();
    if (Read_EnumNumber(a, kGeoLerps, &e) && e != channel.Get_eGeoLerp()) channel.Set_eGeoLerp(e);
  } else if (a.Contains("itemref")) {
    channel.m_wszItemRef_IO = a.wszValue();
  }
}

}  // namespace

// ---- Pole ----

namespace {

// A pole that another scene's key holds, met in the scene being written: the model kept for every
// slide showing it plays the poles of the pose key of the slide whose scene generated it at the
// open. Named here by its place, the key would be this scene's own, given at the next open poles
// it never held.
bool Get_bKeyOfAnotherScene(const boost::shared_ptr<QvGeoKeyframe>& spKey) {
  QvGeometry* pWritten = QvXmlBlock::Get_pWrittenScene();
  const boost::shared_ptr<QvItem> spScene = spKey && pWritten ? spKey->Get_spParentItem() : nullptr;
  return spScene && spScene->Get_bTopGeometry() && spScene.get() != pWritten;
}

}  // namespace

namespace {

// The read gives these fields back in single precision: written as the read will hold them, a
// value computed in double (a camera's pose laid out by the set-up) reads back as the text says,
// and a step's undo after a reopen writes the file it found.
void Write_Single(QvXmlOut* pElement, const char* szName, double fValue) {
  xv::Write_Float(pElement, szName, static_cast<double>(static_cast<float>(fValue)));
}

}  // namespace

void QvXmlBlock::Write_POLE(QvGeoPole& pole, QvXmlOut* pElement) {
  Write_Single(pElement, "value", pole.m_fValue);
  xv::Write_Integer(pElement, "zibar", static_cast<int>(pole.m_ziBar));
  xv::Write_Float(pElement, "ffraction", pole.m_fFraction);
  Write_Single(pElement, "time_t", pole.m_fKey);
  Write_Single(pElement, "angle_l", pole.m_fAngleL);
  Write_Single(pElement, "angle_r", pole.m_fAngleR);
  Write_Single(pElement, "length_l", pole.m_fLengthL);
  Write_Single(pElement, "length_r", pole.m_fLengthR);
  const boost::shared_ptr<QvGeoKeyframe> spKey = pole.Get_spGeoKeyframe();
  if (!Get_bKeyOfAnotherScene(spKey)) Write_ItemRef(spKey, pElement);
  xv::Write_fBeats(pole, pElement);
}

namespace {

void Read_POLE(QvGeoPole& pole, const qvXmlAttribute& a) {
  int i = 0;
  double f = 0.0;
  float fSingle = 0.0f;
  if (a.Is("value")) {
    Read_Rounded(pole, pole.m_fValue, a);
  } else if (a.Is("zibar")) {
    if (xv::Read_Integer(a.szValue, &i) && i >= 0) Store(pole, pole.m_ziBar, static_cast<unsigned>(i));
  } else if (a.Is("ffraction")) {
    // The bar fraction keeps its double precision.
    if (xv::Read_Float(a.szValue, &f)) Store(pole, pole.m_fFraction, f);
  } else if (a.Is("time_t")) {
    if (Read_Single(a, &fSingle)) pole.Set_fKey(static_cast<double>(fSingle));
  } else if (a.Is("angle_l")) {
    Read_Rounded(pole, pole.m_fAngleL, a);
  } else if (a.Is("angle_r")) {
    Read_Rounded(pole, pole.m_fAngleR, a);
  } else if (a.Is("length_l")) {
    Read_Rounded(pole, pole.m_fLengthL, a);
  } else if (a.Is("length_r")) {
    Read_Rounded(pole, pole.m_fLengthR, a);
  } else if (a.Is("itemref")) {
    pole.m_wszKeyframeRef_IO = a.wszValue();
  } else {
    xv::Read_fBeats(a.szName, a.szValue, pole);
  }
}

}  // namespace

// ---- Keyframe ----

void QvXmlBlock::Write_KEYFRAME(QvGeoKeyframe& keyframe, QvXmlOut* pElement) {
  xv::Write_Integer(pElement, "type", keyframe.Get_eKeyframeType());
  Write_Single(pElement, "time_t", keyframe.Get_fTime());
  Write_ItemRef(keyframe.Get_spItemToDrive(), pElement);
  xv::Write_Integer(pElement, "resolution", keyframe.m_eMovieResolution);
  Write_Single(pElement, "gridsize", keyframe.m_fGridSize);
  xv::Write_Integer(pElement, "npoles", static_cast<int>(keyframe.Get_nGeoPoles()));
  xv::Write_fBeats(keyframe, pElement);
}

namespace {

void Read_KEYFRAME(QvGeoKeyframe& keyframe, const qvXmlAttribute& a) {
  float f = 0.0f;
  if (a.Is("type")) {
    qvKeyframe e = keyframe.m_eKeyframeType;
    if (Read_EnumNumber(a, kKeyframeKinds, &e)) Store(keyframe, keyframe.m_eKeyframeType, e);
  } else if (a.Is("time_t")) {
    if (Read_Single(a, &f)) keyframe.Set_fTime(static_cast<double>(f));
  } else if (a.Contains("itemref")) {
    keyframe.m_wszItemRef_IO = a.wszValue();
  } else if (a.Is("resolution")) {
    int e = keyframe.m_eMovieResolution;
    if (Read_EnumNumber(a, QV_MOVIERESOLUTION_COUNT, &e)) Store(keyframe, keyframe.m_eMovieResolution, e);
  } else if (a.Is("gridsize")) {
    Read_Rounded(keyframe, keyframe.m_fGridSize, a);
  } else {
    // "npoles" too: the poles a keyframe holds are found again, not counted from the file.
    xv::Read_fBeats(a.szName, a.szValue, keyframe);
  }
}

}  // namespace

// ---- Dispatch ----

namespace QvXmlBlock {

bool Read_Anim(const qvXmlAttributes& vAttributes, const boost::shared_ptr<QvItem>& spItem) {
  switch (spItem->Get_eItemType()) {
    case QV_ITEMTYPE_CHANNEL:
      return ReadEach<QvGeoChannel>(vAttributes, spItem, Read_CHANNEL);
    case QV_ITEMTYPE_POLE:
      return ReadEach<QvGeoPole>(vAttributes, spItem, Read_POLE);
    case QV_ITEMTYPE_KEYFRAME:
      return ReadEach<QvGeoKeyframe>(vAttributes, spItem, Read_KEYFRAME);
    default:
      return false;
  }
}

}  // namespace QvXmlBlock
