// The material's name, colour, texture slots and their media entries.
#include "geometry/GGEO_MATERIAL.h"

#include "geometry/GGEO_GEOMETRY.h"
#include "geometry/GSITEM_HOST.h"
#include "geometry/GSITEM_MAKE.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>

// Keeps a material's values and decides which changes count as modifications. Most setters compare
// the new value with the stored one first and raise the modified flag only on a difference, while
// the texture slot calls, apart from the flag list, leave that flag to their caller. The colour
// component setters go through Get_rkChannelColor, steered by the static active channel that all
// materials share. Slots hold their entries weakly, so each reader locks the pointer and treats a
// vanished entry as an empty slot. The ray helpers at the centre are pure calculations on their
// arguments.
QvMaterial::QvMaterial() : QvMaterial(nullptr) {}

QvMaterial::QvMaterial(const wchar_t* wszName) : QvItem(QV_ITEMTYPE_MATERIAL), m_wszName(wszName ? wszName : L"Unnamed") {}

// The base is built anew from the item type, not copied. Parent, channels, drawing unit, picture
// and preview scene are missing from the list and therefore start empty.
QvMaterial::QvMaterial(const QvMaterial& source)
    : QvItem(QV_ITEMTYPE_MATERIAL),
      m_awszMediaEntryRefs(source.m_awszMediaEntryRefs),
      m_surface(source.m_surface),
      m_wszName(source.m_wszName),
      m_kColor(source.m_kColor),
      m_kBump(source.m_kBump),
      m_awpMediaEntries(source.m_awpMediaEntries) {}

qvTexture QvMaterial::m_eActiveTexture = QV_TEXTURE_DIFFUSE;

// Takes the same members as the copy constructor, so a new value member has to be added to both.
// The target keeps its own parent, channels and picture, and its modified flag is not touched.
QvMaterial& QvMaterial::operator=(const QvMaterial& source) {
  if (this == &source) return *this;
  m_awszMediaEntryRefs = source.m_awszMediaEntryRefs;
  m_surface = source.m_surface;
  m_wszName = source.m_wszName;
  m_kColor = source.m_kColor;
  m_kBump = source.m_kBump;
  m_awpMediaEntries = source.m_awpMediaEntries;
  return *this;
}

// The copy's channels are made from the source's once the copy is held and can own them.
boost::shared_ptr<QvItem> QvMaterial::Get_spNewCopy() {
  const boost::shared_ptr<QvItem> spCopy = NewCopy_As<QvMaterial>();
  // The lock is empty when no shared pointer holds this material; the copy then comes back without
  // channels.
  if (const boost::shared_ptr<QvItem> spSelf = weak_from_this().lock()) QvItem::GeoChannels_Copy(spSelf, spCopy);
  return spCopy;
}

// Only a null item gives false. An item of another type is accepted with true and changes nothing.
bool QvMaterial::Assign(boost::shared_ptr<QvItem> spItem) {
  if (!spItem) return false;
  if (const boost::shared_ptr<QvMaterial> spMaterial = boost::dynamic_pointer_cast<QvMaterial>(spItem)) {
    // Leaves before the channel copy, which would otherwise have this material as both source and
    // target.
    if (spMaterial.get() == this) return true;
    *this = *spMaterial;
    if (const boost::shared_ptr<QvItem> spSelf = weak_from_this().lock()) QvItem::GeoChannels_Copy(spItem, spSelf);
  }
  return true;
}

// The reference leads straight into the material, so a write through it does not raise the
// modified flag; SetActiveComponent adds that. The reflection slot leads to kTransparent, the
// colour that Get_bTransparent tests.
QvColorRgba& QvMaterial::Get_rkChannelColor(int eTexture) {
  switch (eTexture) {
    case QV_TEXTURE_SPECULAR: return m_surface.kSpecular;
    case QV_TEXTURE_AMBIENT: return m_surface.kAmbient;
    case QV_TEXTURE_REFLECTION: return m_surface.kTransparent;
    case QV_TEXTURE_BUMP: return m_kBump;
    default: return m_kColor;
  }
}

void QvMaterial::SetActiveComponent(double QvColorRgba::*pfComponent, double f) {
  // The member pointer picks red, green, blue or alpha within the active channel's colour. No
  // range is applied: 1.5 is stored as 1.5.
  double& fStored = Get_rkChannelColor(m_eActiveTexture).*pfComponent;
  if (fStored == f) return;
  fStored = f;
  Set_bModified(true);
}

boost::shared_ptr<QvMediaEntry> QvMaterial::Get_spMediaEntry(int eTexture) const {
  if (eTexture < 0 || eTexture >= QV_MATERIAL_TEXTURES) return {};
  return m_awpMediaEntries[eTexture].lock();
}

// An empty pointer empties the slot. The modified flag is left alone, so a caller making a user's
// edit has to raise it.
void QvMaterial::Set_spMediaEntry(boost::shared_ptr<QvMediaEntry> spEntry, int eTexture) {
  if (eTexture < 0 || eTexture >= QV_MATERIAL_TEXTURES) return;
  m_awpMediaEntries[eTexture] = spEntry;
}

