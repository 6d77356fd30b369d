// GLSL programs and the program manager in the headless context: the 48 shader files of the
// resource folder compiled here and by glslangValidator, broken and missing files, a link failure
// the process survives, copies sharing one GL program, uniforms and sampler bindings, and the
// manager's slots and keyed registry.
#include "geometry/QvGLProgram.h"
#include "geometry/QvGLProgramManager.h"

#include <GL/glew.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "basics/QvOSDependent.h"
#include "basics/QvUtf8.h"
#include "geometry/GSITEM_MAKE.h"
#include "geometry/QvGLEW.h"
#include "support/QvHeadlessGL.h"
#include "support/QvRunProgram.h"
#include "support/QvTestLog.h"
#include "support/QvTestScratch.h"

namespace fs = std::filesystem;

namespace {

class QvGLProgramTest : public QvGLTest {
protected:
  void SetUp() override {
    QvGLTest::SetUp();
    // The GL functions come from glew.h here as pointers that stay null until GLEW has been
    // initialised, so no test body may run before this.
    ASSERT_TRUE(QvGLEW::GlewInit());
  }
  void TearDown() override {
    // Comes first because GL only marks a program for deletion while it is in use and keeps it
    // until another one replaces it.
    QvGLProgram::Disable();
    // Only tests that called UseCopyOfTheShaders have a folder to undo. The setting lives in an
    // object shared by the process and would otherwise send later tests to a deleted folder.
    if (!m_fsFolder.empty()) {
      QvOSDependent::Get_spOSDependent()->Set_wszResourceFolder(L"");
      fs::remove_all(m_fsFolder);
    }
  }
  static fs::path ResourceFolder() { return QvUtf8::Encode(QvOSDependent::Get_spOSDependent()->Get_wszResourceFolder()); }
  // Builds the path from the resource folder, the prefix of the kind and the extension;
  // QV_GLPROGRAM_LIGHT_02 with ".frag" ends in is_light_02.frag.
  static std::wstring ShaderFile(int iKind, const char* szExtension) {
    return QvUtf8::Decode((ResourceFolder() / QvUtf8::Encode(QvGLProgramManager::Get_wszPrefix(static_cast<qvGLProgram>(iKind))))
                              .string() + szExtension);
  }
  // A copy of the shader files the manager reads from from now on, where a test may break some.
  fs::path UseCopyOfTheShaders() {
    // The member is set before any file work, so TearDown cleans up even when a copy below throws.
    m_fsFolder = QvTestScratchPath("shaders");
    // Removes what an interrupted run may have left; copy_file would throw on a file that already
    // exists.
    fs::remove_all(m_fsFolder);
    fs::create_directories(m_fsFolder);
    // ResourceFolder still gives the original folder here. The switch to the copy has to wait
    // until after the loop, or the loop would list the still empty copy.
    for (const fs::directory_entry& e : fs::directory_iterator(ResourceFolder()))
      if (e.path().extension() == ".vert" || e.path().extension() == ".frag")
        fs::copy_file(e.path(), m_fsFolder / e.path().filename());
    QvOSDependent::Get_spOSDependent()->Set_wszResourceFolder(QvUtf8::Decode(m_fsFolder.string()));
    return m_fsFolder;
  }
  // Replaces an existing file. The temporary stream closes at the end of the statement, so the
  // text is complete on disk before the next line reads it.
  static void Write(const fs::path& fsPath, const char* szText) { std::ofstream(fsPath) << szText; }
  // Counts lines and not occurrences: a line that holds wszPart twice counts once.
  static int CountContaining(const std::vector<std::wstring>& vwsz, const std::wstring& wszPart) {
    return static_cast<int>(std::count_if(vwsz.begin(), vwsz.end(), [&](const std::wstring& w) {
      return w.find(wszPart) != std::wstring::npos;
    }));
  }

  // Empty as long as the test works on the real resource folder; TearDown relies on that.
  fs::path m_fsFolder;
};

const char* const kVertex = "#version 120\nvoid main() { gl_Position = ftransform(); gl_TexCoord[0] = gl_MultiTexCoord0; }\n";
// main reads tint, so the linker keeps the uniform active and the tests can find its location. A
// uniform that is never read may be dropped.
const char* const kFragment = "#version 120\nuniform vec4 tint;\nvoid main() { gl_FragColor = tint; }\n";

}  // namespace

