// Named, typed settings and the boxes that hold them. A QvParameter is one setting (a flag, an
// integer or choice, a floating value, a text or a colour) with its label and its two text forms;
// a QvParameterBox owns parameters under full keys "Group.Key", keeps their registration order
// (which makes the panel's tabs and rows) and reads and writes them by key. The preferences, the
// setup, object, action-popup and export-movie panels are boxes. Implemented in
// GGENERIC_PARAMETER.cpp and GGENERIC_PARAMETER_PANEL.cpp (the panel's drawing and presses).
//
// Sections:
// ---- QvParameter ----
// ---- QvParameterBox ----
// ---- The box's slots, after the item's ----
// ---- Registration ----
// ---- Lookup ----
// ---- Typed access by key ----
// ---- Stored text ----
// ---- Categories and panel height ----
// ---- The panel ----
#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

#include "generic/base/GGENERIC_ENUMS_PANELS.h"
#include "geometry/GGEO_BBOX.h"
#include "geometry/GSITEM.h"
#include "geometry/QvInspectorSheet.h"

class QvControllerActionPopup;
class QvControllerPreferences;
class QvControllerSPanel;
class QvSliderData;
class QvUIObject;
enum qvGLSubTexture : int;

// ---- QvParameter ------------------------------------------------------------------------------

// One setting, an item of type "Parameter" so that the panel can make the clicked one the target.
// Only the value field of the current kind is meaningful; the others keep what they held.
class QvParameter : public QvItem {
public:
  // An Integer 0 labelled "Untitled" under the key "X.X".
  QvParameter();
  // A group heading: a Float 0 whose row shows the label only.
  explicit QvParameter(const std::wstring& wszLabel);
  QvParameter(const std::wstring& wszLabel, const wchar_t* wszValue);
  // The floating range is not kept: a floating setting has its default only.
  QvParameter(const std::wstring& wszLabel, float fValue, float fMin, float fMax);
  // An integer keeps its range when iMin < iMax, and takes any value otherwise (0, 0: no range).
  QvParameter(const std::wstring& wszLabel, int iValue, int iMin, int iMax);
  // A flag, with the popup entries "No" and "Yes".
  QvParameter(const std::wstring& wszLabel, bool bValue);
  QvParameter(const std::wstring& wszLabel, const double* pdColor);
  // A fresh item part; the parent and the two rectangles are left empty.
  QvParameter(const QvParameter& source);
  // The setting's content only: the item part, the parent and the rectangles stay.
  QvParameter& operator=(const QvParameter& source);
  ~QvParameter() override;

  boost::shared_ptr<QvItem> Get_spNewCopy() override;
  // False for an empty item; an item of another type is left alone (true).
  bool Assign(boost::shared_ptr<QvItem> spItem) override;
  // Selecting a parameter, or unselecting it, makes it the current target parameter.
  void Set_bSelected(bool bSelected) override;
  void Transform(QvMatrix4f*) override {}
  void Transform(QvVector4f*, qvTransform) override {}
  boost::shared_ptr<QvItem> Get_spParentItem() override { return m_wpParentItem.lock(); }
  void Set_spParentItem(boost::shared_ptr<QvItem> spParent) override { m_wpParentItem = spParent; }

  void Reset();

  // The stored form: "true"/"false", "%i", "%3.3f", the text; empty for a colour.
  std::wstring IO_Get_wszValue() const;
  // False, the value unchanged, for a text that is no number of the kind (and for a colour, which
  // takes no text); a flag is true exactly for "true"; an integer is clamped to its range.
  bool IO_Set_wszValue(const wchar_t* wszText);
  // The panel's form: "Yes"/"No", "%i" or the chosen entry, "%3.1f", the text; "Error" otherwise.
  std::wstring Get_wszControlValue() const;
  // The stored form's reading, except that committing the text the field shows changes nothing
  // (a Float of 0.125 shown as "0.1" stays 0.125). False, the value unchanged, for a refused text.
  bool Set_wszControlValue(const std::wstring& wszText);

