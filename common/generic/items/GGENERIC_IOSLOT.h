// QvIOSlot: an input or output slot that an item carries. An Output slot of one item linked to an
// Input slot of another routes one musical value (a tonic, mode, interval, note, chord, scale)
// from the source's slide cell to the target's. Nothing in the program creates slots yet.
// Implemented in GGENERIC_IOSLOT.cpp. Main thread only.
#pragma once

#include <array>
#include <string>

#include "basics/QvColorRgba.h"
#include "geometry/GGEO_BBOX.h"
#include "geometry/GSITEM.h"
#include "music/GMUSIC_UTILS_NOTES.h"
#include "music/GMUSIC_UTILS_PATTERNS.h"
#include "music/GMUSIC_UTILS_SCALES.h"
#include "music/GMUSIC_UTILS_SONG.h"
#include "music/GMUSIC_UTILS_TABLES.h"

class QvIOSlot : public QvItem {
public:
  // An Input Tonic slot without link or parent.
  QvIOSlot();
  // Side, kind and link of the source; no parent.
  QvIOSlot(const QvIOSlot& source);
  // Side, kind and link; the parent stays.
  QvIOSlot& operator=(const QvIOSlot& source);

  // Input, Tonic, no link; the parent stays.
  void Reset();

  boost::shared_ptr<QvItem> Get_spNewCopy() override;
  bool Assign(boost::shared_ptr<QvItem> spItem) override;
  void Transform(QvMatrix4f*) override {}
  void Transform(QvVector4f*, qvTransform) override {}
  // The side's long name and the kind's ("Output Chord"); a name cannot be set.
  std::wstring Get_wszName() override;
  void Set_wszName(const wchar_t*) override {}
  bool OnHitBBox(float, float, qvMouseAction) override { return false; }
  // The first box's edges in black.
  void Draw_Screen_HitBBox() override;
  QvBBox* Get_pbbox(qvItemBBox eKind) override {
    const int zi = static_cast<int>(eKind);
    return zi >= 0 && zi < static_cast<int>(m_abbox.size()) ? &m_abbox[zi] : nullptr;
  }
  // Held weakly, as the other small items hold theirs: a parent holding its slot, or two slots
  // linked to each other, would otherwise keep each other alive for ever.
  boost::shared_ptr<QvItem> Get_spParentItem() override { return m_wpParentItem.lock(); }
  void Set_spParentItem(boost::shared_ptr<QvItem> spParent) override { m_wpParentItem = spParent; }

  qvIOSide m_eSide = QV_IOSIDE_INPUT;
  qvIOSlot m_eSlot = QV_IOSLOT_TONIC;
  boost::shared_ptr<QvIOSlot> Get_spLinkedSlot() const { return m_wpLinkedSlot.lock(); }
  void Set_spLinkedSlot(const boost::shared_ptr<QvIOSlot>& spSlot) { m_wpLinkedSlot = spSlot; }

  // The item and kind at the Output end (the source) or the Input end (the target) of the link;
  // false, the outputs untouched, without a linked slot or without a parent at that end.
  bool Get_spItemSrc(boost::shared_ptr<QvItem>* pspItem, qvIOSlot* peSlot);
  bool Get_spItemTarget(boost::shared_ptr<QvItem>* pspItem, qvIOSlot* peSlot);
  // Copies the source kind's value from the source's cell to the target's when both ends stand
  // for the same kind, marking nothing modified. Always false.
  bool Apply();

  // A slide cell's reference-table values; 0 from any other item, which a setter leaves alone. A
  // setter marks the cell modified when the value changes.
  static qvNote GetItem_eNote(const boost::shared_ptr<QvItem>& spItem);
  static void SetItem_eNote(qvNote eNote, const boost::shared_ptr<QvItem>& spItem);
  static qvChord GetItem_eChord(const boost::shared_ptr<QvItem>& spItem);
  static void SetItem_eChord(qvChord eChord, const boost::shared_ptr<QvItem>& spItem);
  static qvScale GetItem_eScale(const boost::shared_ptr<QvItem>& spItem);
  static void SetItem_eScale(qvScale eScale, const boost::shared_ptr<QvItem>& spItem);
  static qvInterval GetItem_eInterval(const boost::shared_ptr<QvItem>& spItem);
  static void SetItem_eInterval(qvInterval eInterval, const boost::shared_ptr<QvItem>& spItem);
  static qvChordProgression GetItem_eChordProgression(const boost::shared_ptr<QvItem>& spItem);
  static void SetItem_eChordProgression(qvChordProgression eProgression, const boost::shared_ptr<QvItem>& spItem);
  static qvTableMode GetItem_eTableMode(const boost::shared_ptr<QvItem>& spItem);
  static void SetItem_eTableMode(qvTableMode eMode, const boost::shared_ptr<QvItem>& spItem);
  static qvTableTonic GetItem_eTableTonic(const boost::shared_ptr<QvItem>& spItem);
  static void SetItem_eTableTonic(qvTableTonic eTonic, const boost::shared_ptr<QvItem>& spItem);
  // No item keeps a colour or a text for a slot: opaque black and an empty text, set to nothing.
  static QvColorRgba GetItem_kColor(const boost::shared_ptr<QvItem>&) { return QvColorRgba(0.0, 0.0, 0.0, 1.0); }
  static void SetItem_kColor(const QvColorRgba&, const boost::shared_ptr<QvItem>&) {}
  static std::wstring GetItem_wszText(const boost::shared_ptr<QvItem>&) { return std::wstring(); }
  static void SetItem_wszText(const std::wstring&, const boost::shared_ptr<QvItem>&) {}

private:
  boost::weak_ptr<QvIOSlot> m_wpLinkedSlot;
  std::array<QvBBox, QV_ITEMBBOX_COUNT> m_abbox;
  boost::weak_ptr<QvItem> m_wpParentItem;
};