TEST_F(QvGLProgramTest, EveryShaderFileCompilesHereAndInTheReferenceCompiler) {
  const boost::shared_ptr<QvGLProgramManager> spManager = QvGLProgramManager::Get_spGLProgramManager();
  const QvTestLog log;
  ASSERT_TRUE(spManager->LoadAllPredefiedPrograms()) << spManager->Get_szLastError();
  EXPECT_TRUE(log.Lines().empty());
  for (int i = 0; i < QV_GLPROGRAM_COUNT; ++i) {
    const boost::shared_ptr<QvGLProgram> sp = spManager->Get_spSlot(static_cast<qvGLProgram>(i));
    // ASSERT, not EXPECT, because the lines below go through the pointer.
    ASSERT_TRUE(sp) << i;
    EXPECT_TRUE(glIsProgram(sp->Get_nProgram())) << i;
    EXPECT_EQ(sp->Get_eKind(), i);
    for (const char* szExtension : {".vert", ".frag"}) {
      // -1 is not a success, so only a status really written as 0 passes. The second compiler can
      // reject source that the local driver lets through.
      int iStatus = -1;
      const std::string szOut =
          QvRunProgram({"/usr/bin/glslangValidator", QvUtf8::Encode(ShaderFile(i, szExtension))}, &iStatus);
      EXPECT_EQ(iStatus, 0) << QvUtf8::Encode(ShaderFile(i, szExtension)) << ": " << szOut;
    }
  }
  // Once built, a program is not read again.
  const boost::shared_ptr<QvGLProgram> spLight = spManager->Prog_Get(QV_GLPROGRAM_LIGHT_05);
  // The same pointer, and not just an equal program, shows that the slot answered without a new
  // build.
  EXPECT_EQ(spManager->Prog_Get(QV_GLPROGRAM_LIGHT_05), spLight);
}

TEST_F(QvGLProgramTest, ABrokenProgramStopsTheLoadingAndIsNamedOnce) {
  const fs::path fsFolder = UseCopyOfTheShaders();
  // The file exists and can be read but names something undeclared, so the failure comes from the
  // compiler and not from the loader. It has to be written before the manager builds this kind.
  Write(fsFolder / "is_light_02.frag", "#version 120\nvoid main() { gl_FragColor = undefinedThing; }\n");
  const boost::shared_ptr<QvGLProgramManager> spManager = QvGLProgramManager::Get_spGLProgramManager();
  const QvTestLog log;
  EXPECT_FALSE(spManager->LoadAllPredefiedPrograms());
  // Loading follows the order of the enumeration and stops at the first failure: slots below
  // QV_GLPROGRAM_LIGHT_02 are filled, and that one and all later ones are empty. This needs a
  // manager that holds no programs from an earlier test.
  for (int i = 0; i < QV_GLPROGRAM_COUNT; ++i)
    EXPECT_EQ(static_cast<bool>(spManager->Get_spSlot(static_cast<qvGLProgram>(i))), i < QV_GLPROGRAM_LIGHT_02) << i;
  // Drawing goes on trying; the file is named the first time only.
  EXPECT_FALSE(spManager->UseProgram_Begin(QV_GLPROGRAM_LIGHT_02));
  EXPECT_FALSE(spManager->UseProgram_Begin(QV_GLPROGRAM_LIGHT_02));
  // The file was tried three times by now, once by the loading and twice by UseProgram_Begin, yet
  // only one line names it.
  EXPECT_EQ(CountContaining(log.Lines(), L"is_light_02.frag"), 1);
  EXPECT_EQ(spManager->Get_nCurrentProgram(), 0u);
  // Asks GL as well as the manager, whose own record could differ from the real state.
  GLint iCurrent = -1;
  glGetIntegerv(GL_CURRENT_PROGRAM, &iCurrent);
  EXPECT_EQ(iCurrent, 0) << "fixed-function GL draws";
  spManager->UseProgram_End();
  // The kinds after it were not tried; the next one builds when asked.
  EXPECT_TRUE(spManager->Prog_Get(QV_GLPROGRAM_LIGHT_03));
  // The success of LIGHT_03 does not clear the error, so the text may be older than the last
  // build.
  EXPECT_NE(spManager->Get_szLastError().find("is_light_02.frag"), std::string::npos);
}