  // The entry at the index, or "?" past the last one.
  std::wstring Get_wszPopupEntry(unsigned ziEntry) const;
  // The control the panel draws: Check for a flag, PopupBox for a choice, Input otherwise.
  qvUIControl Get_eUIControl_Logical() const;
  // The parent as the preferences, the slide panel or the action popup when it is one (by its item
  // type); empty otherwise.
  boost::shared_ptr<QvControllerPreferences> Get_spParentQvControllerPreferences();
  boost::shared_ptr<QvControllerSPanel> Get_spParentQvControllerSPanel();
  boost::shared_ptr<QvControllerActionPopup> Get_spParentQvControllerActionPopup();

  std::wstring m_wszLabel;
  // Group and key name joined by a point; written by the box that registers the parameter.
  std::wstring m_wszKey;
  bool m_bHeader;
  qvParamValue m_eParamValue;
  bool m_bValue;
  // With popup entries, the index of the chosen entry.
  int m_iValue;
  // What a stored or typed text, or the box's setter for a plain integer, may set m_iValue to: a
  // stored preference comes from a file the user can edit, and a reader must not carry a template
  // number of 2147483647 on.
  int m_iMin;
  int m_iMax;
  float m_fValue;
  std::wstring m_wszValue;
  std::array<double, 3> m_dColor;
  bool m_bReadOnly;
  // Plain storage: nothing clamps to them or shows them.
  float m_fMin;
  float m_fMax;
  std::vector<std::wstring> m_vwszPopupEntries;
  // The entry whose text a value outside the entries shows, for a choice that acts as that entry
  // on any value outside them; -1: such a value shows "?".
  int m_iShownOutsideEntries = -1;
  boost::weak_ptr<QvItem> m_wpParentItem;
  // Rectangles recorded by the panel's drawing, in the coordinates it draws in.
  QvBBox m_bboxRow;
  QvBBox m_bboxControl;

private:
  void CopyContent(const QvParameter& source);
};

// ---- QvParameterBox ---------------------------------------------------------------------------

// The owner of a box's parameters by full key, in registration order, with typed access by key.
// A key is compared exactly, case included; a missing key, or a parameter of another kind, reads
// as false, 0 or an empty text and ignores writes, with nothing reported. Main thread only.
class QvParameterBox : public QvItem {
public:
  explicit QvParameterBox(qvItemType eType);
  // Only the panel state is copied: a copy declares its own parameters at its first lookup.
  QvParameterBox(const QvParameterBox& source);
  QvParameterBox& operator=(const QvParameterBox& source);
  ~QvParameterBox() override;

  bool OnKey(unsigned, unsigned) override { return false; }

  // ---- The box's slots, after the item's -------------------------------------------------------
  // The parameter with that identity, in registration order; the path is not written.
  virtual boost::shared_ptr<QvItem> Get_spIdOwner(const QvId& id, std::wstring* pwszPath);
  // Declares the box's parameters; the first lookup by key on an empty box runs it.
  virtual void Init_Parameters() = 0;
  virtual void OnBtn(unsigned ziButton) = 0;
  virtual qvFloatingBox Get_eFloatingBox() = 0;
  // 0 text tabs, anything else toolbar icons.
  virtual int Get_eTabStyle() = 0;
  virtual float Get_fCalloutCenter_t() { return 0.5f; }
  virtual void Get_ziTabIcon(const std::wstring& wszCategory, qvGLSubTexture& eSubTexture, unsigned& ziIndex);
  virtual void Collect_Dynamics() {}
  virtual void Apply_Dynamics() {}
  virtual bool Get_bDrawTitle() { return true; }
  virtual bool Get_bDrawTabs() { return true; }
  virtual bool Get_bDrawOwnPanel() { return false; }
  virtual bool Get_bDrawOptionsButton() { return false; }
  virtual qvToolTip Get_eTooltip_OPTIONS();
  virtual qvPopupMenu Get_ePopupMenu_OPTIONS() { return QV_POPUPMENU_FILE; }
  virtual void Draw_GL_PANEL(float, float, float, float, QvSliderData*, QvSliderData*) {}
  virtual bool Get_bHitBBoxOwnPanel() { return false; }
  virtual bool OnHitBBox_PANEL(float, float, qvMouseAction, QvUIObject*) { return false; }
  virtual void OnKeyEnter() = 0;

