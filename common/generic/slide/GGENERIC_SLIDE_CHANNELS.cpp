// Animation channels of a slide's page and its cells: the channels each one makes, with the names
// files store them under, and the binding of a loaded channel to its property again by name.
#include "generic/slide/GGENERIC_SLIDE_APPEARANCE.h"
#include "generic/slide/GGENERIC_SLIDE_CELL.h"
#include "geometry/GGEO_CHANNEL.h"
#include "geometry/GGEO_UTILS.h"

#include <boost/make_shared.hpp>

#include <array>

namespace {

// One channel: made from a kind (named after it) or, with kind 0, from its own name.
struct qvAppearanceChannel {
  qvGeoChannel eChannel;
  const wchar_t* wszName;
  double (*pfnGet)(QvSlideAppearance&);
  void (*pfnSet)(QvSlideAppearance&, double);
};

#define QV_LOOK_CHANNEL(kind, name, prop)                            \
  {                                                                  \
    kind, name, [](QvSlideAppearance& a) { return a.Get_##prop(); }, \
        [](QvSlideAppearance& a, double f) { a.Set_##prop(f); }      \
  }
// Only a cell's own table lists these, so the item is a cell.
#define QV_CELL_CHANNEL(kind, name, prop)                                                       \
  {                                                                                             \
    kind, name, [](QvSlideAppearance& a) { return static_cast<QvSlideCell&>(a).Get_##prop(); }, \
        [](QvSlideAppearance& a, double f) { static_cast<QvSlideCell&>(a).Set_##prop(f); }      \
  }

// The cell's box and rotations, then the look that page and cells share.
const qvAppearanceChannel s_aChannels[] = {
    QV_CELL_CHANNEL(QV_GEOCHANNEL_ANYTHING, L"tx0", tx0),
    QV_CELL_CHANNEL(QV_GEOCHANNEL_ANYTHING, L"ty0", ty0),
    QV_CELL_CHANNEL(QV_GEOCHANNEL_ANYTHING, L"tx1", tx1),
    QV_CELL_CHANNEL(QV_GEOCHANNEL_ANYTHING, L"ty1", ty1),
    QV_CELL_CHANNEL(QV_GEOCHANNEL_ROT_X, nullptr, fRot_x),
    QV_CELL_CHANNEL(QV_GEOCHANNEL_ROT_Y, nullptr, fRot_y),
    QV_CELL_CHANNEL(QV_GEOCHANNEL_ROT_Z, nullptr, fRot_z),
    QV_LOOK_CHANNEL(QV_GEOCHANNEL_COLOR_FILL_R, nullptr, fColor_Fill_r),
    QV_LOOK_CHANNEL(QV_GEOCHANNEL_COLOR_FILL_G, nullptr, fColor_Fill_g),
    QV_LOOK_CHANNEL(QV_GEOCHANNEL_COLOR_FILL_B, nullptr, fColor_Fill_b),
    QV_LOOK_CHANNEL(QV_GEOCHANNEL_COLOR_FILL_A, nullptr, fColor_Fill_a),
    QV_LOOK_CHANNEL(QV_GEOCHANNEL_COLOR_STROKE_R, nullptr, fColor_Stroke_r),
    QV_LOOK_CHANNEL(QV_GEOCHANNEL_COLOR_STROKE_G, nullptr, fColor_Stroke_g),
    QV_LOOK_CHANNEL(QV_GEOCHANNEL_COLOR_STROKE_B, nullptr, fColor_Stroke_b),
    QV_LOOK_CHANNEL(QV_GEOCHANNEL_COLOR_STROKE_A, nullptr, fColor_Stroke_a),
    QV_LOOK_CHANNEL(QV_GEOCHANNEL_ANYTHING, L"Gradient T", fGradient_01_t),
    QV_LOOK_CHANNEL(QV_GEOCHANNEL_COLOR_GRAD01_R, nullptr, fGradientColor_01_r),
    QV_LOOK_CHANNEL(QV_GEOCHANNEL_COLOR_GRAD01_G, nullptr, fGradientColor_01_g),
    QV_LOOK_CHANNEL(QV_GEOCHANNEL_COLOR_GRAD01_B, nullptr, fGradientColor_01_b),
    QV_LOOK_CHANNEL(QV_GEOCHANNEL_COLOR_GRAD01_A, nullptr, fGradientColor_01_a),
    QV_LOOK_CHANNEL(QV_GEOCHANNEL_COLOR_GRAD02_R, nullptr, fGradientColor_02_r),
    QV_LOOK_CHANNEL(QV_GEOCHANNEL_COLOR_GRAD02_G, nullptr, fGradientColor_02_g),
    QV_LOOK_CHANNEL(QV_GEOCHANNEL_COLOR_GRAD02_B, nullptr, fGradientColor_02_b),
    QV_LOOK_CHANNEL(QV_GEOCHANNEL_COLOR_GRAD02_A, nullptr, fGradientColor_02_a),
};

#undef QV_LOOK_CHANNEL
#undef QV_CELL_CHANNEL

constexpr std::size_t kCellOwnChannels = 7;

// The rows of the item's table: all of them for a cell, the shared look for the page.
std::pair<const qvAppearanceChannel*, const qvAppearanceChannel*> Get_Rows(const QvSlideAppearance& item) {
  const qvAppearanceChannel* pEnd = s_aChannels + sizeof(s_aChannels) / sizeof(s_aChannels[0]);
  if (item.m_id.m_eType == QV_ITEMTYPE_CELL) return {s_aChannels, pEnd};
  return {s_aChannels + kCellOwnChannels, pEnd};
}

std::wstring Get_wszRowName(const qvAppearanceChannel& row) {
  return row.wszName ? std::wstring(row.wszName) : QvGeoUtils::Get_wszGeoChannel(row.eChannel);
}

}  // namespace

// The accessors hold the item by plain pointer: the item owns its channels.
bool QvSlideAppearance::GeoChannels_Bind(boost::shared_ptr<QvGeoChannel> spChannel) {
  if (!spChannel) return false;
  const std::wstring wszName = spChannel->Get_wszName();
  const auto [pBegin, pEnd] = Get_Rows(*this);
  for (const qvAppearanceChannel* pRow = pBegin; pRow != pEnd; ++pRow) {
    if (wszName != Get_wszRowName(*pRow)) continue;
    QvSlideAppearance* pSelf = this;
    const auto pfnGet = pRow->pfnGet;
    const auto pfnSet = pRow->pfnSet;
    spChannel->Set_fnGetValue([pSelf, pfnGet]() { return pfnGet(*pSelf); });
    spChannel->Set_fnSetValue([pSelf, pfnSet](double f) { pfnSet(*pSelf, f); });
    break;
  }
  return true;
}

bool QvSlideAppearance::GeoChannels_Create(bool bRecording, boost::shared_ptr<QvGeoKeyframe> spKeyframe) {
  if (Get_nGeoChannels() != 0) return true;
  const boost::shared_ptr<QvItem> spSelf = weak_from_this().lock();
  const auto [pBegin, pEnd] = Get_Rows(*this);
  for (const qvAppearanceChannel* pRow = pBegin; pRow != pEnd; ++pRow) {
    const boost::shared_ptr<QvGeoChannel> spChannel =
        pRow->wszName ? boost::make_shared<QvGeoChannel>(pRow->wszName, spSelf, QvGeoChannel::QvGetValueFn(),
                                                         QvGeoChannel::QvSetValueFn())
                      : boost::make_shared<QvGeoChannel>(pRow->eChannel, spSelf, QvGeoChannel::QvGetValueFn(),
                                                         QvGeoChannel::QvSetValueFn());
    GeoChannels_Bind(spChannel);
    Add_spGeoChannel(spChannel, bRecording, spKeyframe);
  }
  return true;
}

bool QvSlideAppearance::GeoChannels_Update(qvChannelOp eOp, double fTime, boost::shared_ptr<QvGeoKeyframe> spKeyframe) {
  QvSlideCell* pText = m_id.m_eType == QV_ITEMTYPE_CELL && static_cast<QvSlideCell*>(this)->m_eSlideCell == QV_SLIDECELL_TEXT
                           ? static_cast<QvSlideCell*>(this)
                           : nullptr;
  const std::array<double, 4> afBefore = pText ? std::array<double, 4>{pText->tx0, pText->ty0, pText->tx1, pText->ty1}
                                               : std::array<double, 4>{};
  QvItem::GeoChannels_Update(eOp, fTime, spKeyframe);
  // A text cell's key holds the box its template laid, which the fit to its lines narrows round the
  // same centre: the box a key gives is fitted again. Entering a slide and playing it drive its keys,
  // unmarked; the template's box they left in memory was written by the next save after any edit
  // (the title's tx0 0.274 -> 0.33 at the undo of a move of another cell).
  // Off a page a text has no size to fit.
  if (pText && eOp == QV_CHANNELOP_APPLY && afBefore != std::array<double, 4>{pText->tx0, pText->ty0, pText->tx1, pText->ty1} &&
      pText->Get_spParentSlideCanvas())
    pText->Update_TEXT_BBOX_t();
  return true;
}
