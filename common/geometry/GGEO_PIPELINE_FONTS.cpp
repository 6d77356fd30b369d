// The GL pipeline's font table, its immediate text interface and the developer's font and image
// converter.
#include <GL/gl.h>

#include <boost/make_shared.hpp>

#include <filesystem>
#include <vector>

#include "basics/GGENERIC_UTILS_PARSER.h"
#include "basics/QvUtf8.h"
#include "basics/QvFileFilter.h"
#include "basics/QvOSDependent.h"
#include "geometry/GGEO_PIPELINE_GL.h"
#include "geometry/QvGLFont.h"
#include "geometry/QvGLTexture.h"
#include "geometry/QvTXF.h"

// Slots below RX_GLFONT_HELVETICA hold bitmap fonts obtained from fntGetBitmapFont, which no
// method here deletes. Slots from RX_GLFONT_HELVETICA on hold texture fonts made with new, and the
// table owns them. A slot without a font is null, and SelectGLFont refuses it.
QvGLFont* QvPipelineGL::m_pGLFont[RX_GLFONT_COUNT] = {};
// Carries the text state that the text calls share: current font, point size, slant and position.
// It is null until LoadGLBitmapFonts has run and again after DeleteGLFonts, and the text calls
// then do nothing.
QvGLFontRenderer* QvPipelineGL::m_pGLFontRenderer = nullptr;
// Working font of the converter, owned here. Kinds 0 and 4 of Test_TempTXF replace it; kinds 1 and
// 6 and Draw_TempTXF use it and accept null.
QvTXF* QvPipelineGL::m_pTempTXF = nullptr;

namespace {

// Indexed by font number minus RX_GLFONT_HELVETICA, so the order of the names must follow the font
// numbers. A list shorter than the range would still compile and leave null names at its end.
const wchar_t* const s_awszFontFiles[RX_GLFONT_COUNT - RX_GLFONT_HELVETICA] = {
    L"if_helvetica.txf",           L"if_helvetica_bold.txf",       L"if_helvetica_boldoblique.txf",
    L"if_helvetica_oblique.txf",   L"if_courier.txf",              L"txf_icons_main_4.txf",
    L"txf_icons_main_8.txf",       L"txf_icons_dial_4.txf",        L"txf_icons_message_4.txf",
    L"txf_icons_main_mask_4.txf",  L"txf_icons_main_mask_8.txf",   L"txf_icons_dial_mask_4.txf",
    L"txf_icons_test_4.txf"};

// Null stands for both "no renderer" and "no font chosen", so the text calls need a single test
// before they draw.
QvGLFont* CurrentFont() {
  return QvPipelineGL::m_pGLFontRenderer ? QvPipelineGL::m_pGLFontRenderer->m_pFont : nullptr;
}

// One file chosen in an open or save panel for one kind of file; false when cancelled.
bool ChooseFile(bool bOpen, const wchar_t* wszTitle, qvFileFilter eFilter, std::wstring* pwszPath) {
  const std::vector<qvFileFilter> vFilters(1, eFilter);
  return QvOSDependent::Get_spOSDependent()->Get_wszOSPanelFileName(bOpen, nullptr, &vFilters, pwszPath, false,
                                                                    wszTitle, nullptr, nullptr, false, nullptr);
}

void Fail(const wchar_t* wszMessage) { QvOSDependent::Get_spOSDependent()->Get_bOSPanelError(wszMessage); }

// The converter's texture: a new generic UI texture read from the file.
boost::shared_ptr<QvGLTexture> NewTempTexture() {
  // Held in the static member so that Draw_TempTXF can show the picture later. The previous
  // texture loses this reference even when the read that follows fails.
  QvPipelineGL::m_spTemspGLTexture = boost::make_shared<QvGLTexture>(QV_GLTEXTUREUI_GENERIC);
  return QvPipelineGL::m_spTemspGLTexture;
}

}  // namespace

// The order matters: the bitmap step creates the renderer, and the texture step returns false
// without one.
bool QvPipelineGL::LoadGLFonts() { return LoadGLBitmapFonts() && LoadGLTextureFonts(); }

