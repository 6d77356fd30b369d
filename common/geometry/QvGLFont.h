// Immediate-mode GL glyph fonts at a 3D pen position: the abstract QvGLFont, the seven built-in
// bitmap fonts (glBitmap glyphs) and the texture fonts read from TXF files (one textured quad a
// glyph). The GL pipeline keeps the process's table of them (QvPipelineGL::LoadGLFonts). Loading
// and drawing need the GL context current on the calling thread.
#pragma once

#include <string>
#include <vector>

class QvTXF;

// The toolkit's messages: "<severity>: <message>" in the system log (DEBUG as information, WARNING
// as a warning, FATAL as an error). FATAL is reported like the others and returns: the caller
// leaves undone what it was asked (a font that cannot be had is left empty) and the program goes on.
enum ulSeverity : int { UL_DEBUG = 0, UL_WARNING = 1, UL_FATAL = 2 };
void ulSetError(ulSeverity eSeverity, const char* szFormat, ...);
// The last message reported (tests read it).
const char* ulGetError();
// The first n characters equal ignoring ASCII case, both at least n long; null counts as empty.
bool ulStrNEqual(const char* a, const char* b, int n);
// A new array holding a copy of the text (null taken as empty); the caller deletes it with delete[].
char* ulStrDup(const char* sz);
// The fonts need no start: does nothing.
void fntInit();

class QvGLFont {
public:
  QvGLFont() = default;
  virtual ~QvGLFont() = default;
  QvGLFont(const QvGLFont&) = delete;
  QvGLFont& operator=(const QvGLFont&) = delete;

  virtual void Get_pBBox(const char* szText, float fSize, float fSlant, float* pfLeft, float* pfRight,
                         float* pfBottom, float* pfTop) = 0;
  // pPos (x, y, z) is advanced by what is drawn.
  virtual void Putch(float* pPos, float fSize, float fSlant, char c) = 0;
  // pClip, when given, word-wraps: [1] the right limit, [2] the bottom limit.
  virtual void Puts(float* pPos, float fSize, float fSlant, const char* szText, const double* pClip) = 0;
  virtual void Begin() = 0;
  virtual void End() = 0;
  virtual int Load(const char* szPath, int eMagFilter, int eMinFilter) = 0;
  virtual void SetFixedPitch(int bFixed) = 0;
  virtual int IsFixedPitch() const = 0;
  virtual void SetWidth(float fWidth) = 0;
  virtual void SetGap(float fGap) = 0;
  virtual float GetWidth() const = 0;
  virtual float GetGap() const = 0;
  virtual int HasGlyph(char c) const = 0;
};

// Glyph record: byte 0 the width (also the advance), then `height` rows bottom first, each
// ceil(width / 8) bytes, most significant bit leftmost.
class QvGLFontBitmap : public QvGLFont {
public:
  // The glyphs for codes 1 to 255 are drawn from the DejaVu face of the resources folder at the
  // pixel size when first needed; a face that cannot be read leaves the font without glyphs.
  QvGLFontBitmap(const wchar_t* wszFace, int nPixelSize, int nHeight, float fXOrigin, float fYOrigin);

  void Get_pBBox(const char* szText, float fSize, float fSlant, float* pfLeft, float* pfRight, float* pfBottom,
                 float* pfTop) override;
  void Putch(float* pPos, float fSize, float fSlant, char c) override;
  void Puts(float* pPos, float fSize, float fSlant, const char* szText, const double* pClip) override;
  void Begin() override;
  void End() override;
  int Load(const char*, int, int) override { return -1; }
  void SetFixedPitch(int b) override { m_bFixedPitch = b; }
  int IsFixedPitch() const override { return m_bFixedPitch; }
  void SetWidth(float f) override { m_fWidth = f; }
  void SetGap(float f) override { m_fGap = f; }
  float GetWidth() const override { return m_fWidth; }
  float GetGap() const override { return m_fGap; }
  int HasGlyph(char c) const override;

  int Get_nHeight() const { return m_nHeight; }
  // The glyph's width (its advance), 0 outside the table or for an empty glyph.
  int Get_nGlyphWidth(char c) const;

private:
  void Build() const;
  const std::vector<unsigned char>* Glyph(char c) const;
  void DrawGlyph(const std::vector<unsigned char>& glyph) const;

