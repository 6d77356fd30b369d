// GLSL programs over GLEW's entry points.
//
// Sections:
// ---- The program object ----
// ---- Compiling and linking ----
// ---- Sources and files ----
// ---- Uniforms and textures ----
#include "geometry/QvGLProgram.h"

#include <GL/glew.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <sstream>
#include <vector>

#include "basics/QvOSDependent.h"
#include "basics/QvSystemLog.h"
#include "basics/QvUtf8.h"
#include "geometry/GSITEM_MAKE.h"

// ---- The program object -------------------------------------------------------------------------

QvGLProgramName::~QvGLProgramName() {
  // The entry point is null until GLEW has loaded it, so a name destroyed without GL leaves
  // quietly. The delete needs the owning GL context current; a program still in use is only marked
  // and goes once it is no longer current.
  if (m_nName != 0 && glDeleteProgram) glDeleteProgram(m_nName);
}

QvGLProgram::QvGLProgram() : QvGLProgram(QV_GLPROGRAM_GENERIC) {}

QvGLProgram::QvGLProgram(qvGLProgram eKind) : QvItem(QV_ITEMTYPE_GL_PROGRAM), m_eKind(eKind) {}

boost::shared_ptr<QvItem> QvGLProgram::Get_spNewCopy() { return NewCopy_As<QvGLProgram>(); }

bool QvGLProgram::Assign(boost::shared_ptr<QvItem> spItem) { return static_cast<bool>(spItem); }

// Takes ownership of a program name. The name held before is released and is deleted with its last
// shared owner. Zero empties the holder and gives false, so a failed build passed through here
// also drops the earlier program.
bool QvGLProgram::Adopt(unsigned nProgram) {
  m_spName = nProgram ? boost::shared_ptr<QvGLProgramName>(new QvGLProgramName(nProgram))
                      : boost::shared_ptr<QvGLProgramName>();
  return nProgram != 0;
}

void QvGLProgram::Enable() {
  if (glUseProgram) glUseProgram(Get_nProgram());
}

void QvGLProgram::Disable() {
  if (glUseProgram) glUseProgram(0);
}

// ---- Compiling and linking ----------------------------------------------------------------------

namespace {

// A shader of a failed build goes with it.
void DeleteShaders(std::initializer_list<GLuint> anShaders) {
  // Zeros are skipped, so callers can list stages that were not given. A shader still attached is
  // only marked by GL and goes away with its program, which is why this may run straight after a
  // link.
  for (const GLuint n : anShaders)
    if (n) glDeleteShader(n);
}

}  // namespace

// The message is kept in m_szLastError even when reporting is off; the flag governs the log alone.
void QvGLProgram::Fail(const std::string& szMessage) {
  m_szLastError = szMessage;
  if (m_bReportFailures) QvSystemLog::Error(QvUtf8::Decode(szMessage));
}

// On failure this deletes the shader itself, so the caller must neither use nor delete that name
// again. The log goes into m_szLastError, from which CompileShader builds the final message.
bool QvGLProgram::CheckCompileStatus(unsigned nShader, int* piStatus) {
  GLint iStatus = 0;
  glGetShaderiv(nShader, GL_COMPILE_STATUS, &iStatus);
  if (piStatus) *piStatus = iStatus;
  if (iStatus) return true;
  // GL cuts a longer log to the buffer and ends it with a zero. The empty initial text keeps the
  // array a valid string if GL writes nothing.
  char acLog[2048] = "";
  glGetShaderInfoLog(nShader, sizeof(acLog), nullptr, acLog);
  std::ostringstream head;
  // The name is padded to four digits: shader 7 reads "shader(0007)".
  head << "Error: shader(" << std::setw(4) << std::setfill('0') << nShader << "), Info log: ";
  m_szLastError = head.str() + acLog;
  glDeleteShader(nShader);
  return false;
}