TEST_F(QvGLProgramTest, AMissingFileRefusesTheBuildNamingTheFile) {
  const fs::path fsFolder = UseCopyOfTheShaders();
  // Only the vertex file goes; its fragment file stays, so the refusal can only be about the
  // missing one.
  fs::remove(fsFolder / "is_generic.vert");
  const QvTestLog log;
  // Built directly and not through the manager, so the program itself can be asked for its state
  // after the failure.
  QvGLProgram program(QV_GLPROGRAM_GENERIC);
  const std::wstring wszVert = QvUtf8::Decode((fsFolder / "is_generic.vert").string());
  EXPECT_FALSE(program.Init_WithFileName(wszVert, QvUtf8::Decode((fsFolder / "is_generic.frag").string())));
  EXPECT_EQ(program.Get_nProgram(), 0u);
  ASSERT_EQ(log.Lines().size(), 1u);
  // rfind from position 0 returning 0 tests for a prefix. The rest of the line is left open.
  EXPECT_EQ(log.Lines()[0].rfind(L"Error in openening file \"" + wszVert + L"\"", 0), 0u);
  // Through the manager the same missing file gives a null pointer, not a program that was never
  // built.
  EXPECT_FALSE(QvGLProgramManager::Get_spGLProgramManager()->Prog_New(QV_GLPROGRAM_GENERIC));
}

TEST_F(QvGLProgramTest, ALinkFailureIsReportedAndTheProcessGoesOn) {
  // The fragment shader reads a varying no vertex shader writes.
  const char* const szReads = "#version 120\nvarying vec4 vMissing;\nvoid main() { gl_FragColor = vMissing; }\n";
  const QvTestLog log;
  QvGLProgram program;
  // Each shader compiles on its own; vMissing fails only when the two are joined and nobody writes
  // it. This reaches the link step, which a plain syntax error would not.
  EXPECT_FALSE(program.Init_WithSrc(kVertex, szReads));
  EXPECT_EQ(program.Get_nProgram(), 0u);
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0].rfind(L"Failed to link program:\n", 0), 0u);
  // The same object is built again, so a failed link must leave nothing behind that blocks a later
  // build.
  EXPECT_TRUE(program.Init_WithSrc(kVertex, kFragment)) << program.Get_szLastError();
}

TEST_F(QvGLProgramTest, ACompileErrorWritesTheLogAndTheSource) {
  const QvTestLog log;
  QvGLProgram program;
  // The vertex source is the broken one, so the message has to name the vertex stage; the fragment
  // source is good.
  EXPECT_FALSE(program.Init_WithSrc("#version 120\nvoid main() { nope }\n", kFragment));
  ASSERT_EQ(log.Lines().size(), 1u);
  const std::wstring wsz = log.Lines()[0];
  EXPECT_EQ(wsz.rfind(L"Error: shader(", 0), 0u);
  // The line carries the source itself after the stage name, so a failure can be read from the log
  // without the file.
  EXPECT_NE(wsz.find(L"<compileProgram compilation error with vertexShader>: \n#version 120\nvoid main() { nope }"),
            std::wstring::npos);
}

TEST_F(QvGLProgramTest, CopiesShareOneProgramDeletedByTheLast) {
  auto spProgram = Make<QvGLProgram>();
  ASSERT_TRUE(spProgram->Init_WithSrc(kVertex, kFragment));
  // The bare number is kept because GL is asked about it after both objects are gone.
  const unsigned nName = spProgram->Get_nProgram();
  // The copy comes back as the base type QvItem, hence the cast to reach Get_nProgram.
  boost::shared_ptr<QvItem> spCopy = spProgram->Get_spNewCopy();
  EXPECT_EQ(boost::dynamic_pointer_cast<QvGLProgram>(spCopy)->Get_nProgram(), nName);
  EXPECT_EQ(spCopy->Get_eItemType(), QV_ITEMTYPE_GL_PROGRAM);
  spProgram.reset();
  // The first owner is gone, but the copy still holds the program, so GL must still know the name.
  EXPECT_TRUE(glIsProgram(nName));
  spCopy.reset();
  // With the last owner gone the program is deleted at once. That shows here only because it was
  // never enabled: GL keeps a program that is in use.
  EXPECT_FALSE(glIsProgram(nName));
}