  // First tab, not animating, height 480; the parameters stay.
  void Reset();
  // Runs Init_Parameters when the box holds no parameter and no declaration is under way.
  void Declare_Parameters();
  // Forgets every parameter; the next lookup by key declares them afresh with their defaults.
  void Clear_Parameters();

  // ---- Registration --------------------------------------------------------------------------
  // Stores the parameter under group + "." + key (replacing one under the same key), writes the
  // full key into it and appends it to the registration order.
  void Add_spParameter(const std::wstring& wszGroup, const std::wstring& wszKey,
                       boost::shared_ptr<QvParameter> spParameter);
  // A row without a key: registration order only; marks the box modified.
  void Vector_Parameters_Add(boost::shared_ptr<QvParameter> spParameter);

  // ---- Lookup --------------------------------------------------------------------------------
  boost::shared_ptr<QvParameter> Get_spParameter(const std::wstring& wszKey);
  boost::shared_ptr<QvParameter> Get_spParameter(const std::wstring& wszGroup, const std::wstring& wszKey);
  // By registration position; never declares.
  boost::shared_ptr<QvParameter> Vector_Get_spParameter(int ziPosition) const;
  unsigned Vector_Get_nParameters() const { return static_cast<unsigned>(m_vwpParameters.size()); }
  // Group and key name of a live parameter at the position; false, nothing written, otherwise.
  bool Get_spParameter(unsigned ziPosition, std::wstring& wszGroup, std::wstring& wszKey,
                       boost::shared_ptr<QvParameter>& spParameter) const;
  // The text before and after the first point; without a point, both are the whole key.
  static std::wstring Get_wszKeyCategory(const std::wstring& wszKey);
  static std::wstring Get_wszKeyParam(const std::wstring& wszKey);

  // ---- Typed access by key -------------------------------------------------------------------
  bool Get_bParameter(const std::wstring& wszKey);
  int Get_iParameter(const std::wstring& wszKey);
  float Get_fParameter(const std::wstring& wszKey);
  std::wstring Get_wszParameter(const std::wstring& wszKey);
  void Set_Parameter(const std::wstring& wszKey, bool bValue);
  void Set_Parameter(const std::wstring& wszKey, int iValue);
  // A value that is not finite is ignored.
  void Set_Parameter(const std::wstring& wszKey, float fValue);
  void Set_Parameter(const std::wstring& wszKey, const wchar_t* wszValue);
  // The typed setters under names that say the kind; true when the setting took the value. A
  // plain integer is clamped to its range; a choice takes any number, which its readers check.
  bool Set_bParameter(const std::wstring& wszKey, bool bValue);
  bool Set_iParameter(const std::wstring& wszKey, int iValue);
  bool Set_fParameter(const std::wstring& wszKey, float fValue);
  bool Set_wszParameter(const std::wstring& wszKey, const std::wstring& wszValue);
  void Toggle_bParameter(const std::wstring& wszKey);
  void Set_bReadOnly(const std::wstring& wszKey, bool bReadOnly);
  bool Get_bReadOnly(const std::wstring& wszKey);

  // ---- Stored text ---------------------------------------------------------------------------
  // False for a missing key or a text the parameter refuses (its value then stays).
  bool IO_Set_wszParameter(const std::wstring& wszKey, const wchar_t* wszText);
  // Every parameter of the map in key order, headings included; the number appended. Never
  // declares.
  unsigned IO_Get_wszParameters(std::vector<std::wstring>& vwszKeys, std::vector<std::wstring>& vwszValues) const;

  // ---- Categories and panel height -----------------------------------------------------------
  // One entry per run of consecutive positions of the same group, first and last inclusive.
  void Get_wszCategories_And_Ranges(std::vector<std::wstring>& vwszNames, std::vector<unsigned>& vziFirst,
                                    std::vector<unsigned>& vziLast) const;
  // 21 per row of the active category, plus 110 with text tabs or 146 with toolbar tabs.
  float Get_fPanelCy();
  float Get_fPanelCx() const { return 0.0f; }