  std::wstring m_wszFace;
  int m_nPixelSize;
  int m_nHeight;
  float m_fXOrigin;
  float m_fYOrigin;
  int m_nFirst = 1;
  mutable int m_nCount = 0;
  mutable bool m_bBuilt = false;
  mutable std::vector<std::vector<unsigned char>> m_vGlyphs;
  int m_bFixedPitch = 0;
  float m_fWidth = 0.0f;
  float m_fGap = 0.0f;
};

// The built-in bitmap fonts: 0 fixed 8 x 13, 1 fixed 9 x 15, 2 Helvetica 10, 3 Helvetica 12,
// 4 Helvetica 18, 5 Times Roman 10, 6 Times Roman 24 (drawn from DejaVu Sans Mono, Sans and
// Serif); null for any other index. They live for the whole run and are never deleted.
QvGLFont* fntGetBitmapFont(int i);

class QvGLFontTexture : public QvGLFont {
public:
  // Loads the file when a path is given, else builds from the TXF object when one is given; the
  // result is not examined (a font whose file cannot be read exists without glyphs).
  QvGLFontTexture(const char* szPath, const QvTXF* pTXF, int eMagFilter, int eMinFilter);
  ~QvGLFontTexture() override;

  void Get_pBBox(const char* szText, float fSize, float fSlant, float* pfLeft, float* pfRight, float* pfBottom,
                 float* pfTop) override;
  void Putch(float* pPos, float fSize, float fSlant, char c) override;
  void Puts(float* pPos, float fSize, float fSlant, const char* szText, const double* pClip) override;
  void Begin() override;
  void End() override;
  // ".txf" (exactly, case matters) goes to the TXF reader; anything else is refused with a warning.
  int Load(const char* szPath, int eMagFilter, int eMinFilter) override;
  void SetFixedPitch(int b) override { m_bFixedPitch = b; }
  int IsFixedPitch() const override { return m_bFixedPitch; }
  void SetWidth(float f) override { m_fWidth = f; }
  void SetGap(float f) override { m_fGap = f; }
  float GetWidth() const override { return m_fWidth; }
  float GetGap() const override { return m_fGap; }
  int HasGlyph(char c) const override { return m_abExists[static_cast<unsigned char>(c)]; }

  void SetGlyph(char c, float fAdvance, float fTexLeft, float fTexRight, float fTexBottom, float fTexTop, float fLeft,
                float fRight, float fBottom, float fTop);
  bool GetGlyph(char c, float* pfAdvance, float* pfTexLeft, float* pfTexRight, float* pfTexBottom, float* pfTexTop,
                float* pfLeft, float* pfRight, float* pfBottom, float* pfTop) const;
  // Draws one glyph and returns its advance.
  float LowPutch(float* pPos, float fSize, float fSlant, char c);
  // 1 when loaded. Without a current GL context the loader reports it and leaves the font empty.
  int LoadTXF(const char* szPath, int eMagFilter, int eMinFilter);
  int LoadTXF(const QvTXF& txf, int eMagFilter, int eMinFilter);

  unsigned Get_nTexName() const { return m_nTexName; }
  int Get_bBound() const { return m_bBound; }

private:
  // The glyph to draw for c after the case fallback: 1 drawn (code in *pc), 0 skipped, 2 a blank.
  int Lookup(char c, unsigned char* pc) const;
  // The coverage bytes (W x H, row 0 at the bottom) as a mip-mapped luminance-alpha texture.
  bool Upload(const unsigned char* pBytes, int nW, int nH, int eMagFilter, int eMinFilter, const char* szName);
  void BindOwn() const;

  unsigned m_nTexName = 0;
  int m_bBound = 0;
  int m_bFixedPitch = 1;
  float m_fWidth = 1.0f;
  float m_fGap = 0.1f;
  int m_abExists[256] = {};
  float m_afAdvance[256] = {};
  float m_afTex[256][4] = {};   // left, right, bottom, top
  float m_afQuad[256][4] = {};  // left, right, bottom, top
};
