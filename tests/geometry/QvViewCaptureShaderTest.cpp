// Shader objects read from a resource folder of the test's own: a fragment shader alone makes a
// program, whose uniforms and sampler set by name are read back as the colours it draws; missing
// shaders and unknown uniforms are logged once.
#include "geometry/QvViewCaptureShader.h"

#include <GL/gl.h>

#include <filesystem>
#include <fstream>

#include "basics/QvOSDependent.h"
#include "basics/QvUtf8.h"
#include "geometry/QvGLEW.h"
#include "geometry/QvViewCaptureTexture.h"
#include "support/QvHeadlessGL.h"
#include "support/QvTestLog.h"
#include "support/QvTestScratch.h"

namespace {

namespace fs = std::filesystem;

// Draws a 10 x 10 quad at the origin with everything applied.
class QvQuadShader : public OpenGLShader {
public:
  using OpenGLShader::OpenGLShader;
  // Runs once the program, uniforms and textures are in place. The quad covers pixels 0 to 10 each
  // way under the pixel projection, so the pixel at (5, 5) that the tests read lies well inside
  // it.
  bool draw() override {
    const QvGLRect frame{{0, 0}, {10, 10}};
    OpenGLVBOQuad quad;
    quad.setFrame(&frame);
    quad.bind();
    return true;
  }
};

// Points the resource folder at a scratch folder, so that a shader's name resolves to the files a
// test has just written.
class QvViewCaptureShaderTest : public QvGLTest {
protected:
  // The base set-up comes first because GlewInit needs a current context. The old resource folder
  // is remembered before it is replaced, for TearDown to put back.
  void SetUp() override {
    QvGLTest::SetUp();
    ASSERT_TRUE(QvGLEW::GlewInit());
    UsePixelProjection(true);
    m_wszSavedFolder = QvOSDependent::Get_spOSDependent()->Get_wszResourceFolder();
    fs::remove_all(m_fsFolder);
    fs::create_directories(m_fsFolder);
    QvOSDependent::Get_spOSDependent()->Set_wszResourceFolder(QvUtf8::Decode(m_fsFolder.string()));
  }
  // The resource folder is restored before the scratch folder goes, so the shared setting doesn't
  // keep naming a deleted path.
  void TearDown() override {
    QvGLProgram::Disable();
    QvOSDependent::Get_spOSDependent()->Set_wszResourceFolder(m_wszSavedFolder);
    fs::remove_all(m_fsFolder);
  }
  // The temporary stream closes at the end of the statement, so the source is complete on disk
  // before a shader object reads it.
  void Write(const std::string& szFile, const char* szText) { std::ofstream(m_fsFolder / szFile) << szText; }
  std::array<int, 3> Drawn() const {
    unsigned char rgba[4];
    ReadPixel(5, 5, rgba);
    return {rgba[0], rgba[1], rgba[2]};
  }
  fs::path m_fsFolder = QvTestScratchPath("capture-shaders");
  std::wstring m_wszSavedFolder;
};

::testing::AssertionResult ShaderPixelNear(const std::array<int, 3>& an, const std::array<int, 3>& anWanted) {
  // One level of tolerance allows for rounding in the frame buffer: 0.5 × 255 = 127.5 may be
  // stored as 127 or 128.
  for (int i = 0; i < 3; ++i)
    if (std::abs(an[i] - anWanted[i]) > 1)
      return ::testing::AssertionFailure() << an[0] << "," << an[1] << "," << an[2];
  return ::testing::AssertionSuccess();
}

TEST_F(QvViewCaptureShaderTest, AFragmentShaderAloneMakesAProgramThatTakesItsUniformsByName) {
  // Every uniform is used in the shader's result, since a GL linker may drop an unused one and its
  // name would then have no location. The uniform which picks between the scaled tint and the
  // matrix, so one program tests all four types.
  Write("tint.fs",
        "#version 120\nuniform vec3 tint;\nuniform float gain;\nuniform mat3 mix3;\nuniform int which;\n"
        "void main() {\n"
        "  vec3 c = which == 0 ? tint * gain : mix3 * vec3(1.0, 0.0, 0.0);\n"
        "  gl_FragColor = vec4(c, 1.0);\n}\n");
  const OpenGLShader::qvUniformTypes types = {{"tint", QV_OPENGLUNIFORM_VEC3},
                                              {"gain", QV_OPENGLUNIFORM_FLOAT},
                                              {"mix3", QV_OPENGLUNIFORM_MAT3},
                                              {"which", QV_OPENGLUNIFORM_INT_TOO}};
  QvTestLog log;
  QvQuadShader shader("tint", true, &types);
  ASSERT_NE(shader.programObject(), 0u);
  // An empty log means that every name in the table was found in the linked program.
  EXPECT_TRUE(log.Lines().empty());

  const float afTint[3] = {0.5f, 0.25f, 1.0f};
  shader.setUniformWith3FVector("tint", afTint, 1);
  // The tint scaled by 0.5 is (0.25, 0.125, 0.5), which is stored as about 64, 32 and 128.
  shader.setUniformWithFScalar("gain", 0.5f);
  shader.setUniformWithIScalar("which", 0);
  shader.executeShaderUsingUniformsAndTextures();
  EXPECT_TRUE(ShaderPixelNear(Drawn(), {64, 32, 128}));

  // The matrix's first column, as given (column by column) and transposed (row by row).
  const float afMatrix[9] = {0.25f, 0.5f, 0.75f, 1.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f};
  shader.setUniformWithIScalar("which", 1);
  // Multiplying by (1, 0, 0) picks out the first column. Read column by column that is elements 0,
  // 1 and 2, giving 64, 128, 191; transposed it is elements 0, 3 and 6, or 0.25, 1 and 0, giving
  // 64, 255, 0.
  shader.setUniformWith3x3FMatrix("mix3", false, afMatrix, 1);
  shader.executeShaderUsingUniformsAndTextures();
  EXPECT_TRUE(ShaderPixelNear(Drawn(), {64, 128, 191}));
  shader.setUniformWith3x3FMatrix("mix3", true, afMatrix, 1);
  shader.executeShaderUsingUniformsAndTextures();
  EXPECT_TRUE(ShaderPixelNear(Drawn(), {64, 255, 0}));

  // A count of 0 keeps what was set; an unknown name does nothing.
  shader.setUniformWith3FVector("tint", afTint, 0);
  shader.setUniformWithFScalar("nothing", 1.0f);
  EXPECT_EQ(shader.uniforms().at("tint").count, 1u);
  EXPECT_EQ(shader.uniforms().count("nothing"), 0u);
}

TEST_F(QvViewCaptureShaderTest, ASamplerIsPointedAtItsTexturesUnit) {
  Write("sample.fs", "#version 120\nuniform sampler2D picture;\nvoid main() { gl_FragColor = texture2D(picture, vec2(0.5)); }\n");
  const std::uint8_t acTexel[4] = {30, 200, 10, 255};  // BGRA
  // Unit 2 is chosen because a sampler starts out at unit 0: if its uniform were not set, it would
  // read a different unit and the colour would be wrong. The BGRA texel 30, 200, 10 should come
  // back as RGB 10, 200, 30.
  const OpenGLAttributeTable table = {{"target", GL_TEXTURE_2D}, {"width", 1}, {"height", 1}, {"count", 1},
                                      {"active", GL_TEXTURE2},  {"format", GL_BGRA}, {"type", GL_UNSIGNED_BYTE},
                                      {"internalformat", GL_RGBA}, {"min", GL_NEAREST}, {"mag", GL_NEAREST}};
  const OpenGLShader::qvTextures textures = {{"picture", boost::shared_ptr<OpenGLTexture>(new OpenGLTexture(&table, acTexel))}};
  QvQuadShader shader("sample", false, &textures, nullptr);
  ASSERT_NE(shader.programObject(), 0u);
  // The sampler uniform takes the unit's index, GL_TEXTURE2 - GL_TEXTURE0 = 2, not the enum
  // itself.
  EXPECT_EQ(shader.textures().at("picture").value, 2);
  shader.executeShaderUsingUniformsAndTextures();
  EXPECT_TRUE(ShaderPixelNear(Drawn(), {10, 200, 30}));
  GLint iUnit = 0;
  glGetIntegerv(GL_ACTIVE_TEXTURE, &iUnit);
  // Drawing has to leave unit 0 active, or later code that binds a texture without choosing a unit
  // would bind it on unit 2.
  EXPECT_EQ(iUnit, GL_TEXTURE0);
}

TEST_F(QvViewCaptureShaderTest, MissingShadersAndUnknownUniformsAreLoggedOnce) {
  {
    // Each case opens a log of its own, so its line count starts from zero.
    QvTestLog log;
    OpenGLShader none("absent", false);
    EXPECT_EQ(none.programObject(), 0u);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].find(L"\"absent\""), std::wstring::npos);
  }
  {
    // The undeclared name stops the vertex shader from compiling while the fragment shader is
    // valid. One bad stage is enough to leave no program, and the failure still gives a single log
    // line.
    Write("broken.vs", "#version 120\nvoid main() { gl_Position = nonsense; }\n");
    Write("broken.fs", "#version 120\nvoid main() { gl_FragColor = vec4(1.0); }\n");
    QvTestLog log;
    OpenGLShader broken("broken", false);
    EXPECT_EQ(broken.programObject(), 0u);
    EXPECT_EQ(log.Lines().size(), 1u);
  }
  Write("plain.vs", "#version 120\nvoid main() { gl_Position = ftransform(); }\n");
  Write("plain.fs", "#version 120\nuniform float level;\nvoid main() { gl_FragColor = vec4(level); }\n");
  QvTestLog log;
  // The log is opened before the shader is built, because the unknown name is reported during
  // construction.
  const OpenGLShader::qvUniformTypes types = {{"level", QV_OPENGLUNIFORM_FLOAT}, {"missing", QV_OPENGLUNIFORM_FLOAT}};
  OpenGLShader plain("plain", false, &types);
  ASSERT_NE(plain.programObject(), 0u);
  // A null name gives GL's "not found" location and adds no log line, as the count below is still
  // 1.
  EXPECT_EQ(plain.uniformLocation(nullptr), -1);
  ASSERT_EQ(log.Lines().size(), 1u);  // "missing", at the table's making
  EXPECT_NE(log.Lines()[0].find(L"No such uniform named \"missing\""), std::wstring::npos);
  // The entry is kept; setting it reaches nothing.
  EXPECT_EQ(plain.uniforms().at("missing").location, -1);
  plain.setShaderUniforms();
  // An empty table keeps the entries there are.
  const OpenGLShader::qvUniformTypes empty;
  plain.initUniformsWithDictionary(&empty);
  EXPECT_EQ(plain.uniforms().size(), 2u);
}

}  // namespace