  // ---- The panel -----------------------------------------------------------------------------
  // The box's tabs share one table of this many rectangles: a box shows at most this many tabs.
  static constexpr std::size_t kMaxTabs = 16;
  // The tab rectangles of the box drawn last, entry j for category j.
  static QvBBox sTab_BBox[kMaxTabs];
  // The tabs a box draws: its first kMaxTabs categories but "UIStates".
  static unsigned Get_nShownTabs(const std::vector<std::wstring>& vwszNames);
  using QvItem::Draw_GL;
  using QvItem::OnHitBBox;
  // The panel in the rectangle (left, bottom, right, top; y up): title, tabs of (R - L + 1) / the
  // tabs drawn each, the active tab's rows, "Done"; while the height animates only title and tabs.
  // Every part's rectangle is recorded for OnHitBBox. Main thread, with the view's GL context.
  void Draw_GL(float x0, float y0, float x1, float y1, QvSliderData* pSlider0, QvSliderData* pSlider1);
  // A single press on what the last drawing recorded (for the action popup also a move): closes,
  // presses "Done", switches tabs, toggles a flag, opens the text field on a value or pops a
  // choice's menu. True when the press belongs to the panel.
  bool OnHitBBox(float x, float y, qvMouseAction eAction, QvUIObject* pWidget);
  // The rows a panel between y0 and y1 (its box) has room for: all of the active tab's in a box of
  // Get_fPanelCy's height, fewer in a lower one (never under 1).
  int Get_nRowsFitting(float y0, float y1);
  // Moves the active tab's rows by n (down when positive) within the rows the last drawing left
  // out; true when they moved. The wheel and the scroll bar's track move them.
  bool ScrollRows(int nRows);
  // The rows the last drawing showed, and how many of the active tab's it had no room for.
  int Get_nRowsShown() const { return m_nRowsShown; }
  int Get_nRowsHidden() const { return m_nRowsHidden; }

protected:
  // As the close button: the box closes (applying the panel's values), no target, no text entry.
  void ClosePanel();

public:

  std::map<std::wstring, boost::shared_ptr<QvParameter>> m_mapParameters;
  std::vector<boost::weak_ptr<QvParameter>> m_vwpParameters;
  int m_ziActiveTab;
  bool m_bAnimating;
  float m_fPanelCy;
  QvBBox m_bboxPanel;
  QvBBox m_bboxTitle;
  QvBBox m_bboxTabs;
  QvBBox m_bboxRows;
  QvBBox m_bboxClose;
  QvBBox m_bboxOptions;
  QvBBox m_bboxDone;
  // The scroll bar's track and thumb while the rows do not all fit; empty otherwise.
  QvBBox m_bboxScroll;
  QvBBox m_bboxScrollThumb;
  // The first row shown of the active tab (0 unscrolled).
  int m_ziRowScroll = 0;
  QvBBox m_bboxPanelExtra1;
  QvBBox m_bboxPanelExtra2;

private:
  void Draw_GL_Title(float x0, float x1, float y1);
  void Draw_GL_Tabs(float x0, float x1, float y1, const std::vector<std::wstring>& vwszNames);
  void Draw_GL_Rows(float x0, float y0, float x1, float y1, unsigned ziFirst, unsigned ziLast);
  int m_nRowsShown = 0;
  int m_nRowsHidden = 0;
  // The name, shortened with ".." to fit a text tab of width W.
  static std::wstring Get_wszTabLabel(const std::wstring& wszName, float W);
  void OnHit_Control(const boost::shared_ptr<QvParameter>& spParameter, unsigned ziPosition);
  static void ClearTargetParameter();
  // The parameter under the key when it has that kind; empty otherwise.
  boost::shared_ptr<QvParameter> Get_spParameterOfKind(const std::wstring& wszKey, qvParamValue eKind);
  // Set while Init_Parameters runs, so that a lookup made by the declaration does not start it again.
  bool m_bDeclaring;
};
