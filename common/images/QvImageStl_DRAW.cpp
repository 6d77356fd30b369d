// How an image reaches the screen and the inspector: its texture made on demand from the raster,
// a vector image rasterised from its drawing, the image drawn into a view's rectangle, the framed
// preview and icon of its media entry, its inspector page and its automatic colours.
//
// ---- Texture ----
// ---- Drawing ----
// ---- Previews ----
// ---- Inspector ----
#include "basics/QvColorRgba.h"
#include "basics/QvOSDependent.h"
#include "basics/QvUtf8.h"
#include "geometry/GGEO_GL.h"
#include "geometry/GSITEM_HOST.h"
#include "geometry/QvGLTexRegion.h"
#include "geometry/QvGLTexture.h"
#include "geometry/QvInspectorSheet.h"
#include "geometry/QvSliderData.h"
#include "geometry/QvSystemInfo.h"
#include "images/QvDrawing.h"
#include "images/QvImageStl.h"
#include "images/QvUniDrawer.h"
#include "maths/MVECTOR.h"

#include <GL/gl.h>
#include <boost/make_shared.hpp>

#include <algorithm>
#include <cstddef>
#include <cwchar>
#include <filesystem>

namespace {

// Every image texture is drawn through this one whole-texture region (drawing thread).
const QvGLTexRegion& Get_regionTemp() {
  // Built on the first call and kept until the process ends. The four floats span the texture from
  // 0 to 1 in both directions.
  static const boost::shared_ptr<QvGLTexRegion> s_spRegion_temp =
      boost::make_shared<QvGLTexRegion>(QV_SYSCOLOR8_ALICE_BLUE, 0.0f, 0.0f, 1.0f, 1.0f);
  return *s_spRegion_temp;
}

// The UI shade the missing-texture notice is written in.
constexpr int kNoticeShade = 8;

}  // namespace

// ---- Texture --------------------------------------------------------------------------------------

bool QvImageStl::MakeTexture(const wchar_t* wszNameFormat) {
  // wszNameFormat must hold exactly two %i, for width and height. "Image Tex (%i x %i)" on a 640
  // by 480 image gives "Image Tex (640 x 480)".
  wchar_t wszName[64];
  std::swprintf(wszName, 64, wszNameFormat, static_cast<int>(m_nNx), static_cast<int>(m_nNy));
  const boost::shared_ptr<QvGLTexture> spTexture = boost::make_shared<QvGLTexture>(QV_GLTEXTUREUI_GENERIC);
  // A failed InitTex returns before m_spTexture is assigned, so the image keeps whatever texture
  // it had.
  if (!spTexture->InitTex(wszName, false, m_nNx, m_nNy, 4, QV_TEXFUNCTION_MODULATE, false, false, true, 0, 0.0f))
    return false;
  // The texture holds its image without owning it: the image owns the texture, and its destructor
  // unlinks the two, so neither keeps the other alive.
  spTexture->m_spImageItem = boost::shared_ptr<QvItem>(this, [](QvItem*) {});
  m_spTexture = spTexture;
  return true;
}

// An existing texture is refreshed from the samples, not made again. If none can be made,
// m_spTexture stays null and Draw_GL falls back to its notice.
bool QvImageStl::OnEnteringEdit() {
  if (m_spTexture) return m_spTexture->UpdateImage();
  if (!MakeTexture(L"Image Tex (%i x %i)")) return false;
  return m_spTexture->UpdateImage();
}

// Creating m_spDrawing here turns the image into a vector one for Draw_GL and GenPreview, which
// both test that pointer. The order matters: the drawing gets its size, then renders, then its
// pixels overwrite the image's samples, and last the texture is refreshed from them.
bool QvImageStl::UpdateVectorImage() {
  if (!m_spDrawing) m_spDrawing = boost::make_shared<QvDrawing>();
  if (!m_spDrawing->Init(m_nNx, m_nNy, true)) return false;
  if (!m_spTexture && !MakeTexture(L"Image NPOT Tex (%i x %i)")) return false;
  m_spDrawing->UpdateImage(0.0f, 0.0f, static_cast<float>(m_nNx), static_cast<float>(m_nNy), 1.0f);
  // Pixel coordinates count from 1 up to and including the size, so a 4 by 3 image visits x 1 to 4
  // and y 1 to 3. The two calls take their arguments in different orders: position first when
  // reading, colour first when writing.
  for (unsigned y = 1; y <= m_nNy; ++y)
    for (unsigned x = 1; x <= m_nNx; ++x) {
      double rgba[4] = {0.0, 0.0, 0.0, 0.0};
      m_spDrawing->Get_cPixel(x, y, rgba);
      Set_cPixel(rgba, x, y);
    }
  if (!m_spTexture->UpdateImage()) return false;
  // Cleared last. A failure above returns without reaching this line, so a drawing still marked
  // for update is tried again at the next Draw_GL.
  m_spDrawing->m_bUpdateImage = false;
  return true;
}