// Starts the text state afresh: a reload loses the chosen font, size and position and goes back to
// 24 points.
bool QvPipelineGL::LoadGLBitmapFonts() {
  delete m_pGLFontRenderer;
  m_pGLFontRenderer = new QvGLFontRenderer();
  for (int i = 0; i < RX_GLFONT_HELVETICA; ++i) m_pGLFont[i] = fntGetBitmapFont(i);
  // On a first load this slot is still null. LoadGLTextureFonts takes a null current font as a
  // request for Helvetica and fills it in.
  m_pGLFontRenderer->m_pFont = m_pGLFont[RX_GLFONT_HELVETICA];
  m_pGLFontRenderer->m_fPointSize = 24.0f;
  return true;
}

bool QvPipelineGL::LoadGLTextureFonts() {
  if (!m_pGLFontRenderer) return false;
  // A bitmap font chosen meanwhile stays the current one; a texture font (or none) is replaced by
  // the new Helvetica, as the fonts it pointed at go.
  bool bTextureCurrent = !m_pGLFontRenderer->m_pFont;
  // The comparison has to come before the loop that deletes the fonts; afterwards the slots hold
  // new addresses and the old current font could not be recognised.
  for (int i = RX_GLFONT_HELVETICA; i < RX_GLFONT_COUNT; ++i)
    if (m_pGLFontRenderer->m_pFont == m_pGLFont[i]) bTextureCurrent = true;
  for (int i = RX_GLFONT_HELVETICA; i < RX_GLFONT_COUNT; ++i) {
    const boost::shared_ptr<QvOSDependent> spOS = QvOSDependent::Get_spOSDependent();
    // The font constructor takes a narrow path, so the wide resource path is encoded as UTF-8
    // first.
    const std::string szPath = QvUtf8::Encode(
        spOS->Get_wszOSCompleteFileName(QV_PREDEFDIR_RESOURCES, s_awszFontFiles[i - RX_GLFONT_HELVETICA]));
    delete m_pGLFont[i];
    m_pGLFont[i] = new QvGLFontTexture(szPath.c_str(), nullptr, GL_NEAREST, GL_LINEAR_MIPMAP_LINEAR);
  }
  if (bTextureCurrent) m_pGLFontRenderer->m_pFont = m_pGLFont[RX_GLFONT_HELVETICA];
  return true;
}

// The renderer goes first because its current font may be one of the texture fonts deleted next.
// The slots are nulled so that a second call, or a later load, deletes nothing twice. Bitmap slots
// keep their pointers.
bool QvPipelineGL::DeleteGLFonts() {
  delete m_pGLFontRenderer;
  m_pGLFontRenderer = nullptr;
  for (int i = RX_GLFONT_HELVETICA; i < RX_GLFONT_COUNT; ++i) {
    delete m_pGLFont[i];
    m_pGLFont[i] = nullptr;
  }
  return true;
}

// Returns null for a number outside the table as well as for an empty slot, which lets
// SelectGLFont check both at once.
QvGLFont* QvPipelineGL::Get_pGLFont(int eFont) {
  return (eFont >= 0 && eFont < RX_GLFONT_COUNT) ? m_pGLFont[eFont] : nullptr;
}

// On failure the font chosen before stays current.
bool QvPipelineGL::SelectGLFont(int eFont) {
  if (!m_pGLFontRenderer || !Get_pGLFont(eFont)) return false;
  m_pGLFontRenderer->m_pFont = m_pGLFont[eFont];
  return true;
}

bool QvPipelineGL::SelectGLFontTexture(bool bBold, bool bItalic, bool bFixed) {
  int e = RX_GLFONT_HELVETICA;
  if (bFixed)
    e = RX_GLFONT_COURIER;
  else if (bBold)
    e = bItalic ? RX_GLFONT_HELVETICA_OBLIQUE : RX_GLFONT_HELVETICA_BOLD;
  else if (bItalic)
    e = RX_GLFONT_HELVETICA_BOLDOBLIQUE;
  return SelectGLFont(e);
}

