// QvControllerActionPopup: the shared picker of floating box 11 ("Action Popup"), a callout of one
// list of entries (QvPopupEntry) beside the control that opened it: reference tables, 2D
// instruments, note and rest durations, note groups, templates, models, camera focus presets, and
// the target project's reference media and images. A press on an entry closes the popup and
// hands (kind, position in the list) back to the opener, or to the view control set without one;
// the popup issues no commands. Main thread only.
//
// GGENERIC_CONTROLLER_ACTIONPOPUP.cpp: the popup, its placement, drawing and presses;
// GGENERIC_CONTROLLER_ACTIONPOPUP_ENTRIES.cpp: the entries, their tables, titles and drawing.
//
// Sections:
// ---- Entries ----
// ---- Popup ----
#pragma once

#include <boost/enable_shared_from_this.hpp>
#include <boost/shared_ptr.hpp>

#include <array>
#include <string>
#include <vector>

#include "generic/base/GGENERIC_ENUMS_CELLS.h"
#include "generic/base/GGENERIC_ENUMS_PANELS.h"
#include "generic/parameters/GGENERIC_PARAMETER.h"
#include "geometry/GGEO_BBOX.h"
#include "geometry/GGEO_ENUMS.h"
#include "geometry/GGEO_ENUMS_DRAW.h"
#include "music/GMUSIC_UTILS_NOTATION.h"
#include "music/GMUSIC_UTILS_SEQ.h"
#include "music/GMUSIC_UTILS_TABLES.h"

// Which page drawing draws a cell kind (generic/base/GGENERIC_SLIDECELL_KIND.h).
enum qvPageCellDraw : int;

class QvControllerActionPopup;
class QvFloatingBoxStatics;
class QvMediaEntry;

// ---- Entries ----

// One choice of the popup: its list, its number there, the value it stands for, its icon and the
// cell it was last drawn in. Copies take every field but the cell.
class QvPopupEntry : public boost::enable_shared_from_this<QvPopupEntry> {
public:
  QvPopupEntry() { Reset(); }
  QvPopupEntry(const boost::shared_ptr<QvControllerActionPopup>& spPopup, qvActionPopup eKind, unsigned ziIndex,
               int iValue, int eIconElement, unsigned ziIconFrame);
  QvPopupEntry(const boost::shared_ptr<QvControllerActionPopup>& spPopup, qvActionPopup eKind, unsigned ziIndex,
               const boost::shared_ptr<QvMediaEntry>& spMediaEntry, int eIconElement, unsigned ziIconFrame);
  QvPopupEntry(const QvPopupEntry& source);
  QvPopupEntry& operator=(const QvPopupEntry& source);

  // Empties the popup and the medium, every value, the icon; the cell stays.
  void Reset();
  // The kind's cell width and height (s_fValues).
  static void Get_fPopopEntryIconSize(qvActionPopup eKind, float& w, float& h);
  float Get_fCx() const;
  float Get_fCy() const;
  void Set_bHilightedEntry(bool bOn);
  bool Get_bHilightedEntry() const;
  void Set_bSelectedEntry(bool bOn);
  bool Get_bSelectedEntry() const;
  // The entry's title by kind and index; a medium's file-name stem, "TODO..." without one.
  static std::wstring Get_wszTitle(qvActionPopup eKind, unsigned ziIndex, const boost::shared_ptr<QvMediaEntry>& spMedia);
  // Draws the entry in its cell (x1, y1)-(x2, y2), y up, and records the cell for the hit test.
  void Draw_GL(bool bTitles, float x1, float y1, float x2, float y2);

  boost::weak_ptr<QvControllerActionPopup> m_wpPopup;
  qvActionPopup m_eKind;
  unsigned m_ziIndex;
  // The value of the entry's kind (only that one is set): a table, an instrument, a duration, a
  // note group, a template, a model or a focus preset.
  int m_iValue;
  boost::shared_ptr<QvMediaEntry> m_spMediaEntry;
  int m_eIconElement;
  unsigned m_ziIconFrame;
  QvBBox m_kBBox;
};

// ---- Popup ----

class QvControllerActionPopup : public QvParameterBox {
public:
  QvControllerActionPopup();
  // Kind, direction, alignment, titles, anchor, caller and callout centre; no entries.
  QvControllerActionPopup(const QvControllerActionPopup& source);
  QvControllerActionPopup& operator=(const QvControllerActionPopup& source);
  ~QvControllerActionPopup() override;
  // The singleton, made on first use with its built-in lists.
  static boost::shared_ptr<QvControllerActionPopup> Get_spControllerActionPopup();
  boost::shared_ptr<QvControllerActionPopup> Get_spThisControllerActionPopup();