bool QvMaterial::DeleteTexture(int eTexture) {
  if (eTexture < 0 || eTexture >= QV_MATERIAL_TEXTURES) return false;
  // Only the entry pointer goes; the slot's uuid text in m_awszMediaEntryRefs stays.
  m_awpMediaEntries[eTexture].reset();
  return true;
}

void QvMaterial::DeleteAllTextures() {
  for (int i = 0; i < QV_MATERIAL_TEXTURES; ++i) DeleteTexture(i);
}

boost::shared_ptr<QvItem> QvMaterial::Get_spImageStl(int eTexture) const {
  const boost::shared_ptr<QvMediaEntry> spEntry = Get_spMediaEntry(eTexture);
  if (!spEntry) return {};
  const boost::shared_ptr<QvItemHost> spHost = QvItemHost::Get_spItemHost();
  return spHost ? spHost->Get_spItem_IMAGE(spEntry) : boost::shared_ptr<QvItem>();
}

int QvMaterial::Get_vbMediaEntries(std::vector<bool>& vbFilled) const {
  int nFilled = 0;
  // The caller's size sets how much is answered. With seven flags and slots 0 and 2 filled, the
  // first five become 1, 0, 1, 0, 0, the last two stay as they were and the result is 2.
  const std::size_t n = std::min<std::size_t>(QV_MATERIAL_TEXTURES, vbFilled.size());
  for (std::size_t zi = 0; zi < n; ++zi) {
    vbFilled[zi] = static_cast<bool>(Get_spMediaEntry(static_cast<int>(zi)));
    nFilled += vbFilled[zi] ? 1 : 0;
  }
  return nFilled;
}

void QvMaterial::Set_vbMediaEntries(const std::vector<bool>& vbKept) {
  // Slots beyond a short list are kept: {true, false} empties slot 1 and leaves 2 to 4 alone.
  const std::size_t n = std::min<std::size_t>(QV_MATERIAL_TEXTURES, vbKept.size());
  for (std::size_t zi = 0; zi < n; ++zi)
    if (!vbKept[zi]) DeleteTexture(static_cast<int>(zi));
  Set_bModified(true);
}

void QvMaterial::GetAllBlendFactors(double afFactors[QV_MATERIAL_TEXTURES]) const {
  for (int i = 0; i < QV_MATERIAL_TEXTURES; ++i)
    afFactors[i] = static_cast<std::size_t>(i) < m_surface.vfBlendFactors.size() ? m_surface.vfBlendFactors[i] : 1.0;
}

// The constants put the poles of 1 / (x - k)^2 just past 1 and scale the curves to end at 0 and 1.
double QvMaterial::F(double x) { return (1.0 / ((x - 1.12) * (x - 1.12)) - 0.7971938775510203) / 68.64725056689329; }
// Stays close to 1 over most of its range: G(0.9) is about 0.992, so nearly the whole fall to 0
// lies in the last tenth.
double QvMaterial::G(double x) { return (9999.999999999982 - 1.0 / ((x - 1.01) * (x - 1.01))) / 9999.019703950575; }

bool QvMaterial::FinalCastShadow(const void* pCaster, const void* pReceiver) const {
  // The pointers are compared for identity and never followed.
  return m_surface.bCastShadow && (m_surface.bSelfShadow || pCaster != pReceiver);
}

void QvMaterial::SpecularDirection(const QvVector4f* d, const QvVector4f* n, QvVector4f* pOut) {
  if (!d || !n || !pOut) return;
  // For d (1, -1, 0) and n (0, 1, 0) c is -1 and the result is (1, 1, 0). The formula holds only
  // for a unit n.
  const double c = d->m_fX * n->m_fX + d->m_fY * n->m_fY + d->m_fZ * n->m_fZ;
  pOut->Set(d->m_fX - 2.0 * c * n->m_fX, d->m_fY - 2.0 * c * n->m_fY, d->m_fZ - 2.0 * c * n->m_fZ, 1.0);
}

bool QvMaterial::TransmissDirection(const boost::shared_ptr<QvMaterial>& spLeft,
                                    const boost::shared_ptr<QvMaterial>& spEntered, const QvVector4f* n,
                                    const QvVector4f* d, QvVector4f* pOut) {
  if (!n || !d || !pOut) return false;
  const double n1 = spLeft ? spLeft->Get_fKn() : 1.0;
  const double n2 = spEntered ? spEntered->Get_fKn() : 1.0;
  assert(n2 != 0.0);
  const double eta = n1 / n2;
  const double c = d->m_fX * n->m_fX + d->m_fY * n->m_fY + d->m_fZ * n->m_fZ;
  // k is the squared cosine of the refracted angle. Going from Kn 1.5 to 1 with c = -0.5 gives 1 -
  // 2.25 * 0.75 = -0.6875, hence no transmitted ray.
  const double k = 1.0 - eta * eta * (1.0 - c * c);
  // Past the critical angle nothing is transmitted: total internal reflection.
  if (k < 0.0) return false;
  // The sign relies on n facing against d. Head on, from 1.5 to 1, c is -1 and k is 1, so b is 0.5
  // and 1.5 d + 0.5 n gives d again: the ray goes straight through.
  const double b = -eta * c - std::sqrt(k);
  pOut->Set(eta * d->m_fX + b * n->m_fX, eta * d->m_fY + b * n->m_fY, eta * d->m_fZ + b * n->m_fZ, 1.0);
  return true;
}