// Returns the compiled shader, or 0 with the failure already reported through Fail. Callers then
// have just their other shaders to clean up.
unsigned QvGLProgram::CompileShader(unsigned eKind, const char* szSource, const char* szWhich,
                                    const std::string& szLabel) {
  const GLuint nShader = glCreateShader(eKind);
  if (!nShader) {
    Fail(std::string("<compileProgram compilation error with ") + szWhich + ">: no shader object");
    return 0;
  }
  // A null length array makes GL read the source up to its terminating zero.
  glShaderSource(nShader, 1, &szSource, nullptr);
  glCompileShader(nShader);
  if (CheckCompileStatus(nShader, nullptr)) return nShader;
  // One message: the compiler's log, then the file (or, for a source text, the source).
  Fail(m_szLastError + "\n<compileProgram compilation error with " + szWhich + ">: " +
       (szLabel.empty() ? "\n" + std::string(szSource) : szLabel));
  return 0;
}

// The strict way into LinkStages: vertex and fragment source are both required, geometry is
// optional. The last error is cleared first, so after a success it is empty.
unsigned QvGLProgram::CompileProgram(const char* szVertex, const char* szGeometry, const char* szFragment,
                                     unsigned eInputType, unsigned eOutputType) {
  m_szLastError.clear();
  // One loaded pointer stands for the GLSL group: the shader and program calls further down are
  // made without tests of their own.
  if (!glCreateShader || !szVertex || !szFragment) {
    Fail("<compileProgram> no GLSL entry points or no source");
    return 0;
  }
  return LinkStages(szVertex, szGeometry, szFragment, eInputType, eOutputType);
}

// Compiles the stages given, in the order vertex, fragment, geometry, and links them. A null
// source means the stage is absent, not an error. When a stage fails, the shaders made before it
// are deleted and 0 is returned.
unsigned QvGLProgram::LinkStages(const char* szVertex, const char* szGeometry, const char* szFragment,
                                 unsigned eInputType, unsigned eOutputType) {
  const GLuint nVertex = szVertex ? CompileShader(GL_VERTEX_SHADER, szVertex, "vertexShader", m_szVertexLabel) : 0;
  // A shader name of 0 means either "not given" or "did not compile"; testing the source pointer
  // as well tells the two apart.
  if (szVertex && !nVertex) return 0;
  const GLuint nFragment =
      szFragment ? CompileShader(GL_FRAGMENT_SHADER, szFragment, "fragmentShader", m_szFragmentLabel) : 0;
  if (szFragment && !nFragment) {
    DeleteShaders({nVertex});
    return 0;
  }
  GLuint nGeometry = 0;
  if (szGeometry) {
    nGeometry = CompileShader(GL_GEOMETRY_SHADER_EXT, szGeometry, "geomShader", m_szGeometryLabel);
    if (!nGeometry) {
      DeleteShaders({nVertex, nFragment});
      return 0;
    }
  }
  const GLuint nProgram = glCreateProgram();
  if (nVertex) glAttachShader(nProgram, nVertex);
  if (nFragment) glAttachShader(nProgram, nFragment);
  if (nGeometry) {
    glAttachShader(nProgram, nGeometry);
    // Only the extension's geometry shaders take their primitives from the program; later GLSL
    // declares them in the shader.
    if (glProgramParameteriEXT) {
      // These parameters take effect at the next link, so they must be set before glLinkProgram.
      // The limit of 4 is the number of vertices one run of the geometry shader may emit; as a
      // triangle strip that is at most 4 - 2 = 2 triangles.
      glProgramParameteriEXT(nProgram, GL_GEOMETRY_INPUT_TYPE_EXT, static_cast<GLint>(eInputType));
      glProgramParameteriEXT(nProgram, GL_GEOMETRY_OUTPUT_TYPE_EXT, static_cast<GLint>(eOutputType));
      glProgramParameteriEXT(nProgram, GL_GEOMETRY_VERTICES_OUT_EXT, 4);
    }
  }
  glLinkProgram(nProgram);
  // The program keeps what it linked; the shader objects are not needed any more.
  DeleteShaders({nVertex, nFragment, nGeometry});
  GLint iLinked = 0;
  glGetProgramiv(nProgram, GL_LINK_STATUS, &iLinked);
  if (iLinked) return nProgram;
  // A program that does not link is reported and left out: the view draws on without it.
  char acLog[1024] = "";
  // The log belongs to the program object, so it is read before the delete.
  glGetProgramInfoLog(nProgram, sizeof(acLog), nullptr, acLog);
  glDeleteProgram(nProgram);
  std::string szWhat;
  // Joins the labels that are not empty: "a.vert" and "b.frag" give "Failed to link program
  // a.vert, b.frag:". Programs built from source text have no labels and give "Failed to link
  // program:".
  for (const std::string* psz : {&m_szVertexLabel, &m_szGeometryLabel, &m_szFragmentLabel})
    if (!psz->empty()) szWhat += (szWhat.empty() ? " " : ", ") + *psz;
  Fail("Failed to link program" + szWhat + ":\n" + acLog);
  return 0;
}