// Without a texture the filters are dropped, not remembered, so a texture made later does not get
// them.
void QvImageStl::Set_eTexMinMagFilter(qvTexMinFilter eMin, qvTexMagFilter eMag) {
  if (!m_spTexture) return;
  m_spTexture->m_eMinFilter = eMin;
  m_spTexture->m_eMagFilter = eMag;
}

// ---- Drawing --------------------------------------------------------------------------------------

bool QvImageStl::Draw_GL(float x1, float y1, float x2, float y2, bool /*bFlag*/, float fZoom, QvSliderData* pSlider) {
  // The gradient backdrop is drawn for raster images alone. Its two greys are 0.49 and 0.25, or
  // 0.29 and 0.05 while a drop cue is showing: both 0.20 darker.
  if (!m_spDrawing) {
    const QvDragDropState* pDrag = QvItemHost::Get_spItemHost()->Get_pDragDropState();
    const bool bDropCue = pDrag && pDrag->m_bDropCue;
    const float fTop = bDropCue ? 0.29f : 0.49f, fBottom = bDropCue ? 0.05f : 0.25f;
    QvUniDrawer::SolidQuad(x1, y1, x2, y2, fTop, fTop, fTop, 1.0f, QV_BACKDRAWTYPE_GRADIENT_VERTICAL, fBottom, fBottom,
                           fBottom, QV_STIPPLEPATTERN_HALFTONE_LIGHT);
  }
  const float ox = pSlider ? pSlider->m_fOffset[0] : 0.0f, oy = pSlider ? pSlider->m_fOffset[1] : 0.0f;
  // Runs before m_spTexture is tested below, because it can create that texture. Its result is
  // ignored: after a failure the draw goes on with whatever texture there is.
  if (m_spDrawing && m_spDrawing->m_bUpdateImage) UpdateVectorImage();
  const float fW = x2 - x1, fH = y2 - y1;
  const float u = static_cast<float>(m_nNx) * fZoom, v = static_cast<float>(m_nNy) * fZoom;
  // The zoomed picture is centred in the view and then shifted by the slider's offset. With a view
  // from 0 to 200, a picture 100 wide, zoom 1 and no offset, the edges fall at 50 and 150.
  const float fLeft = x1 - ox + fW / 2 - u / 2, fRight = x1 - ox + fW / 2 + u / 2;
  const float fBottomEdge = y1 - oy + fH / 2 - v / 2, fTopEdge = y1 - oy + fH / 2 + v / 2;

  // Saves the GL state so that the depth test and anything else changed below comes back at
  // glPopAttrib. A return added between the two would leave an entry on GL's attribute stack at
  // each draw.
  glPushAttrib(GL_ALL_ATTRIB_BITS);
  glDisable(GL_DEPTH_TEST);
  if (m_spTexture) {
    // MakeTexture asked for modulate. With replace, the current GL colour does not tint the
    // picture.
    m_spTexture->Set_nTexFunction(GL_REPLACE);
    m_spTexture->BeginTexture(GL_CLAMP);
    // The corners run round the rectangle in order; swapping two neighbours would fold the quad
    // over itself.
    const QvVector4f aCorners[4] = {QvVector4f(x1, y1, 0.0), QvVector4f(x1, y2, 0.0), QvVector4f(x2, y2, 0.0),
                                    QvVector4f(x2, y1, 0.0)};
    m_spTexture->Draw_GL_TexQuad(Get_regionTemp(), aCorners);
    m_spTexture->EndTexture();
  } else {
    // With no texture, a notice with the image's name is placed at the middle of the rectangle,
    // and the draw still returns true.
    const QvSystemInfo& info = QvItem::m_systemInfo;
    const double rgb[3] = {info.Get_fGLUIColor_R(kNoticeShade), info.Get_fGLUIColor_G(kNoticeShade),
                           info.Get_fGLUIColor_B(kNoticeShade)};
    QvGeoDrawHost::Get_spGeoDrawHost()->DrawText_GL(L"TextureArray doesn't exist for: " + Get_wszName(), x1 + fW / 2,
                                                    y1 + fH / 2, rgb, 1.0f, 11.0f);
  }
  glPopAttrib();
  if (pSlider) {
    // The offset cancels out in the differences, leaving twice the zoomed size against the view's
    // size. A picture 100 wide at zoom 2 gives 400 for the first axis.
    pSlider->SetMetrics(0, 2.0f * (fRight - fLeft), fW);
    pSlider->SetMetrics(1, 2.0f * (fTopEdge - fBottomEdge), fH);
  }
  return true;
}