TEST_F(QvGLProgramTest, UniformsAndSamplersAreSetByName) {
  QvGLProgram program;
  ASSERT_TRUE(program.Init_WithSrc(kVertex, kFragment));
  // Setting a uniform writes to the program in use, so Enable has to come before the calls below.
  program.Enable();
  program.SetUniform4f("tint", 0.25f, 0.5f, 0.75f, 1.0f);
  // No shader declares this name. The call has to pass without a GL error.
  program.SetUniform4f("absent", 1, 1, 1, 1);
  const float afFive[5] = {1, 1, 1, 1, 1};
  // No GLSL vector has five components, so this call must change nothing. Had it gone through, the
  // second value of tint would be 1 and not 0.5.
  program.SetUniformfv("tint", afFive, 5, 1);
  // One check covers the three calls above, since GL keeps an error until it is read.
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
  float afGot[4] = {};
  // Reads the value back from GL, not from anything the class may remember.
  glGetUniformfv(program.Get_nProgram(), glGetUniformLocation(program.Get_nProgram(), "tint"), afGot);
  EXPECT_FLOAT_EQ(afGot[1], 0.5f);
  EXPECT_FLOAT_EQ(afGot[3], 1.0f);

  QvGLProgram sampling;
  ASSERT_TRUE(sampling.Init_WithSrc(kVertex, "#version 120\nuniform sampler2D tex;\nvoid main() { gl_FragColor = texture2D(tex, gl_TexCoord[0].st); }\n"));
  // No program is in use from here on, so the check of GL_CURRENT_PROGRAM below proves that
  // BindTexture enables its program itself.
  QvGLProgram::Disable();
  GLuint nTexture = 0;
  glGenTextures(1, &nTexture);
  sampling.BindTexture("tex", nTexture, GL_TEXTURE_2D, 2);
  GLint i = -1;
  glGetIntegerv(GL_CURRENT_PROGRAM, &i);
  EXPECT_EQ(static_cast<unsigned>(i), sampling.Get_nProgram());
  glGetIntegerv(GL_ACTIVE_TEXTURE, &i);
  // BindTexture works on unit 2 but has to leave unit 0 active, or later texture calls would land
  // on the wrong unit.
  EXPECT_EQ(i, GL_TEXTURE0);
  glGetUniformiv(sampling.Get_nProgram(), glGetUniformLocation(sampling.Get_nProgram(), "tex"), &i);
  // A sampler holds the number of the texture unit, here 2, and not the texture's name.
  EXPECT_EQ(i, 2);
  // GL keeps a 2D binding for each unit, so unit 2 must be active before its binding is asked for.
  glActiveTexture(GL_TEXTURE2);
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &i);
  EXPECT_EQ(static_cast<GLuint>(i), nTexture);
  // Empties unit 2 and makes unit 0 active again, so later tests find the units as GL starts them.
  glBindTexture(GL_TEXTURE_2D, 0);
  glActiveTexture(GL_TEXTURE0);
  glDeleteTextures(1, &nTexture);
}

TEST_F(QvGLProgramTest, TheThreeFileFormNeedsEveryPath) {
  QvGLProgram program;
  // The middle path is empty while the outer two name real files. The build has to be refused, not
  // quietly done with two shaders.
  EXPECT_FALSE(program.Init_WithFileName(ShaderFile(QV_GLPROGRAM_GENERIC, ".vert"), L"",
                                         ShaderFile(QV_GLPROGRAM_GENERIC, ".frag"), GL_POINTS, GL_TRIANGLE_STRIP));
  EXPECT_EQ(program.Get_nProgram(), 0u);
  // The files are read in argument order, so the vertex source is already kept when the empty path
  // ends the build. A source that is present therefore does not mean a program was built.
  EXPECT_FALSE(program.Get_szVertexSource().empty()) << "the files before the empty path were read";
}