  boost::shared_ptr<QvItem> Get_spNewCopy() override;
  bool Assign(boost::shared_ptr<QvItem> spItem) override;
  void Transform(QvMatrix4f*) override {}
  void Transform(QvVector4f*, qvTransform) override {}
  std::wstring Get_wszName() override { return L"Action Popup"; }
  void Init_Parameters() override {}
  void OnBtn(unsigned ziButton) override;
  qvFloatingBox Get_eFloatingBox() override { return QV_FLOATINGBOX_ACTION_POPUP; }
  int Get_eTabStyle() override { return 0; }
  float Get_fCalloutCenter_t() override { return m_fCalloutCenter_t; }
  void Collect_Dynamics() override;
  void Apply_Dynamics() override {}
  bool Get_bDrawTitle() override { return false; }
  bool Get_bDrawTabs() override { return false; }
  bool Get_bDrawOwnPanel() override { return true; }
  void Draw_GL_PANEL(float x1, float y1, float x2, float y2, QvSliderData*, QvSliderData*) override;
  bool Get_bHitBBoxOwnPanel() override { return true; }
  bool OnHitBBox_PANEL(float x, float y, qvMouseAction eAction, QvUIObject* pWidget) override;
  // Closes the popup without a choice.
  void OnKeyEnter() override;

  // Kind 0, Left, alignment 0, titles, no caller or anchor, centre 0, selected and highlighted 0.
  void Reset();
  // Fills the built-in lists (all but the media and section lists), each only while it is empty.
  void Init_PopupEntries();
  // Rebuilds a media list (the reference media or the user's images) from the target project;
  // nothing without one.
  void Update_Entries(qvActionPopup eKind);
  // The grid of the current kind; untouched for an empty list.
  void Get_fPopopEntriesSize(float& w, float& h) const;
  unsigned Get_nColumns() const;
  unsigned Get_nEntriesPerColumns() const;
  unsigned Get_nPopupEntries(qvActionPopup eKind) const;
  boost::shared_ptr<QvPopupEntry> Get_spPopupEntry(qvActionPopup eKind, unsigned zi) const;
  void Clear_spPopupEntry(qvActionPopup eKind);
  void Add_spPopupEntry(qvActionPopup eKind, const boost::shared_ptr<QvPopupEntry>& spEntry);
  // The rectangle (y up) of the box for the current kind in a view of width W (x1, y1, x2, y2);
  // the callout centre takes the kind's value.
  void Get_fBoxRect(float fViewWidth, float fViewHeight, float* px1, float* py1, float* px2, float* py2);
  // Places the box for the current kind (its Set_fPosSize) and gives the rectangle to the out box;
  // nothing without a box.
  void Set_spFloatingBox_fPosSize(float fViewWidth, float fViewHeight, QvFloatingBoxStatics* pBox, QvBBox* pOut);
  bool OnHidePanel();
  // With a target slide, the boxes refreshed; false without one.
  bool ApplyChanges();
  // What the opener hands over before the box shows (the floating boxes' opening call).
  void Open(qvActionPopup eKind, unsigned ziSelected, qvDirection eDirection, int eAlign, bool bTitles,
            const boost::shared_ptr<QvItem>& spCaller, const QvBBox* pAnchor);

  // The kind tables: cell width and height, title factor, lower edge, callout centre.
  static const float s_fValues[QV_ACTIONPOPUP_COUNT][2];
  static const float s_fTitle_t[QV_ACTIONPOPUP_COUNT];
  static const float y0_setup[QV_ACTIONPOPUP_COUNT];
  static const float s_fCalloutCenter_t[QV_ACTIONPOPUP_COUNT];

  qvActionPopup m_eKind = QV_ACTIONPOPUP_TABLE;
  qvDirection m_eDirection = QV_DIRECTION_LEFT;
  int m_eAlign = 0;
  bool m_bTitles = true;
  boost::shared_ptr<QvItem> m_spCaller;
  const QvBBox* m_pAnchor = nullptr;
  float m_fCalloutCenter_t = 0.0f;
  unsigned m_ziSelected = 0;
  unsigned m_ziHighlighted = 0;

private:
  // Fills a list with the created kinds that drawing draws, from the cell kinds' rows.
  void FillCreated(qvActionPopup eKind, qvPageCellDraw eDraw);
  std::array<std::vector<boost::shared_ptr<QvPopupEntry>>, QV_ACTIONPOPUP_COUNT> m_vspEntries;
};