bool QvGLProgram::Init_WithSrc(const char* szVertex, const char* szFragment) {
  // LinkStages reads the two primitive types only when there is a geometry shader, so here they
  // have no effect.
  return Init_WithSrc(szVertex, nullptr, szFragment, GL_POINTS, GL_TRIANGLE_STRIP);
}

bool QvGLProgram::Init_WithSrc(const char* szVertex, const char* szGeometry, const char* szFragment,
                               unsigned eInputType, unsigned eOutputType) {
  // Labels of an earlier build from files would name the wrong origin in messages. An empty label
  // also makes CompileShader print the source text instead of a file name.
  m_szVertexLabel.clear();
  m_szFragmentLabel.clear();
  m_szGeometryLabel.clear();
  return Adopt(CompileProgram(szVertex, szGeometry, szFragment, eInputType, eOutputType));
}

// ---- Sources and files --------------------------------------------------------------------------

namespace {

// The one directives the program's own shaders use; any other (a macro above all, which may expand
// to gigabytes in the driver's preprocessor) marks a file the program did not ship.
bool IsShaderDirectiveKnown(const std::string& szDirective) {
  return szDirective == "version" || szDirective == "extension";
}

// The first directive a line opens other than the known ones, empty when there is none.
std::string ShaderUnknownDirective(const std::string& szSource) {
  // Walks the text line by line. The searches for the next character can run past the line's end
  // or find nothing; both give a j not below iEnd, so the comparison with iEnd covers blank lines
  // too.
  std::size_t i = 0;
  while (i < szSource.size()) {
    std::size_t iEnd = szSource.find('\n', i);
    if (iEnd == std::string::npos) iEnd = szSource.size();
    std::size_t j = szSource.find_first_not_of(" \t\r\f\v", i);
    if (j < iEnd && szSource[j] == '#') {
      // Blanks may stand between the sign and the word, so "#  version" is read as "version".
      j = szSource.find_first_not_of(" \t", j + 1);
      std::size_t k = j;
      while (k < iEnd && (std::isalnum(static_cast<unsigned char>(szSource[k])) || szSource[k] == '_')) ++k;
      const std::string szDirective = j < iEnd ? szSource.substr(j, k - j) : std::string();
      // A lone "#" has an empty word and is refused as well. It is returned as "#" because an
      // empty result means that nothing was found.
      if (!IsShaderDirectiveKnown(szDirective)) return szDirective.empty() ? std::string("#") : "#" + szDirective;
    }
    i = iEnd + 1;
  }
  return {};
}

// The source with its comments blanked out (a line's end kept), so that a bracket or a word in a
// remark is not taken for code.
std::string ShaderWithoutComments(const std::string& szSource) {
  std::string sz = szSource;
  for (std::size_t i = 0; i + 1 < sz.size(); ++i) {
    // The inner loop stops on the line's end, which the outer loop then steps over, so line breaks
    // survive.
    if (sz[i] == '/' && sz[i + 1] == '/') {
      while (i < sz.size() && sz[i] != '\n') sz[i++] = ' ';
    } else if (sz[i] == '/' && sz[i + 1] == '*') {
      const std::size_t iEnd = sz.find("*/", i + 2);
      const std::size_t iStop = iEnd == std::string::npos ? sz.size() : iEnd + 2;
      for (; i < iStop; ++i)
        if (sz[i] != '\n') sz[i] = ' ';
      --i;
    }
  }
  return sz;
}

// The cast matters: isalnum is undefined for negative values, which a plain char can hold for
// bytes above 127.
bool IsShaderNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// The first bracket whose content is more than one name or one whole number up to kMaxShaderIndex,
// empty when there is none. An array's size is a constant the driver lays the array out by before
// anything could refuse it ("uniform vec4 u[2147483647]" does not finish compiling); the program's
// shaders declare no array and index the built-in ones by a loop's counter or a small number.
std::string ShaderUnknownBracket(const std::string& szCode, std::size_t nMaxIndex) {
  for (std::size_t i = szCode.find('['); i != std::string::npos; i = szCode.find('[', i + 1)) {
    // Looking for either bracket catches nesting: in "a[b[1]]" the next one found is "[", not "]",
    // and the outer bracket is refused.
    const std::size_t iEnd = szCode.find_first_of("[]", i + 1);
    const std::string szWhole = szCode.substr(i, iEnd == std::string::npos ? std::string::npos : iEnd - i + 1);
    std::string szInside = szCode.substr(i + 1, iEnd == std::string::npos ? std::string::npos : iEnd - i - 1);
    const std::size_t iFirst = szInside.find_first_not_of(" \t");
    // Trims blanks and tabs: "[ 3 ]" gives iFirst = 1 and length 1 - 1 + 1 = 1, so "3". A bracket
    // with nothing else in it becomes empty and is refused below.
    szInside = iFirst == std::string::npos ? std::string() : szInside.substr(iFirst, szInside.find_last_not_of(" \t") - iFirst + 1);
    // "i" passes; "i+1" does not, because of the plus sign.
    bool bGood = iEnd != std::string::npos && szCode[iEnd] == ']' && !szInside.empty() &&
                 std::all_of(szInside.begin(), szInside.end(), IsShaderNameChar);
    if (bGood && std::isdigit(static_cast<unsigned char>(szInside[0]))) {
      std::string szDigits = szInside;
      if (szDigits.back() == 'u' || szDigits.back() == 'U') szDigits.pop_back();
      // The order of the tests protects stoul, which throws on text without digits and on
      // overflow: it sees one to six digits and nothing else. "3u" is compared as 3, while "0x10"
      // falls on its x.
      bGood = !szDigits.empty() && szDigits.size() <= 6 &&
              std::all_of(szDigits.begin(), szDigits.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }) &&
              std::stoul(szDigits) <= nMaxIndex;
    }
    if (bGood) continue;
    // Shown on one line of the log, and short.
    std::string szShown = szWhole.substr(0, std::min(szWhole.find('\n'), std::size_t{40}));
    // The text ends at the first line break or after 40 characters, whichever comes first; the
    // dots appear only when something was cut.
    return szShown.size() < szWhole.size() ? szShown + "..." : szShown;
  }
  return {};
}