void QvPipelineGL::glSetFontPointSize(double fSize) {
  if (m_pGLFontRenderer) m_pGLFontRenderer->m_fPointSize = static_cast<float>(fSize);
}

// The current font is looked up anew here, in glPutS and in glFontEnd. Selecting another font
// between begin and end would therefore end a font that was not begun.
void QvPipelineGL::glFontBegin() {
  if (QvGLFont* p = CurrentFont()) p->Begin();
}

// Sets the position that glPutS hands to the font. It is kept in the renderer, so it needs
// LoadGLBitmapFonts first and is silently dropped without it.
void QvPipelineGL::glStart2f(double x, double y) {
  if (!m_pGLFontRenderer) return;
  m_pGLFontRenderer->m_fPos[0] = static_cast<float>(x);
  m_pGLFontRenderer->m_fPos[1] = static_cast<float>(y);
  m_pGLFontRenderer->m_fPos[2] = 0.0f;
}

void QvPipelineGL::glPutS(const char* szText, const double* pClip) {
  if (QvGLFont* p = CurrentFont())
    p->Puts(m_pGLFontRenderer->m_fPos, m_pGLFontRenderer->m_fPointSize, m_pGLFontRenderer->m_fSlant, szText, pClip);
}

void QvPipelineGL::glFontEnd() {
  if (QvGLFont* p = CurrentFont()) p->End();
}

namespace {

// One alert for a failed step of the converter, naming the file and the reason: none when the
// reader it called has told it already (the picture reader names the file and says why).
class QvToolFailure {
public:
  // Takes the count of alerts at construction, so the object must exist before the reader is
  // called. An alert raised by the reader then makes the counts differ, and Tell stays silent.
  QvToolFailure() : m_nShownBefore(QvOSDependent::Get_spOSDependent()->Get_nErrorsShown()) {}
  void Tell(const std::wstring& wszWhat, const std::wstring& wszPath, const std::wstring& wszWhy) const {
    if (QvOSDependent::Get_spOSDependent()->Get_nErrorsShown() != m_nShownBefore) return;
    // Only the last part of the path is shown: for "fonts/a.txf" the message begins: The font
    // "a.txf" cannot be read.
    const std::wstring wszMessage =
        wszWhat + L" \"" + QvUtf8::DecodeName(std::filesystem::path(QvUtf8::EncodeName(wszPath)).filename().native()) + L"\" " + wszWhy;
    Fail(wszMessage.c_str());
  }
  // A file that was to be read and is not there: told, and true.
  bool TellGone(const std::wstring& wszWhat, const std::wstring& wszPath) const {
    std::error_code ec;
    // The error_code overload does not throw on a file system error; it answers false, and the
    // file is then reported as not existing.
    if (std::filesystem::exists(std::filesystem::path(QvUtf8::EncodeName(wszPath)), ec)) return false;
    Tell(wszWhat, wszPath, L"cannot be read: the file does not exist.");
    return true;
  }
  // A file that was to be read: gone, or there and refused for the reason given.
  void TellRead(const std::wstring& wszWhat, const std::wstring& wszPath, const wchar_t* wszRefused) const {
    if (!TellGone(wszWhat, wszPath)) Tell(wszWhat, wszPath, std::wstring(L"cannot be read: ") + wszRefused);
  }

private:
  unsigned m_nShownBefore;
};

}  // namespace