// ---- Previews -------------------------------------------------------------------------------------

bool QvImageStl::GenPreview(boost::shared_ptr<QvGLUnit>& /*spUnit*/, boost::shared_ptr<QvGLTexture>& spPreview,
                            boost::shared_ptr<QvGLTexture>& spIcon, std::vector<bool>* /*pvbFlags*/) {
  // The caller supplies the preview texture, and that texture's own size is the size the picture
  // is composed to.
  if (!spPreview) return false;
  // Unlike Draw_GL this does not look at m_bUpdateImage: the drawing is rasterised for every
  // preview, since the copy below reads the samples and not the drawing.
  if (m_spDrawing) UpdateVectorImage();
  const boost::shared_ptr<QvImageStl> spPicture = New_spScratchImage(m_nNx, m_nNy, 3);
  if (!spPicture || m_nNx == 0 || m_nNy == 0) return false;
  // The colour planes as Get_cPixel reads them (a grey one three times), for the blur to shrink.
  const std::size_t nPlane = static_cast<std::size_t>(m_nNx) * m_nNy;
  // Guards the copy against reading past the end when the samples do not cover the full size. The
  // scratch image then stays as it was handed over.
  if (m_vfSamples.size() >= nPlane * m_nChannels)
    for (std::size_t c = 0; c < 3; ++c) {
      // Samples lie plane after plane, so in a 4 by 3 image, with 12 samples a plane, the third
      // plane starts at 24. With one or two channels plane 0 is copied three times and a second
      // plane is left out, as is a fourth.
      const auto itFrom = m_vfSamples.begin() + static_cast<std::ptrdiff_t>((m_nChannels <= 2 ? 0 : c) * nPlane);
      std::copy(itFrom, itFrom + static_cast<std::ptrdiff_t>(nPlane),
                spPicture->m_vfSamples.begin() + static_cast<std::ptrdiff_t>(c * nPlane));
    }
  if (!QvGLTexture::GenPreview_Composit(m_nNx, m_nNy, spPreview->m_nNx, spPreview->m_nNy, spPicture.get(),
                                        QV_GLTEXTUREUI_MEDIA_IMAGE, 3, 0.0f, 0.0f, true, spPreview.get()))
    return false;
  // The icon is shrunk from the finished preview, so the preview has to be composed first.
  return QvGLTexture::GenPreview_ResizedIcon(spPreview.get(), spIcon.get());
}

// pColors must have room for four colours. The first three become opaque white and the fourth
// opaque black; the image is tested for null but its pixels are not read.
bool QvImageStl::ExtractAutoColors(const boost::shared_ptr<QvImageStl>& spImage, QvColorRgba* pColors) {
  if (!spImage || !pColors) return false;
  pColors[3] = QvColorRgba(0.0, 0.0, 0.0, 1.0);
  for (int zi = 0; zi < 3; ++zi) pColors[zi] = QvColorRgba(1.0, 1.0, 1.0, 1.0);
  return true;
}

// ---- Inspector ------------------------------------------------------------------------------------

namespace {
constexpr int kImagePage = 0;  // "Main", the image's one page
// Positions of the input rows in kMain, counted from 0. They are odd because each label comes just
// before its input: "Depth:" is row 4 and its input row 5. Moving or inserting a row there means
// renumbering here.
enum : int { kName = 1, kResolution = 3, kDepth = 5, kFormat = 7, kPath = 9, kSize = 11 };

// Up to 1048575 bytes the size is given in whole K, rounded down: 1536 gives "1K" and 1048575
// gives "1023K". From 1048576 on it is given in megabytes, starting at "1.00MB".
std::wstring SizeText(std::uintmax_t nBytes) {
  wchar_t wsz[32];
  if (nBytes > 0xFFFFF)
    std::swprintf(wsz, 32, L"%3.2fMB", static_cast<double>(static_cast<float>(nBytes) * (1.0f / 1024.0f) * (1.0f / 1024.0f)));
  else
    std::swprintf(wsz, 32, L"%iK", static_cast<int>(nBytes / 1024));
  return wsz;
}
}  // namespace