// Whether the code declares a constant whole number: the one kind of name that may size an array,
// which the program's shaders never do.
bool IsShaderConstantWholeNumber(const std::string& szCode) {
  // Splitting into words first makes spacing and line breaks between "const" and the type
  // irrelevant.
  std::vector<std::string> vszWords;
  for (std::size_t i = 0; i < szCode.size();) {
    if (!IsShaderNameChar(szCode[i])) {
      ++i;
      continue;
    }
    std::size_t j = i;
    while (j < szCode.size() && IsShaderNameChar(szCode[j])) ++j;
    vszWords.push_back(szCode.substr(i, j - i));
    i = j;
  }
  for (std::size_t i = 0; i < vszWords.size(); ++i) {
    if (vszWords[i] != "const") continue;
    // Precision words are skipped: "const highp int N" is found, "const float f" is not.
    // Declarations are not told apart, so a "const int" function parameter counts too.
    std::size_t j = i + 1;
    while (j < vszWords.size() && (vszWords[j] == "lowp" || vszWords[j] == "mediump" || vszWords[j] == "highp")) ++j;
    if (j < vszWords.size() && (vszWords[j] == "int" || vszWords[j] == "uint")) return true;
  }
  return false;
}

// Whether the path, its links followed, names a file inside the folder (the folder's own links
// followed too).
bool IsShaderInsideFolder(const std::filesystem::path& fsPath, const std::filesystem::path& fsFolder) {
  std::error_code ec;
  // Links are followed for the part of the path that exists and the rest is tidied as text, so a
  // missing file inside the folder passes here and is reported by ReadSource when it cannot be
  // opened.
  const std::filesystem::path fsReal = std::filesystem::weakly_canonical(fsPath, ec);
  if (ec) return false;
  const std::filesystem::path fsRoot = std::filesystem::weakly_canonical(fsFolder, ec);
  if (ec || fsRoot.empty()) return false;
  const std::filesystem::path fsRelative = fsReal.lexically_relative(fsRoot);
  // For the folder /res, /res/gl/a.vert gives "gl/a.vert" and passes, /other/a.vert gives
  // "../other/a.vert" and is refused, and the folder itself gives ".". Paths without a common root
  // give an empty result, which must be tested before its first part is read.
  return !fsRelative.empty() && *fsRelative.begin() != ".." && fsRelative != ".";
}

}  // namespace

