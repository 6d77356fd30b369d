// QvSynthesis: a document item that stands for one STK synthesis unit (generator, filter,
// function table, instrument, effect, wave output or wave input). The class carries the catalogue
// of the 64 units on offer: a display name per (kind, index), which is the STK class name, and a
// factory per kind that builds the unit with fixed arguments. Init makes an entry the item's live
// unit; copies share it. The parameter interface, the inspector page and the drawing are empty
// until a synthesis feature is built on the catalogue; nothing in the program creates these items
// yet. Main thread.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "geometry/GGEO_BBOX.h"
#include "geometry/GSITEM.h"

namespace stk {
class Stk;
}
class QvParameter;
enum qvUIControl : int;

enum qvSynthesis : int {
  QV_SYNTHESIS_GENERATOR = 0,
  QV_SYNTHESIS_FILTER,
  QV_SYNTHESIS_FUNCTION,
  QV_SYNTHESIS_INSTRUMENT,
  QV_SYNTHESIS_EFFECT,
  QV_SYNTHESIS_WVOUT,
  QV_SYNTHESIS_WVIN,
  QV_SYNTHESIS_COUNT
};
// The index types of the seven catalogues; their values are the rows of each table.
enum qvStGenerator : unsigned { QV_STGENERATOR_COUNT = 11 };
enum qvStFilter : unsigned { QV_STFILTER_COUNT = 10 };
enum qvStFunction : unsigned { QV_STFUNCTION_COUNT = 3 };
enum qvStInstrument : unsigned { QV_STINSTRUMENT_COUNT = 28 };
enum qvStEffect : unsigned { QV_STEFFECT_COUNT = 6 };
enum qvStWvOut : unsigned { QV_STWVOUT_COUNT = 3 };
enum qvStWvIn : unsigned { QV_STWVIN_COUNT = 3 };

class QvSynthesis : public QvItem {
public:
  QvSynthesis();
  // Stores the pair; no unit is made until Init.
  QvSynthesis(qvSynthesis eKind, unsigned ziIndex);
  QvSynthesis(const QvSynthesis& source);
  QvSynthesis& operator=(const QvSynthesis& source);
  ~QvSynthesis() override = default;

  // The entry's name; empty for a kind outside the catalogue (and for an index past its table).
  static std::wstring Get_szStk(qvSynthesis eKind, unsigned ziIndex);
  // A new unit of the entry; empty past the table, or when STK refuses to build it (its message is
  // shown once).
  static boost::shared_ptr<stk::Stk> Get_spNewStk(qvStGenerator eIndex);
  static boost::shared_ptr<stk::Stk> Get_spNewStk(qvStFilter eIndex);
  static boost::shared_ptr<stk::Stk> Get_spNewStk(qvStFunction eIndex);
  static boost::shared_ptr<stk::Stk> Get_spNewStk(qvStInstrument eIndex);
  static boost::shared_ptr<stk::Stk> Get_spNewStk(qvStEffect eIndex);
  static boost::shared_ptr<stk::Stk> Get_spNewStk(qvStWvOut eIndex);
  static boost::shared_ptr<stk::Stk> Get_spNewStk(qvStWvIn eIndex);
  // The entry's new unit replaces the item's; false (the unit kept) when none was built. The
  // item's own kind and index are not changed.
  bool Init(qvSynthesis eKind, unsigned ziIndex);

  void Reset();
  boost::shared_ptr<QvItem> Get_spNewCopy() override;
  bool Assign(boost::shared_ptr<QvItem> spItem) override;
  void Transform(QvMatrix4f*) override {}
  void Transform(QvVector4f*, qvTransform) override {}
  bool UpdateInspectorSheet(boost::shared_ptr<QvInspectorSheet>, bool) override { return true; }
  bool ApplyInspectorPageEntry(boost::shared_ptr<QvInspectorSheet>, int, boost::shared_ptr<QvInspectorEntry>, bool,
                               bool, bool) override {
    return true;
  }
  std::wstring Get_wszName() override { return L" "; }
  void Set_wszName(const wchar_t*) override {}
  bool Draw_GL(float, float, float, float, bool, float, QvSliderData*) override { return true; }
  bool OnHitBBox(float, float, qvMouseAction) override { return false; }
  void Draw_Screen_HitBBox() override;
  QvBBox* Get_pbbox(qvItemBBox eKind) override;

  // The parameter interface: accepted, without effect.
  void Add_Parameter(const wchar_t*, qvUIControl, bool) {}
  void Add_Parameter(const wchar_t*, qvUIControl, int, int, int) {}
  void Add_Parameter(const wchar_t*, qvUIControl, float, float, float) {}
  void Add_Parameter(const wchar_t*, qvUIControl, const wchar_t*) {}
  bool Get_bParameter(const wchar_t*) { return false; }
  int Get_nParameter(const wchar_t*) { return 0; }
  float Get_fParameter(const wchar_t*) { return 0.0f; }
  std::wstring Get_szParameter(const wchar_t*) { return {}; }
  void Set_bParameter(const wchar_t*, bool) {}
  void Set_nParameter(const wchar_t*, int) {}
  void Set_fParameter(const wchar_t*, float) {}
  void Set_sParameter(const wchar_t*, const wchar_t*) {}

  qvSynthesis Get_eKind() const { return m_eKind; }
  unsigned Get_ziIndex() const { return m_ziIndex; }
  const boost::shared_ptr<stk::Stk>& Get_spStk() const { return m_spStk; }

private:
  qvSynthesis m_eKind = QV_SYNTHESIS_GENERATOR;
  unsigned m_ziIndex = 0;
  boost::shared_ptr<stk::Stk> m_spStk;
  std::vector<boost::shared_ptr<QvParameter>> m_vspParameters;
  std::array<QvBBox, QV_ITEMBBOX_COUNT> m_abbox;
};