TEST_F(QvGLProgramTest, TheManagerIsOneObjectWithSlotsAndAKeyedRegistry) {
  const boost::shared_ptr<QvGLProgramManager> sp1 = QvGLProgramManager::Get_spGLProgramManager();
  {
    const boost::shared_ptr<QvGLProgramManager> sp2 = QvGLProgramManager::Get_spGLProgramManager();
    EXPECT_EQ(sp1.get(), sp2.get());
  }
  EXPECT_EQ(sp1->Get_eItemType(), QV_ITEMTYPE_GL_PROG_MANAGER);
  // QV_GLPROGRAM_COUNT is one past the last slot and -1 lies before the first; both are refused
  // without reaching a slot.
  EXPECT_FALSE(sp1->Prog_Get(QV_GLPROGRAM_COUNT));
  EXPECT_FALSE(sp1->UseProgram_Begin(static_cast<qvGLProgram>(-1)));
  // No program has been added yet, so position 0 already has no entry.
  EXPECT_EQ(sp1->Get_wszGLProgram(0), L"Entry not found");

  auto spProgram = Make<QvGLProgram>();
  sp1->GLPrograms_Add(7, spProgram);
  // The same program under two keys, added in the order 7, 3. Position 0 then answers key 3, so
  // positions follow the key and not the order of adding.
  sp1->GLPrograms_Add(3, spProgram);
  unsigned nKey = 0;
  boost::shared_ptr<QvGLProgram> spAt;
  ASSERT_TRUE(sp1->Get_spGLProgram(0, nKey, spAt));
  EXPECT_EQ(nKey, 3u);
  EXPECT_EQ(spAt, spProgram);
  // Two entries fill positions 0 and 1, so 2 is the first without one.
  EXPECT_FALSE(sp1->Get_spGLProgram(2, nKey, spAt));
  EXPECT_EQ(sp1->Get_wszGLProgram(1), L"");
  // spAt owns the program too, so both pointers have to go before it dies. The registry does not
  // keep a program alive: whoever adds one must hold on to it.
  spAt.reset();
  spProgram.reset();
  EXPECT_FALSE(sp1->Get_spGLProgram(7));
  EXPECT_EQ(sp1->Get_wszGLProgram(1), L"Entry not found") << "the entry stays, its program gone";
  sp1->GLPrograms_Remove(7);
  // Removing key 7 leaves key 3 alone at position 0, so position 1 is gone.
  EXPECT_FALSE(sp1->Get_spGLProgram(1, nKey, spAt));

  ASSERT_TRUE(sp1->UseProgram_Begin(QV_GLPROGRAM_GENERIC));
  // UseProgram_Begin succeeded, so a real program is current; UseProgram_End then has to put GL
  // back to 0, the fixed-function state.
  EXPECT_NE(sp1->Get_nCurrentProgram(), 0u);
  sp1->UseProgram_End();
  GLint iCurrent = -1;
  glGetIntegerv(GL_CURRENT_PROGRAM, &iCurrent);
  EXPECT_EQ(iCurrent, 0);
}