// Runs the checks from place to content and reports the first that fails through Fail. szSource is
// written only after the last one, so on failure the caller's text stays as it was.
bool QvGLProgram::ReadSource(const std::wstring& wszPath, std::string& szSource) {
  const std::string szPath = QvUtf8::EncodeName(wszPath);
  const std::string szFolder = QvUtf8::Encode(QvOSDependent::Get_spOSDependent()->Get_wszResourceFolder());
  // The shaders are the program's own: a file elsewhere is never handed to the driver.
  if (!IsShaderInsideFolder(szPath, szFolder)) {
    Fail("Shader file \"" + szPath + "\" is outside the resource folder \"" + szFolder +
         "\": the program is not built");
    return false;
  }
  std::ifstream file(szPath, std::ios::binary);
  std::error_code ec;
  // On some platforms a directory can be opened as a stream, hence the separate test for a regular
  // file.
  if (!file || !std::filesystem::is_regular_file(szPath, ec)) {
    Fail("Error in openening file \"" + szPath + "\": the program is not built");
    return false;
  }
  // Read to one byte past the bound, so that a file growing while read is refused as well.
  std::string szRead(kMaxShaderFileBytes + 1, '\0');
  file.read(&szRead[0], static_cast<std::streamsize>(szRead.size()));
  // A file shorter than the buffer sets the end and fail flags, which is the normal case here. So
  // only bad() counts as an error, and gcount gives the true length.
  if (file.bad()) {
    Fail("Error in openening file \"" + szPath + "\": the program is not built");
    return false;
  }
  szRead.resize(static_cast<std::size_t>(file.gcount()));
  // A file of exactly kMaxShaderFileBytes passes; one byte more fills the buffer and is refused.
  if (szRead.size() > kMaxShaderFileBytes) {
    Fail("Shader file \"" + szPath + "\" is larger than " + std::to_string(kMaxShaderFileBytes) +
         " bytes: the program is not built");
    return false;
  }
  // Directives are looked for in the raw text, before comments are blanked, so a line that opens
  // with an unknown one inside a block comment is refused too.
  const std::string szDirective = ShaderUnknownDirective(szRead);
  if (!szDirective.empty()) {
    Fail("Shader file \"" + szPath + "\" uses the directive " + szDirective +
         ", which the program's shaders do not: the program is not built");
    return false;
  }
  const std::string szCode = ShaderWithoutComments(szRead);
  const std::string szBracket = ShaderUnknownBracket(szCode, kMaxShaderIndex);
  if (!szBracket.empty()) {
    Fail("Shader file \"" + szPath + "\" uses the bracket " + szBracket + ", where the program's shaders hold only a name or a whole number up to " +
         std::to_string(kMaxShaderIndex) + ": the program is not built");
    return false;
  }
  if (IsShaderConstantWholeNumber(szCode)) {
    Fail("Shader file \"" + szPath + "\" declares a constant whole number, which the program's shaders do not: the program is not built");
    return false;
  }
  // The text as read, comments included, is what gets compiled; the blanked copy served the
  // checks.
  szSource = std::move(szRead);
  return true;
}