void QvMaterial::Set_wszName(const wchar_t* wszName) {
  // Null becomes an empty name here, not "Unnamed" as in the constructor.
  const std::wstring wszNew = wszName ? wszName : L"";
  if (wszNew == m_wszName) return;
  m_wszName = wszNew;
  Set_bModified(true);
}

const QvColorRgba& QvMaterial::Get_kColor(qvPathPart /*ePart*/) { return m_kColor; }

// The caller provides room for four doubles.
void QvMaterial::Get_cColor(qvPathPart /*ePart*/, double* rgba) {
  rgba[0] = m_kColor.m_fR;
  rgba[1] = m_kColor.m_fG;
  rgba[2] = m_kColor.m_fB;
  rgba[3] = m_kColor.m_fA;
}

void QvMaterial::Set_cColor(qvPathPart /*ePart*/, double* rgba) {
  if (rgba[0] == m_kColor.m_fR && rgba[1] == m_kColor.m_fG && rgba[2] == m_kColor.m_fB && rgba[3] == m_kColor.m_fA)
    return;
  m_kColor = QvColorRgba(rgba[0], rgba[1], rgba[2], rgba[3]);
  Set_bModified(true);
}

void QvMaterial::Set_bInstrument(bool bInstrument) {
  if (bInstrument == m_surface.bInstrument) return;
  m_surface.bInstrument = bInstrument;
  Set_bModified(true);
}

void QvMaterial::Set_bMetallic(bool bMetallic) {
  if (bMetallic == m_surface.bMetallic) return;
  m_surface.bMetallic = bMetallic;
  Set_bModified(true);
}

bool QvMaterial::Get_bTransparent() const {
  const QvColorRgba& k = m_surface.kTransparent;
  return k.m_fR != 0.0 || k.m_fG != 0.0 || k.m_fB != 0.0;
}

void QvMaterial::Set_vfBlendFactors(const std::vector<float>& vfFactors) {
  // Always the five slots; a factor the list does not give is 0.
  std::vector<float> vf(QV_MATERIAL_TEXTURES, 0.0f);
  // A list of 0.5 and 0.25 gives 0.5, 0.25, 0, 0, 0; an empty list gives five zeros, whereas Reset
  // gives five ones.
  std::copy_n(vfFactors.begin(), std::min<std::size_t>(QV_MATERIAL_TEXTURES, vfFactors.size()), vf.begin());
  m_surface.vfBlendFactors = vf;
}

void QvMaterial::Reset() {
  // The alphas have to be read before the surface is replaced, since its defaults set them to 1.
  // Reset restores colours but keeps each alpha.
  const double aAlpha[3] = {m_kColor.m_fA, m_surface.kSpecular.m_fA, m_surface.kAmbient.m_fA};
  const double fTransparentAlpha = m_surface.kTransparent.m_fA;
  m_surface = qvMaterialSurface();
  m_wszName = L"Unnamed";
  m_kColor = QvColorRgba(1.0, 1.0, 1.0, aAlpha[0]);
  m_surface.kSpecular.m_fA = aAlpha[1];
  m_surface.kAmbient.m_fA = aAlpha[2];
  m_surface.kTransparent.m_fA = fTransparentAlpha;
  for (boost::weak_ptr<QvMediaEntry>& wp : m_awpMediaEntries) wp.reset();
  // Also clears a flag raised by earlier edits, so a caller that wants the reset to count as an
  // edit raises it afterwards.
  m_bModified = false;
}

namespace {

// Stores the value held to its range unless it equals the stored one as passed; true on a change.
bool Store(double& f, double fNew, double fMin, double fMax) {
  // The test comes before the clamping. With 128 stored and 128 the limit, passing 200 stores 128
  // again and still returns true.
  if (fNew == f) return false;
  f = std::min(fMax, std::max(fMin, fNew));
  return true;
}

}  // namespace

void QvMaterial::Set_fKn(double f) {
  // The lower limit of 1 also keeps the divisor in TransmissDirection above zero.
  if (Store(m_surface.fKn, f, 1.0, 2.0)) Set_bModified(true);
}

void QvMaterial::Set_fShininess(double f) {
  // The limit of 128 matches Get_fShininess_t, which multiplies by 1/128: the default 60 reads as
  // 0.46875.
  if (Store(m_surface.fShininess, f, 0.0, 128.0)) Set_bModified(true);
}

void QvMaterial::Set_fEmission(double f) {
  if (Store(m_surface.fEmission, f, 0.0, 1.0)) Set_bModified(true);
}

void QvMaterial::Set_fFuzz(double f) {
  if (Store(m_surface.fFuzz, f, 0.0, 1.0)) Set_bModified(true);
}

void QvMaterial::Set_fTexScale(double f) {
  if (Store(m_surface.fTexScale, f, 0.001, std::numeric_limits<double>::max())) Set_bModified(true);
}