// The loader hands the driver only the program's own kind of file: inside the resource folder
// (links and "../" followed), within the size bound, with no directive but #version and
// #extension. Each refusal names the file once and compiles nothing; a file at the bound builds.
TEST_F(QvGLProgramTest, ShaderFilesOutsideTheFolderOverTheBoundOrWithMacrosAreRefused) {
  const fs::path fsFolder = UseCopyOfTheShaders();
  // One of the cases reaches this folder through ".." from the shader copy, so both have to share
  // a parent folder.
  const fs::path fsOutside = QvTestScratchPath("shaders-outside");
  fs::remove_all(fsOutside);
  fs::create_directories(fsOutside);
  // Valid GLSL, so a refusal of any file built on it comes from the loader's rules and not from
  // the compiler.
  const std::string szBody = "#version 120\nvoid main() { gl_FragColor = vec4(1.0); }\n";
  Write(fsOutside / "stray.frag", szBody.c_str());
  // The link's own path lies inside the folder and its target outside, so a check of the path as
  // written would let it pass.
  fs::create_symlink(fsOutside / "stray.frag", fsFolder / "linked.frag");
  // Padded with a comment to the given size; the padding never closes the shader early.
  const auto Padded = [&](std::size_t nSize) {
    // The remark marks are added first and the text is then stretched with x to nSize - 1. The
    // closing line end makes it exactly nSize bytes, all padding on one remark line.
    std::string sz = szBody + "//";
    sz.resize(nSize - 1, 'x');
    return sz + "\n";
  };
  std::ofstream(fsFolder / "at_bound.frag") << Padded(QvGLProgram::kMaxShaderFileBytes);
  // A single byte more than the file before it, so the pair fixes the bound exactly: 16384 bytes
  // build and 16385 are refused.
  std::ofstream(fsFolder / "past_bound.frag") << Padded(QvGLProgram::kMaxShaderFileBytes + 1);
  // Each macro repeats the one before four times, so B stands for 16 x. main never uses B: the
  // directive alone is enough for the refusal, and the message names the first one that is not
  // allowed.
  Write(fsFolder / "bomb.frag",
        "#version 120\n#define A x x x x\n#define B A A A A\nvoid main() { gl_FragColor = vec4(1.0); }\n");
  // Blanks before and after the # are legal GLSL. The message has to name the directive as #if,
  // with the blanks dropped.
  Write(fsFolder / "spaced.frag", "#version 120\n  #  if 1\nvoid main() { gl_FragColor = vec4(1.0); }\n#endif\n");
  // A # alone on its line is a legal empty directive, yet it is not on the allowed list and is
  // refused like the others.
  Write(fsFolder / "bare.frag", "#version 120\n#\nvoid main() { gl_FragColor = vec4(1.0); }\n");
  const std::string szFolder = fsFolder.string();
  // The message quotes the file's path just as it was passed in, with ".." or the link's name
  // unresolved, although the decision rests on where the path leads.
  const std::string szOutsideMessage = "\" is outside the resource folder \"" + szFolder + "\": the program is not built";
  struct Case {
    fs::path fsFile;
    std::string szMessage;  // empty: builds
  };
  const Case aCases[] = {
      {fsOutside / "stray.frag", "Shader file \"" + (fsOutside / "stray.frag").string() + szOutsideMessage},
      {fsFolder / ".." / fsOutside.filename() / "stray.frag",
       "Shader file \"" + (fsFolder / ".." / fsOutside.filename() / "stray.frag").string() + szOutsideMessage},
      {fsFolder / "linked.frag", "Shader file \"" + (fsFolder / "linked.frag").string() + szOutsideMessage},
      {"/proc/self/environ", "Shader file \"/proc/self/environ" + szOutsideMessage},
      {fsFolder / "at_bound.frag", ""},
      {fsFolder / "past_bound.frag",
       "Shader file \"" + (fsFolder / "past_bound.frag").string() + "\" is larger than 16384 bytes: the program is not built"},
      {fsFolder / "bomb.frag", "Shader file \"" + (fsFolder / "bomb.frag").string() +
                                   "\" uses the directive #define, which the program's shaders do not: the program is not built"},
      {fsFolder / "spaced.frag", "Shader file \"" + (fsFolder / "spaced.frag").string() +
                                     "\" uses the directive #if, which the program's shaders do not: the program is not built"},
      {fsFolder / "bare.frag", "Shader file \"" + (fsFolder / "bare.frag").string() +
                                   "\" uses the directive #, which the program's shaders do not: the program is not built"},
  };
  // The vertex file is good in every case, so the fragment file alone decides the outcome.
  const std::wstring wszVert = QvUtf8::Decode((fsFolder / "is_generic.vert").string());
  for (const Case& c : aCases) {
    // A new log and a new program for each case, so the count of one line below belongs to this
    // file alone.
    const QvTestLog log;
    QvGLProgram program;
    const bool bBuilt = program.Init_WithFileName(wszVert, QvUtf8::Decode(c.fsFile.string()));
    EXPECT_EQ(bBuilt, c.szMessage.empty()) << c.fsFile << ": " << program.Get_szLastError();
    if (c.szMessage.empty()) {
      // The kept source is as long as the file, so a file at the bound is read whole and not cut
      // off.
      EXPECT_EQ(program.Get_szFragmentSource().size(), QvGLProgram::kMaxShaderFileBytes);
      continue;
    }
    EXPECT_EQ(program.Get_nProgram(), 0u) << c.fsFile;
    EXPECT_TRUE(program.Get_szFragmentSource().empty()) << c.fsFile << ": nothing of it was kept to compile";
    ASSERT_EQ(log.Lines().size(), 1u) << c.fsFile;
    EXPECT_EQ(QvUtf8::Encode(log.Lines()[0]), c.szMessage);
  }
  // TearDown knows only the shader copy, so the test removes its second folder itself.
  fs::remove_all(fsOutside);
}