// An empty name skips the reading and keeps the source and label already in the members. If a read
// fails, the function returns before Adopt and the program held before stays; a failed compile or
// link drops it.
bool QvGLProgram::Init_WithFileName(const std::wstring& wszVertex, const std::wstring& wszFragment) {
  m_szGeometryLabel.clear();
  if (!wszVertex.empty()) {
    if (!ReadSource(wszVertex, m_szVertexSource)) return false;
    m_szVertexLabel = QvUtf8::Encode(wszVertex);
  }
  if (!wszFragment.empty()) {
    if (!ReadSource(wszFragment, m_szFragmentSource)) return false;
    m_szFragmentLabel = QvUtf8::Encode(wszFragment);
  }
  return Adopt(CompileProgram(m_szVertexSource.c_str(), nullptr, m_szFragmentSource.c_str(), GL_POINTS,
                              GL_TRIANGLE_STRIP));
}

// Builds from whichever of the two files exist, so a single stage is enough. Unlike
// Init_WithFileName, a failure here leaves no program held, since its returns go through Adopt.
bool QvGLProgram::Init_WithFilesPresent(const std::wstring& wszVertex, const std::wstring& wszFragment) {
  // A stage missing this time must not leave its old label behind: the link message names every
  // label that is not empty.
  m_szVertexLabel.clear();
  m_szFragmentLabel.clear();
  m_szGeometryLabel.clear();
  m_szVertexSource.clear();
  m_szFragmentSource.clear();
  std::error_code ec;
  // The overload with an error code does not throw; a path that cannot be examined counts as
  // absent.
  const bool bVertex = !wszVertex.empty() && std::filesystem::exists(QvUtf8::EncodeName(wszVertex), ec);
  const bool bFragment = !wszFragment.empty() && std::filesystem::exists(QvUtf8::EncodeName(wszFragment), ec);
  if (!bVertex && !bFragment) {
    // Written straight to the member, not through Fail: that neither file exists is noted but not
    // logged.
    m_szLastError = "neither \"" + QvUtf8::Encode(wszVertex) + "\" nor \"" + QvUtf8::Encode(wszFragment) + "\" exists";
    return Adopt(0);
  }
  if (bVertex) {
    if (!ReadSource(wszVertex, m_szVertexSource)) return Adopt(0);
    m_szVertexLabel = QvUtf8::Encode(wszVertex);
  }
  if (bFragment) {
    if (!ReadSource(wszFragment, m_szFragmentSource)) return Adopt(0);
    m_szFragmentLabel = QvUtf8::Encode(wszFragment);
  }
  // CompileProgram would make this test, but it also insists on both stages, so it is bypassed
  // here and the test repeated.
  if (!glCreateShader) {
    Fail("<compileProgram> no GLSL entry points");
    return Adopt(0);
  }
  m_szLastError.clear();
  // An absent stage must be passed as null. An empty string would count as a given source and be
  // compiled.
  return Adopt(LinkStages(bVertex ? m_szVertexSource.c_str() : nullptr, nullptr,
                          bFragment ? m_szFragmentSource.c_str() : nullptr, GL_POINTS, GL_TRIANGLE_STRIP));
}