// Runs one converter step, chosen by number. The result is true for a cancelled panel, a failed
// step and an unknown number alike; the user learns of a failure only through the alert.
bool QvPipelineGL::Test_TempTXF(int eKind) {
  std::wstring wszPath;
  const QvToolFailure failure;
  switch (eKind) {
    case 0:
      // The old font is dropped before the panel opens, so cancelling leaves the converter without
      // a font.
      delete m_pTempTXF;
      m_pTempTXF = nullptr;
      if (!ChooseFile(true, L"TXF", QV_FILEFILTER_TXF, &wszPath)) break;
      m_pTempTXF = new QvTXF();
      if (!m_pTempTXF->Load(QvUtf8::EncodeName(wszPath).c_str()))
        failure.TellRead(L"The font", wszPath, L"the file is damaged or not a TXF font.");
      break;
    case 1:
      if (!m_pTempTXF || !ChooseFile(false, L"TXF", QV_FILEFILTER_TXF, &wszPath)) break;
      if (!m_pTempTXF->Save(QvUtf8::EncodeName(wszPath).c_str()))
        failure.Tell(L"The font", wszPath, L"cannot be written: the file cannot be created.");
      break;
    case 2: {
      if (!ChooseFile(true, L"BMP", QV_FILEFILTER_BMP, &wszPath)) break;
      const boost::shared_ptr<QvGLTexture> spTexture = NewTempTexture();
      if (!spTexture->ReadImage(wszPath.c_str(), true, true, true, true)) {
        failure.TellRead(L"The picture", wszPath, L"the file is damaged, or too large for a texture.");
        break;
      }
      // The written image sits beside the picture under its name with the image extension.
      const std::wstring wszOut = QvUtf8::DecodeName(std::filesystem::path(QvUtf8::EncodeName(wszPath)).replace_extension(".xim").native());
      if (!spTexture->Write(wszOut.c_str()))
        failure.Tell(L"The image", wszOut, L"cannot be written: the file cannot be created.");
      break;
    }
    case 3: {
      if (!ChooseFile(true, L"XIM", QV_FILEFILTER_XIM, &wszPath)) break;
      const boost::shared_ptr<QvGLTexture> spTexture = NewTempTexture();
      if (!spTexture->Read_XIM(wszPath.c_str(), true)) {
        failure.TellRead(L"The image", wszPath, L"the file is damaged or cut short.");
        break;
      }
      // Writes over the file just read, under the same path. The break after a failed read is what
      // keeps a damaged image from being written back.
      if (!spTexture->Write(wszPath.c_str()))
        failure.Tell(L"The image", wszPath, L"cannot be written: the file cannot be replaced.");
      break;
    }
    case 4:
      delete m_pTempTXF;
      m_pTempTXF = nullptr;
      if (!ChooseFile(true, L"BMP", QV_FILEFILTER_BMP, &wszPath)) break;
      m_pTempTXF = new QvTXF();
      // Absence is tested first, so the alert about cell sizes appears only for a picture that
      // exists.
      if (!m_pTempTXF->LoadBMP(QvUtf8::EncodeName(wszPath).c_str(), true) && !failure.TellGone(L"The picture", wszPath))
        failure.Tell(L"The sheet", wszPath, L"cannot be made a font: it is too small or too large for its cells.");
      break;
    case 6:
      delete m_pGLFont[RX_GLFONT_ICONS_TEST_4];
      m_pGLFont[RX_GLFONT_ICONS_TEST_4] = nullptr;
      // Without a working font the test slot stays null, and SelectGLFont refuses it.
      if (m_pTempTXF)
        m_pGLFont[RX_GLFONT_ICONS_TEST_4] = new QvGLFontTexture(nullptr, m_pTempTXF, GL_NEAREST, GL_LINEAR_MIPMAP_LINEAR);
      break;
    case 7:
      if (!ChooseFile(true, L"BMP", QV_FILEFILTER_BMP, &wszPath)) break;
      if (!QvTXF::SplitBMP(QvUtf8::EncodeName(wszPath).c_str()) && !failure.TellGone(L"The picture", wszPath))
        failure.Tell(L"The sheet", wszPath,
                     L"cannot be split: its sides are not multiples of 8, or a cell cannot be written.");
      break;
    default:
      break;
  }
  return true;
}

bool QvPipelineGL::Draw_TempTXF() {
  // Font and texture are drawn over the same square, from -50 to 50 each way, the texture second.
  // Either may be missing.
  if (m_pTempTXF) m_pTempTXF->Draw(-50, -50, 50, 50);
  if (m_spTemspGLTexture)
    m_spTemspGLTexture->Draw_GL(QV_TEXFUNCTION_DECAL, -50.0f, -50.0f, 50.0f, 50.0f, false, false, 1.0f);
  return true;
}