bool QvImageStl::UpdateInspectorSheet(boost::shared_ptr<QvInspectorSheet> spSheet, bool bMultiple) {
  if (!spSheet) return false;
  QvInspectorSheet& sheet = *spSheet;
  // The rows and the title are set while the sheet has no page yet; later calls rewrite the
  // entries alone. bMultiple therefore has no effect on a sheet already built.
  if (sheet.m_nPages == 0) {
    static const qvInspectorRow kMain[] = {{L"Name:", QV_UICONTROL_TEXT, QV_UIREFRESH_NONE, 0, 0, 1, 3},
                                           {L"", QV_UICONTROL_INPUT, QV_UIREFRESH_VIEW_BOXES, 0, 1, 3, 3},
                                           {L"Resolution:", QV_UICONTROL_TEXT, QV_UIREFRESH_NONE, 1, 0, 1, 3},
                                           {L"", QV_UICONTROL_INPUT, QV_UIREFRESH_VIEW_BOXES, 1, 1, 3, 3},
                                           {L"Depth:", QV_UICONTROL_TEXT, QV_UIREFRESH_NONE, 2, 0, 1, 3},
                                           {L"", QV_UICONTROL_INPUT, QV_UIREFRESH_VIEW_BOXES, 2, 1, 3, 3},
                                           {L"Format:", QV_UICONTROL_TEXT, QV_UIREFRESH_NONE, 3, 0, 1, 3},
                                           {L"", QV_UICONTROL_INPUT, QV_UIREFRESH_VIEW_BOXES, 3, 1, 3, 3},
                                           {L"Path:", QV_UICONTROL_TEXT, QV_UIREFRESH_NONE, 4, 0, 1, 3},
                                           {L"", QV_UICONTROL_INPUT, QV_UIREFRESH_VIEW_BOXES, 4, 1, 3, 3},
                                           {L"Size:", QV_UICONTROL_TEXT, QV_UIREFRESH_NONE, 5, 0, 1, 3},
                                           {L"", QV_UICONTROL_INPUT, QV_UIREFRESH_VIEW_BOXES, 5, 1, 3, 3}};
    // The 12 is the number of rows in kMain and must change with it.
    sheet.Add_spPage_FromRows(L"Main", kMain, 12);
    sheet.m_wszTitle = bMultiple ? L"Multiple Images" : L"Image";
  }
  sheet.SetInspectorPageEntry_wsz(kImagePage, kName, Get_wszName().c_str());
  wchar_t wszResolution[48];
  std::swprintf(wszResolution, 48, L"%i x %i", static_cast<int>(m_nNx), static_cast<int>(m_nNy));
  sheet.SetInspectorPageEntry_wsz(kImagePage, kResolution, wszResolution);
  // This flag is set for every input except the name, the one entry that ApplyInspectorPageEntry
  // acts on.
  sheet.SetInspectorPageEntry_b(kImagePage, kResolution, true);
  // The depth is 24-bit whatever the channels: the inspector has always said so.
  sheet.SetInspectorPageEntry_wsz(kImagePage, kDepth, L"24-bit");
  sheet.SetInspectorPageEntry_b(kImagePage, kDepth, true);

  const boost::shared_ptr<QvItem> spEntry = QvItemHost::Get_spItemHost()->Get_spMediaEntryItem(Get_spAssociatedMediaEntry());
  // An image without a media entry has no file to describe. The format, path and size entries are
  // left untouched by this call, which still counts as a success.
  if (!spEntry) return true;
  const std::filesystem::path fsPath(spEntry->Get_wfsPath().native());
  qvFileFilter eFilter{};
  // The format is judged by the file's extension, not its contents; an extension that is not
  // recognised gives an empty text.
  const std::wstring wszFormat = QvOSDependent::Get_eFilter(QvUtf8::Decode(fsPath.extension().native()), &eFilter)
                                     ? QvOSDependent::Get_wszOSExtDetailString(eFilter)
                                     : std::wstring();
  sheet.SetInspectorPageEntry_wsz(kImagePage, kFormat, wszFormat.c_str());
  // The file name alone is shown, without its folders.
  sheet.SetInspectorPageEntry_wsz(kImagePage, kPath, QvUtf8::Decode(fsPath.filename().native()).c_str());
  std::error_code ec;
  // The error_code form does not throw for a file that is gone or unreadable; the size then shows
  // as "0K".
  const std::uintmax_t nBytes = std::filesystem::file_size(fsPath, ec);
  sheet.SetInspectorPageEntry_wsz(kImagePage, kSize, SizeText(ec ? 0 : nBytes).c_str());
  for (const int zi : {kFormat, kPath, kSize}) sheet.SetInspectorPageEntry_b(kImagePage, zi, true);
  return true;
}

bool QvImageStl::ApplyInspectorPageEntry(boost::shared_ptr<QvInspectorSheet> spSheet, int ziPage,
                                         boost::shared_ptr<QvInspectorEntry> spEntry, bool bRefill, bool /*bSpare*/,
                                         bool /*bFromPanel*/) {
  // The name input: an image's name always comes from its path, so this changes nothing.
  if (ziPage == kImagePage && spEntry && spEntry->m_ziEntry == kName) Set_wszName(spEntry->m_wsz.c_str());
  // The refill writes the image's own values back over what was typed. Entries other than the name
  // are accepted without effect, and the result is true for them too.
  if (bRefill && spSheet) UpdateInspectorSheet(spSheet, false);
  return true;
}