// Needs three names. An empty one gives false without a message, and a failed read reports its
// own; in both cases the program held before stays in place.
bool QvGLProgram::Init_WithFileName(const std::wstring& wszVertex, const std::wstring& wszGeometry,
                                    const std::wstring& wszFragment, unsigned eInputType, unsigned eOutputType) {
  if (wszVertex.empty() || !ReadSource(wszVertex, m_szVertexSource)) return false;
  m_szVertexLabel = QvUtf8::Encode(wszVertex);
  if (wszFragment.empty() || !ReadSource(wszFragment, m_szFragmentSource)) return false;
  m_szFragmentLabel = QvUtf8::Encode(wszFragment);
  if (wszGeometry.empty() || !ReadSource(wszGeometry, m_szGeometrySource)) return false;
  m_szGeometryLabel = QvUtf8::Encode(wszGeometry);
  return Adopt(CompileProgram(m_szVertexSource.c_str(), m_szGeometrySource.c_str(), m_szFragmentSource.c_str(),
                              eInputType, eOutputType));
}

// ---- Uniforms and textures ----------------------------------------------------------------------

int QvGLProgram::UniformLocation(const char* szName) const {
  // GL also gives -1 for a name that is not an active uniform, for instance one the compiler
  // dropped as unused. The setters below skip -1, so setting such a uniform does nothing.
  if (!Get_nProgram() || !szName || !glGetUniformLocation) return -1;
  return glGetUniformLocation(Get_nProgram(), szName);
}

// The location comes from this object's program, but glUniform writes to the program currently in
// use. Enable must therefore come first, here and in the setters that follow; they do not call it
// themselves.
void QvGLProgram::SetUniform1f(const char* szName, float x) {
  const int i = UniformLocation(szName);
  if (i >= 0) glUniform1f(i, x);
}

void QvGLProgram::SetUniform2f(const char* szName, float x, float y) {
  const int i = UniformLocation(szName);
  if (i >= 0) glUniform2f(i, x, y);
}

void QvGLProgram::SetUniform3f(const char* szName, float x, float y, float z) {
  const int i = UniformLocation(szName);
  if (i >= 0) glUniform3f(i, x, y, z);
}

void QvGLProgram::SetUniform4f(const char* szName, float x, float y, float z, float w) {
  const int i = UniformLocation(szName);
  if (i >= 0) glUniform4f(i, x, y, z, w);
}

void QvGLProgram::SetUniform1i(const char* szName, int iValue) {
  const int i = UniformLocation(szName);
  if (i >= 0) glUniform1i(i, iValue);
}

// Reads 16 floats, taken column by column unless bTranspose is set.
void QvGLProgram::SetUniformMatrix4fv(const char* szName, const float* pfMatrix, bool bTranspose) {
  const int i = UniformLocation(szName);
  if (i >= 0) glUniformMatrix4fv(i, 1, bTranspose ? GL_TRUE : GL_FALSE, pfMatrix);
}

// nCount counts vectors, not floats: nComponents = 3 and nCount = 8 read 24 floats from pfValues.
// A component count outside 1 to 4 sets nothing.
void QvGLProgram::SetUniformfv(const char* szName, const float* pfValues, int nComponents, int nCount) {
  const int i = UniformLocation(szName);
  if (i < 0) return;
  switch (nComponents) {
    case 1:
      glUniform1fv(i, nCount, pfValues);
      break;
    case 2:
      glUniform2fv(i, nCount, pfValues);
      break;
    case 3:
      glUniform3fv(i, nCount, pfValues);
      break;
    case 4:
      glUniform4fv(i, nCount, pfValues);
      break;
    default:
      break;
  }
}

// Puts a texture on a unit counted from zero and points the sampler at it. An unknown sampler
// returns before GL state is touched.
void QvGLProgram::BindTexture(const char* szSampler, unsigned nTexture, unsigned eTarget, int ziUnit) {
  const int i = UniformLocation(szSampler);
  if (i < 0) return;
  // glBindTexture acts on the active unit, so the unit has to be selected first.
  glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(ziUnit));
  glBindTexture(eTarget, nTexture);
  // Needed for the uniform call below; the program remains in use after the return.
  Enable();
  // A sampler holds the unit's number, not the texture's name: for unit 2 the value is 2, whatever
  // nTexture is.
  glUniform1i(i, ziUnit);
  // Back to unit 0, so that later code which binds without choosing a unit does not replace this
  // texture on a higher one.
  glActiveTexture(GL_TEXTURE0);
}