// A constant that sizes an array is laid out by the driver before it could refuse anything
// ("uniform vec4 u[2147483647]" does not finish): a bracket holds one name or one whole number up to
// the bound, and no constant whole number is declared. Remarks are no code; what passes builds,
// and what builds is also taken by glslangValidator.
TEST_F(QvGLProgramTest, ShaderFilesWithHugeOrComputedArraySizesAreRefused) {
  const fs::path fsFolder = UseCopyOfTheShaders();
  // Refers to none of the arrays that the cases declare, so it stays valid whichever line is put
  // in front of it.
  const std::string szMain = "void main() { gl_FragColor = vec4(1.0); }\n";
  // The common tail of the bracket refusals. Each case adds the bracket as the message shows it.
  const std::string szBracket = ", where the program's shaders hold only a name or a whole number up to 255: the program is not built";
  struct Case {
    const char* szName;
    std::string szText;
    std::string szRefusal;  // after the file's quoted path; empty: builds
  };
  // u[255] passes and u[256] does not. "1 << 30" and the hex number are refused for their form,
  // before any size is worked out. A nested bracket is quoted up to the second opening one, as
  // "[int(u[", and an unclosed one ends in "...". The qualifier highp between const and int does
  // not hide the constant, while a constant float passes.
  const Case aCases[] = {
      {"huge", "#version 120\nuniform vec4 u[2147483647];\n" + szMain, " uses the bracket [2147483647]" + szBracket},
      {"past_bound", "#version 120\nuniform vec4 u[256];\n" + szMain, " uses the bracket [256]" + szBracket},
      {"shifted", "#version 120\nuniform vec4 u[1 << 30];\n" + szMain, " uses the bracket [1 << 30]" + szBracket},
      {"hex", "#version 120\nuniform vec4 u[0x7fffffff];\n" + szMain, " uses the bracket [0x7fffffff]" + szBracket},
      {"type_form", "#version 120\nvoid main() { float[99999999] a; gl_FragColor = vec4(a[0]); }\n",
       " uses the bracket [99999999]" + szBracket},
      {"nested", "#version 120\nuniform vec4 u[2];\nvoid main() { gl_FragColor = u[int(u[0].x)]; }\n",
       " uses the bracket [int(u[" + szBracket},
      {"unclosed", "#version 120\nuniform vec4 u[2147483647;\n" + szMain,
       " uses the bracket [2147483647;..." + szBracket},
      {"constant", "#version 120\nconst highp int N = 2147483647;\nuniform vec4 u[N];\n" + szMain,
       " declares a constant whole number, which the program's shaders do not: the program is not built"},
      {"at_bound", "#version 120\nuniform vec4 u[255];\nvoid main() { gl_FragColor = u[254] + u[ 0 ]; }\n", ""},
      {"remarks", "#version 120\n// u[2147483647] and const int N\n/* [1 << 30]\n const int M = 1; */\n" + szMain, ""},
      {"constant_float", "#version 120\nconst float k = 0.5;\nvoid main() { gl_FragColor = vec4(k); }\n", ""},
  };
  const std::wstring wszVert = QvUtf8::Decode((fsFolder / "is_generic.vert").string());
  for (const Case& c : aCases) {
    // The extension matters beyond the loader: glslangValidator takes the shader stage from it.
    const fs::path fsFile = fsFolder / (std::string(c.szName) + ".frag");
    std::ofstream(fsFile) << c.szText;
    const QvTestLog log;
    QvGLProgram program;
    const bool bBuilt = program.Init_WithFileName(wszVert, QvUtf8::Decode(fsFile.string()));
    EXPECT_EQ(bBuilt, c.szRefusal.empty()) << c.szName << ": " << program.Get_szLastError();
    if (c.szRefusal.empty()) {
      // Only files that built go to the second compiler. This shows that the accepted cases are
      // proper GLSL and not just something the local driver tolerates.
      int iStatus = -1;
      const std::string szOut = QvRunProgram({"/usr/bin/glslangValidator", fsFile.string()}, &iStatus);
      EXPECT_EQ(iStatus, 0) << c.szName << ": " << szOut;
      continue;
    }
    EXPECT_EQ(program.Get_nProgram(), 0u) << c.szName;
    // The source stays empty after a refusal, which shows that the text was turned down before it
    // could be handed to the driver.
    EXPECT_TRUE(program.Get_szFragmentSource().empty()) << c.szName << ": nothing of it was kept to compile";
    ASSERT_EQ(log.Lines().size(), 1u) << c.szName;
    // Compares the whole line, so the quoted path, the reason and the ending all have to match.
    EXPECT_EQ(QvUtf8::Encode(log.Lines()[0]), "Shader file \"" + fsFile.string() + "\"" + c.szRefusal) << c.szName;
  }
}
