// The image item's files against ImageMagick: pictures made with convert are read, and what the
// item writes is checked with identify and by convert's raw bytes. Damaged and oversized pictures
// must give the error panel and false, never a crash. Also the blur and resize, the polygons, the
// textures that read and write common files through an image item (with the alpha and regions
// companions of the skin atlases), and the frame-buffer capture.
#include "images/QvImageStl.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <GL/gl.h>

#include <algorithm>
#include <boost/make_shared.hpp>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "basics/QvOSDependent.h"
#include "basics/QvUtf8.h"
#include "geometry/QvGLTexRegion.h"
#include "geometry/QvGLTexture.h"
#include "support/QvHeadlessGL.h"
#include "support/QvTestPanels.h"

namespace fs = std::filesystem;

namespace {

const qvImage kBitmap = static_cast<qvImage>(QvImageStl::kImageBitmap);
const qvImage kVector = static_cast<qvImage>(QvImageStl::kImageVector);
const qvImage kMovie = static_cast<qvImage>(QvImageStl::kImageMovie);

// The standard output of a command of the test's own making (paths in the test's folder).
std::string Shell(const std::string& szCommand) {
  // Errors go to /dev/null and the exit status is dropped, so a failed command shows as empty
  // output or as a file that is not there. Callers check one or the other. The output is appended
  // by count, so the zero bytes of raw pixels survive.
  std::string szOut;
  if (FILE* p = ::popen((szCommand + " 2>/dev/null").c_str(), "r")) {
    char a[4096];
    std::size_t n;
    while ((n = std::fread(a, 1, sizeof a, p)) > 0) szOut.append(a, n);
    ::pclose(p);
  }
  return szOut;
}

// Single quotes keep the shell from interpreting spaces and special characters in the path; the
// path itself must not contain a single quote.
std::string Quoted(const fs::path& fsPath) { return "'" + fsPath.string() + "'"; }

// Gives a test an empty folder of its own and an empty list of panel messages, so that it can
// count the messages its own calls cause.
class ImageFiles : public ::testing::Test {
protected:
  void SetUp() override {
    // The process id keeps test programs running at the same time apart. Tests of one process use
    // the same name in turn, which works because TearDown removes the folder.
    m_fsFolder = fs::temp_directory_path() / ("qv-image-files-" + std::to_string(::getpid()));
    fs::create_directories(m_fsFolder);
    QvTestPanels::Clear();
  }
  void TearDown() override {
    fs::remove_all(m_fsFolder);
    QvTestPanels::Clear();
  }
  fs::path At(const char* szName) const { return m_fsFolder / szName; }
  // The image item takes wide paths, while the shell commands take the narrow path of At.
  std::wstring WAt(const char* szName) const { return At(szName).wstring(); }
  // A 3 x 2 picture, top row first: red, green, blue over white, grey, black.
  void MakeFixture(const char* szName, const char* szFormat) const {
    const fs::path fsPPM = At("fixture.ppm");
    // The stream is a temporary, so the file is closed and complete at the end of this statement,
    // before convert opens it.
    std::ofstream(fsPPM) << "P3\n3 2\n255\n255 0 0  0 255 0  0 0 255\n255 255 255  128 128 128  0 0 0\n";
    // szFormat may hold options as well, but it has to end in a format prefix such as "PNG24:",
    // because the file name is joined directly to it.
    Shell("convert " + Quoted(fsPPM) + " -depth 8 " + szFormat + Quoted(At(szName)));
    // A failed ASSERT leaves this helper alone; the calling test is marked as failed but runs on.
    ASSERT_TRUE(fs::exists(At(szName))) << "convert made no " << szName;
  }
  // identify's "format width height depth" of a file.
  std::string Identify(const char* szName) const { return Shell("identify -format '%m %w %h %z' " + Quoted(At(szName))); }
  // The file's pixels as convert gives them, top row first, 8 bits a sample.
  std::vector<unsigned char> RawBytes(const char* szName, const char* szLayout) const {
    // The "-" sends the samples to standard output without a header, so the byte count is width x
    // height x channels of the layout.
    const std::string sz = Shell("convert " + Quoted(At(szName)) + " -depth 8 " + szLayout + ":-");
    return std::vector<unsigned char>(sz.begin(), sz.end());
  }
  fs::path m_fsFolder;
};

// Compares the three colours and leaves alpha out; tests that care about alpha read it themselves.
// The extra 1e-6 covers the raster's float storage: 128 / 255 kept as a float is off by some 3e-8.
void ExpectPixel(QvImageStl& image, unsigned x, unsigned y, double r, double g, double b, double fTolerance = 0.0) {
  double rgba[4] = {-1, -1, -1, -1};
  image.Get_cPixel(x, y, rgba);
  EXPECT_NEAR(rgba[0], r, fTolerance + 1e-6) << x << "," << y;
  EXPECT_NEAR(rgba[1], g, fTolerance + 1e-6) << x << "," << y;
  EXPECT_NEAR(rgba[2], b, fTolerance + 1e-6) << x << "," << y;
}

}  // namespace

// ---- Reading --------------------------------------------------------------------------------------

TEST_F(ImageFiles, PicturesReadBottomRowFirstWithSamplesOfOne) {
  // The first three formats keep the samples exactly. JPEG does not, even at quality 100, and gets
  // 0.06, about 15 levels of 255.
  const struct {
    const char* szName;
    const char* szFormat;
    double fTolerance;
  } kFiles[] = {{"fixture.png", "PNG24:", 0.0},
                {"fixture.tif", "-compress none TIFF:", 0.0},
                {"fixture.bmp", "BMP3:", 0.0},
                {"fixture.jpg", "-quality 100 JPEG:", 0.06}};
  for (const auto& f : kFiles) {
    MakeFixture(f.szName, f.szFormat);
    QvImageStl image(kBitmap);
    ASSERT_TRUE(image.ReadImage(WAt(f.szName).c_str(), kBitmap, 0.5f)) << f.szName;
    EXPECT_EQ(image.Get_nNx(), 3u) << f.szName;
    EXPECT_EQ(image.Get_nNy(), 2u) << f.szName;
    EXPECT_EQ(image.Get_nColorElems(), 3u) << f.szName;
    // Row 1 holds the file's last row.
    ExpectPixel(image, 1, 1, 1, 1, 1, f.fTolerance);
    // The grey is the middle of the file's second and last row, so it is found in row 1; the red
    // that opens the file is in row 2.
    ExpectPixel(image, 2, 1, 128 / 255.0, 128 / 255.0, 128 / 255.0, f.fTolerance);
    ExpectPixel(image, 3, 1, 0, 0, 0, f.fTolerance);
    ExpectPixel(image, 1, 2, 1, 0, 0, f.fTolerance);
    ExpectPixel(image, 3, 2, 0, 0, 1, f.fTolerance);
    EXPECT_TRUE(QvTestPanels::Messages().empty()) << f.szName;
  }
}

// SGI images, written by Pillow (uncompressed, 8 bits) and by convert (run-length, 16 bits), read
// as the other pictures are; damaged ones, others' bytes under the name and a header past the
// pictures' bound are refused with one alert each.
TEST_F(ImageFiles, SgiImagesReadAsTheirPixelsAndDamagedOnesAreRefusedOnce) {
  // The PNG is the common source of all the SGI files below, so the same six pixels are expected
  // from each of them.
  MakeFixture("fixture.png", "PNG24:");
  const std::string szPil =
      "import sys\nfrom PIL import Image\nim=Image.open(sys.argv[1]).convert('RGB')\nim.save(sys.argv[2],format='SGI')\n"
      "a=im.convert('RGBA');a.putalpha(51);a.save(sys.argv[3],format='SGI')\n";
  // The script stands between double quotes for the shell and therefore uses single quotes inside.
  // Its three arguments are the source, the RGB file and the file that is given an alpha of 51.
  Shell("/usr/bin/python3 -c \"" + szPil + "\" " + Quoted(At("fixture.png")) + " " + Quoted(At("pil.rgb")) + " " + Quoted(At("pil.RGBA")));
  Shell("convert " + Quoted(At("fixture.png")) + " -depth 16 -compress RLE SGI:" + Quoted(At("rle.rgb")));
  const struct {
    const char* szName;
    unsigned nChannels;
    double fAlpha;
  } kFiles[] = {{"pil.rgb", 3, 1.0}, {"pil.RGBA", 4, 51 / 255.0}, {"rle.rgb", 3, 1.0}};
  for (const auto& f : kFiles) {
    SCOPED_TRACE(f.szName);
    // A machine without Python or Pillow fails here, and not with a misleading read error.
    ASSERT_TRUE(fs::exists(At(f.szName)));
    QvImageStl image(kBitmap);
    ASSERT_TRUE(image.ReadImage(WAt(f.szName).c_str(), kBitmap, 0.5f)) << QvUtf8::Encode(QvTestPanels::Messages().empty() ? L"" : QvTestPanels::Messages()[0]);
    EXPECT_EQ(image.Get_nNx(), 3u);
    EXPECT_EQ(image.Get_nNy(), 2u);
    EXPECT_EQ(image.Get_nColorElems(), f.nChannels);
    ExpectPixel(image, 1, 1, 1, 1, 1);
    ExpectPixel(image, 2, 1, 128 / 255.0, 128 / 255.0, 128 / 255.0);
    ExpectPixel(image, 3, 1, 0, 0, 0);
    ExpectPixel(image, 1, 2, 1, 0, 0);
    ExpectPixel(image, 2, 2, 0, 1, 0);
    ExpectPixel(image, 3, 2, 0, 0, 1);
    // ExpectPixel does not look at alpha, so it is read here: 51 / 255 = 0.2 for the file with
    // four channels, 1 for those with three.
    double rgba[4] = {-1, -1, -1, -1};
    image.Get_cPixel(2, 2, rgba);
    EXPECT_NEAR(rgba[3], f.fAlpha, 1e-6);
    EXPECT_TRUE(QvTestPanels::Messages().empty());
  }
  // Cut inside its rows, another format's bytes, and a header of 65535 x 65535 x 4 samples (past
  // the bound) over a few bytes of rows.
  std::ifstream in(At("pil.rgb"), std::ios::binary);
  // The parentheses around the first iterator keep the compiler from taking this line for a
  // function declaration.
  const std::string szWhole((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // An SGI header takes 512 bytes, so 520 leave 8 of the 3 x 2 x 3 = 18 bytes of samples: the
  // header reads well and the rows run out.
  std::ofstream(At("cut.rgb"), std::ios::binary) << szWhole.substr(0, 520);
  fs::copy_file(At("fixture.png"), At("png.rgb"));
  std::string szHuge = szWhole;
  // The header holds width, height and channel count as big-endian 16-bit numbers at bytes 6, 8
  // and 10. Four bytes of FF make both sides 65535, and 0 followed by 4 makes four channels.
  szHuge[6] = szHuge[7] = szHuge[8] = szHuge[9] = '\xFF';
  szHuge[10] = 0;
  szHuge[11] = 4;
  std::ofstream(At("huge.rgba"), std::ios::binary) << szHuge;
  const struct {
    const char* szName;
    const wchar_t* wszWhy;
  } kDamaged[] = {{"cut.rgb", L"the file is damaged or is not a picture of its kind."},
                  {"png.rgb", L"it is no SGI image."},
                  {"huge.rgba", L"the picture has a size or colour layout the program cannot hold."}};
  for (const auto& d : kDamaged) {
    SCOPED_TRACE(d.szName);
    // Cleared for each file, since the list is compared as a whole below.
    QvTestPanels::Clear();
    QvImageStl image(kBitmap);
    EXPECT_FALSE(image.ReadImage(WAt(d.szName).c_str(), kBitmap, 0.5f));
    EXPECT_EQ(image.Get_nNx(), 0u);
    // Comparing the whole list checks the wording and that there is exactly one message.
    EXPECT_EQ(QvTestPanels::Messages(),
              std::vector<std::wstring>{L"The picture \"" + QvUtf8::Decode(d.szName) + L"\" cannot be read: " + d.wszWhy});
  }
}

// TIFFs in the layouts ImageMagick writes (strips of a few rows, tiles that overhang the picture,
// a plane a channel, 16 bits, floating samples, a palette, CMYK, grey, one bit a pixel, an alpha)
// read as ImageMagick itself reads the same file, pixel by pixel.
TEST_F(ImageFiles, TiffsOfEveryLayoutReadAsImageMagickReadsThem) {
  // The sides do not divide by the tiles or strips used below: 21 rows in strips of 5 leave a last
  // strip of one row, and tiles of 32 x 16 need two across and two down, overhanging the right and
  // the last row.
  const unsigned nNx = 37, nNy = 21;
  std::ostringstream ppm;
  ppm << "P3\n" << nNx << " " << nNy << "\n255\n";
  // The three channels rise by different steps along x and y, so swapped channels, mixed-up tiles
  // or turned rows give other values.
  for (unsigned y = 0; y < nNy; ++y)
    for (unsigned x = 0; x < nNx; ++x) ppm << (x * 7 + y * 3) % 256 << " " << (y * 11 + x) % 256 << " " << (x * 5 + y * 13) % 256 << "\n";
  std::ofstream(At("source.ppm")) << ppm.str();
  // nChannels is what the item has to hold after reading, and szLayout the raw form with as many
  // samples. A palette and CMYK come out as three channels, grey and one-bit pictures as one.
  const struct {
    const char* szName;
    const char* szOptions;
    unsigned nChannels;
    const char* szLayout;
  } kFiles[] = {
      {"lzw-strips.tif", "-compress lzw -define tiff:rows-per-strip=5", 3, "rgb"},
      {"tiles.tif", "-compress none -define tiff:tile-geometry=32x16", 3, "rgb"},
      {"planes.tif", "-compress none -interlace plane -define tiff:rows-per-strip=4", 3, "rgb"},
      {"deep-plane-tiles.tif", "-compress none -depth 16 -interlace plane -define tiff:tile-geometry=16x32", 3, "rgb"},
      {"float.tif", "-compress none -depth 32 -define quantum:format=floating-point", 3, "rgb"},
      {"palette.tif", "-compress none -type Palette", 3, "rgb"},
      {"cmyk.tif", "-compress none -colorspace CMYK", 3, "rgb"},
      {"grey.tif", "-compress none -colorspace Gray", 1, "gray"},
      {"bilevel.tif", "-compress none -monochrome", 1, "gray"},
      {"alpha.tif", "-compress zip -alpha set -channel A -evaluate set 40% +channel", 4, "rgba"},
  };
  for (const auto& f : kFiles) {
    SCOPED_TRACE(f.szName);
    Shell("convert " + Quoted(At("source.ppm")) + " " + f.szOptions + " TIFF:" + Quoted(At(f.szName)));
    ASSERT_TRUE(fs::exists(At(f.szName)));
    QvImageStl image(kBitmap);
    ASSERT_TRUE(image.ReadImage(WAt(f.szName).c_str(), kBitmap, 0.5f))
        << QvUtf8::Encode(QvTestPanels::Messages().empty() ? L"" : QvTestPanels::Messages()[0]);
    ASSERT_EQ(image.Get_nNx(), nNx);
    ASSERT_EQ(image.Get_nNy(), nNy);
    ASSERT_EQ(image.Get_nColorElems(), f.nChannels);
    // The reference is the written file read back by convert, not source.ppm. What the palette,
    // CMYK or one-bit conversion lost is thus lost on both sides and does not count as a
    // difference.
    const std::vector<unsigned char> vBytes = RawBytes(f.szName, f.szLayout);
    // Stops the test before the loop could index past the end: 37 x 21 pixels of three channels
    // are 2331 bytes.
    ASSERT_EQ(vBytes.size(), std::size_t(nNx) * nNy * f.nChannels);
    for (unsigned y = 0; y < nNy; ++y)
      for (unsigned x = 0; x < nNx; ++x) {
        double rgba[4] = {-1, -1, -1, -1};
        // The item's rows run from the bottom, from 1.
        image.Get_cPixel(x + 1, nNy - y, rgba);
        const unsigned char* pPixel = &vBytes[(std::size_t(y) * nNx + x) * f.nChannels];
        // A grey raster repeats its one value in the three colours, so all three are held against
        // the same byte. The 1.5 levels allow for deep and floating samples, which the reference
        // has rounded to 8 bits.
        for (unsigned c = 0; c < (f.nChannels == 1 ? 3u : f.nChannels); ++c)
          ASSERT_NEAR(rgba[c], pPixel[f.nChannels == 1 ? 0 : c] / 255.0, 1.5 / 255.0) << x << "," << y << " channel " << c;
      }
    EXPECT_TRUE(QvTestPanels::Messages().empty());
  }
}

TEST_F(ImageFiles, SixteenBitAndGreyPicturesKeepTheirValues) {
  Shell("convert -size 4x2 xc:'rgb(50%,25%,100%)' -depth 16 PNG48:" + Quoted(At("deep.png")));
  QvImageStl deep(kBitmap);
  ASSERT_TRUE(deep.ReadImage(WAt("deep.png").c_str(), kBitmap, 0.5f));
  // Read at 8 bits a sample, not as 256 times too bright.
  ExpectPixel(deep, 4, 2, 0.5, 0.25, 1.0, 1 / 255.0);
  Shell("convert -size 4x2 xc:'rgb(50%,25%,100%)' -depth 16 -compress none TIFF:" + Quoted(At("deep.tif")));
  QvImageStl deepTiff(kBitmap);
  ASSERT_TRUE(deepTiff.ReadImage(WAt("deep.tif").c_str(), kBitmap, 0.5f));
  // 0.001 is finer than 8 bits can give: 128 / 255 is already 0.002 away from 0.5. The TIFF
  // therefore has to keep its 16 bits, while the PNG above is allowed a whole level.
  ExpectPixel(deepTiff, 4, 2, 0.5, 0.25, 1.0, 0.001);

  Shell("convert -size 2x2 xc:'gray(25%)' -depth 8 PNG8:" + Quoted(At("grey.png")));
  Shell("convert -size 2x2 xc:'gray(25%)' -depth 8 -type Grayscale " + Quoted(At("grey.png")));
  QvImageStl grey(kBitmap);
  ASSERT_TRUE(grey.ReadImage(WAt("grey.png").c_str(), kBitmap, 0.5f));
  EXPECT_EQ(grey.Get_nColorElems(), 1u);
  // A quarter of 255 is 63.75, stored as 64; the tolerance is a little over one level.
  ExpectPixel(grey, 2, 2, 64 / 255.0, 64 / 255.0, 64 / 255.0, 0.005);
}

// JPEGs of every colour layout a camera or a print shop makes: grey stays one channel, CMYK (stored
// inverted, as Adobe's programs write it) comes out as its RGB colour.
TEST_F(ImageFiles, JpegsOfGreyAndCmykReadAsTheirColours) {
  Shell("convert -size 4x2 xc:'gray(25%)' -quality 100 -type Grayscale JPEG:" + Quoted(At("grey.jpg")));
  QvImageStl grey(kBitmap);
  ASSERT_TRUE(grey.ReadImage(WAt("grey.jpg").c_str(), kBitmap, 0.5f));
  EXPECT_EQ(grey.Get_nColorElems(), 1u);
  ExpectPixel(grey, 4, 2, 64 / 255.0, 64 / 255.0, 64 / 255.0, 0.02);
  Shell("convert -size 4x2 xc:'rgb(255,0,0)' -colorspace CMYK -quality 100 JPEG:" + Quoted(At("cmyk.jpg")));
  // Makes sure that convert really wrote CMYK. An RGB file would pass the checks below without
  // exercising the conversion.
  ASSERT_EQ(Shell("identify -format '%[colorspace]' " + Quoted(At("cmyk.jpg"))), "CMYK");
  QvImageStl cmyk(kBitmap);
  ASSERT_TRUE(cmyk.ReadImage(WAt("cmyk.jpg").c_str(), kBitmap, 0.5f));
  EXPECT_EQ(cmyk.Get_nColorElems(), 3u);
  // Red is no cyan, full magenta, full yellow and no black. Taken without undoing the inversion it
  // would be full cyan and full black, which is black, far outside the tolerance.
  ExpectPixel(cmyk, 2, 1, 1, 0, 0, 0.03);
  EXPECT_TRUE(QvTestPanels::Messages().empty());
}

// Damaged, unknown and oversized pictures: the error panel and false, the image left without raster.
TEST_F(ImageFiles, BadPicturesGiveTheErrorPanelAndNoRaster) {
  MakeFixture("good.png", "PNG24:");
  std::string szGood;
  {
    std::ifstream in(At("good.png"), std::ios::binary);
    szGood.assign(std::istreambuf_iterator<char>(in), {});
  }
  // Writes the bytes unchanged; the stream closes with the statement, so the file is complete when
  // it is read.
  auto Write = [&](const char* szName, const std::string& szBytes) {
    std::ofstream(At(szName), std::ios::binary) << szBytes;
  };
  // Half a PNG still has its signature and header, so the failure comes in the middle of the pixel
  // data.
  Write("cut.png", szGood.substr(0, szGood.size() / 2));
  Write("noise.png", std::string(200, '\x5a'));
  Write("empty.jpg", "");
  // A JPEG whose frame header claims no components stops libjpeg at the header.
  MakeFixture("good.jpg", "-quality 90 JPEG:");
  std::string szJpeg;
  {
    std::ifstream in(At("good.jpg"), std::ios::binary);
    szJpeg.assign(std::istreambuf_iterator<char>(in), {});
  }
  const std::size_t zSof = szJpeg.find("\xff\xc0");
  ASSERT_NE(zSof, std::string::npos);
  // FF C0 opens the frame header of a baseline JPEG. After the marker's 2 bytes come the length
  // (2), the precision (1), the height (2) and the width (2), so byte 9 is the number of
  // components.
  szJpeg[zSof + 9] = 0;
  Write("broken.jpg", szJpeg);
  Write("noise.tif", "II*\0garbage" + std::string(64, '\x01'));
  // Baseline grey TIFFs of one strip: one claims 100000 x 100000 pixels; the other's deflated strip
  // is noise, so the strip does not decode.
  const auto Tiff = [](std::uint32_t nSide, std::uint16_t nCompression) {
    const std::string szData(16, '\x5a');
    // The strip's place in the file: 8 bytes of header, 2 for the entry count, 9 entries of 12
    // bytes and 4 for the next directory's offset, together 122. Adding an entry to the table
    // means changing the 9 here and in Put(9, 2).
    const std::uint32_t nData = 8 + 2 + 9 * 12 + 4;
    // Entries go in ascending order of their tags, as TIFF demands. Type 3 is a 16-bit value and
    // type 4 a 32-bit one. The last entry, 16, is the length of szData.
    const struct {
      std::uint16_t nTag, nType;
      std::uint32_t nValue;
    } kEntries[] = {{256, 4, nSide}, {257, 4, nSide}, {258, 3, 8},     {259, 3, nCompression}, {262, 3, 1},
                    {273, 4, nData}, {277, 3, 1},     {278, 4, nSide}, {279, 4, 16}};
    // The length is given because the header contains zero bytes, at the first of which a plain C
    // string would end.
    std::string sz("II*\0\x08\0\0\0", 8);
    // Appends the low byte first, in keeping with the "II" of the header: Put(259, 2) adds 3 and
    // then 1, as 259 = 1 * 256 + 3.
    const auto Put = [&sz](std::uint32_t n, int nBytes) {
      for (int i = 0; i < nBytes; ++i) sz += static_cast<char>((n >> (8 * i)) & 0xff);
    };
    Put(9, 2);
    for (const auto& e : kEntries) {
      Put(e.nTag, 2), Put(e.nType, 2), Put(1, 4);
      Put(e.nValue, e.nType == 3 ? 2 : 4);
      // A 16-bit value fills half of its four-byte field; the two zero bytes keep the entry at 12
      // bytes and the strip at offset 122.
      if (e.nType == 3) Put(0, 2);
    }
    // An offset of zero ends the chain of directories: the file holds one picture.
    Put(0, 4);
    return sz + szData;
  };
  // Claims 10^10 pixels over 16 bytes of data, so the size has to be refused from the header,
  // before a raster of that size is made.
  Write("huge.tif", Tiff(100000, 1));
  Write("damaged.tif", Tiff(8, 8));
  // A PNG header that claims 100000 x 100000 pixels, and a BMP that claims 30000 x 30000.
  std::string szHuge = szGood.substr(0, 33);
  // 100000 is 0x000186A0, written twice with the high byte first as PNG wants it. Width and height
  // stand at bytes 16 and 20, inside the first 33 bytes, which hold the signature and the header
  // chunk.
  const unsigned char aSize[8] = {0x00, 0x01, 0x86, 0xA0, 0x00, 0x01, 0x86, 0xA0};
  szHuge.replace(16, 8, reinterpret_cast<const char*>(aSize), 8);
  Write("huge.png", szHuge + szGood.substr(33));
  Shell("convert -size 4x4 xc:red BMP3:" + Quoted(At("small.bmp")));
  std::string szBmp;
  {
    std::ifstream in(At("small.bmp"), std::ios::binary);
    szBmp.assign(std::istreambuf_iterator<char>(in), {});
  }
  const int nSide = 30000;
  // Width is at byte 18 of a BMP and height at byte 22, low byte first. The integer's bytes are
  // copied as they lie in memory, which is that order on a little-endian machine.
  szBmp.replace(18, 4, reinterpret_cast<const char*>(&nSide), 4);
  szBmp.replace(22, 4, reinterpret_cast<const char*>(&nSide), 4);
  Write("huge.bmp", szBmp);
  // Sound PNG bytes under two other extensions: the extension decides how a file is read, so
  // neither is taken for a PNG.
  Write("picture.rgb", szGood);
  Write("picture.gif", szGood);

  for (const char* szName : {"missing.png", "cut.png", "noise.png", "empty.jpg", "broken.jpg", "noise.tif", "huge.tif",
                             "damaged.tif", "huge.png", "huge.bmp", "picture.rgb", "picture.gif"}) {
    QvTestPanels::Clear();
    // The image starts with a raster of 2 x 2, so the zero size below shows that a failed read
    // drops the old picture too.
    QvImageStl image(kBitmap, 2, 2, 3);
    EXPECT_FALSE(image.ReadImage(WAt(szName).c_str(), kBitmap, 0.5f)) << szName;
    EXPECT_EQ(image.Get_nNx(), 0u) << szName;
    EXPECT_EQ(image.Get_nColorElems(), 0u) << szName;
    EXPECT_EQ(QvTestPanels::Messages().size(), 1u) << szName;
  }
  // A file that is not there is told as such, not in the words of the library that tried it.
  QvTestPanels::Clear();
  QvImageStl image(kBitmap, 2, 2, 3);
  EXPECT_FALSE(image.ReadImage(WAt("missing.png").c_str(), kBitmap, 0.5f));
  EXPECT_EQ(QvTestPanels::Messages(),
            std::vector<std::wstring>{L"The picture \"missing.png\" cannot be read: the file does not exist."});
}

TEST_F(ImageFiles, AMovieKindReadsNothingAndWritesNothing) {
  MakeFixture("still.png", "PNG24:");
  QvImageStl image(kBitmap, 2, 2, 3);
  // The file itself is a good PNG; it is the kind asked for that makes the read fail. The image
  // takes on that kind nevertheless.
  EXPECT_FALSE(image.ReadImage(WAt("still.png").c_str(), kMovie, 0.5f));
  EXPECT_EQ(image.Get_eImage(), kMovie);
  // Writing a movie counts as done although no file is made, so true here does not mean that there
  // is one.
  EXPECT_TRUE(image.WriteImage(WAt("movie.png").c_str(), kMovie, 0.5f));
  EXPECT_FALSE(fs::exists(At("movie.png")));
}

// ---- Writing --------------------------------------------------------------------------------------

TEST_F(ImageFiles, WrittenPicturesAreEightBitFilesOfTheirExtension) {
  QvImageStl image(kBitmap, 3, 2, 3);
  // In the image's order, bottom row first: k = 0 to 2 are white, grey and black in row 1, and k =
  // 4 is green at x = 2, y = 2.
  const double aPixels[6][3] = {{1, 1, 1}, {0.5, 0.5, 0.5}, {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  for (unsigned k = 0; k < 6; ++k) {
    double rgba[4] = {aPixels[k][0], aPixels[k][1], aPixels[k][2], 1};
    image.Set_cPixel(rgba, k % 3 + 1, k / 3 + 1);
  }
  // Top row first in the file: row 2 of the image, then row 1.
  const std::vector<unsigned char> vTopFirst = {255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255, 127, 127, 127, 0, 0, 0};
  // The names in capitals check that the extension is matched without regard to case.
  const struct {
    const char* szName;
    const char* szIdentify;
    bool bExact;
  } kFiles[] = {{"out.png", "PNG 3 2 8", true},   {"out.tif", "TIFF 3 2 8", true}, {"OUT.TIF", "TIFF 3 2 8", true},
                {"out.bmp", "BMP3 3 2 8", true},  {"CAPS.PNG", "PNG 3 2 8", true}, {"out.jpg", "JPEG 3 2 8", false},
                {"out.jpeg", "JPEG 3 2 8", false}, {"out.ppm", "PPM 3 2 8", true}};
  for (const auto& f : kFiles) {
    ASSERT_TRUE(image.WriteImage(WAt(f.szName).c_str(), kBitmap, 0.5f)) << f.szName;
    std::string szIdentify = Identify(f.szName);
    // Some versions of identify say "BMP" and others "BMP3". The space in the search text matches
    // just the short name, so "BMP 3 2 8" becomes "BMP3 3 2 8" and a long one stays.
    if (szIdentify.rfind("BMP ", 0) == 0) szIdentify.replace(0, 3, "BMP3");
    EXPECT_EQ(szIdentify, f.szIdentify) << f.szName;
    if (f.bExact) {
      EXPECT_EQ(RawBytes(f.szName, "rgb"), vTopFirst) << f.szName;
    }
    QvImageStl back(kBitmap);
    ASSERT_TRUE(back.ReadImage(WAt(f.szName).c_str(), kBitmap, 0.5f)) << f.szName;
    EXPECT_EQ(back.Get_nNx(), 3u) << f.szName;
    // JPEG keeps colours of 3 x 2 pixels only roughly.
    if (!f.bExact) continue;
    ExpectPixel(back, 3, 2, 0, 0, 1);
    ExpectPixel(back, 2, 1, 127 / 255.0, 127 / 255.0, 127 / 255.0);
  }
  EXPECT_TRUE(QvTestPanels::Messages().empty());
}

TEST_F(ImageFiles, AlphaGoesToPNGAndTIFFOnly) {
  QvImageStl image(kBitmap, 2, 1, 4);
  // The second pixel is left at zero, so the files must also carry a fully transparent pixel; 0.5
  // is cut to 127 for alpha as for colour.
  double rgba[4] = {1, 0, 0, 0.5};
  image.Set_cPixel(rgba, 1, 1);
  ASSERT_TRUE(image.WriteImage(WAt("alpha.png").c_str(), kBitmap, 0.5f));
  EXPECT_EQ(RawBytes("alpha.png", "rgba"), (std::vector<unsigned char>{255, 0, 0, 127, 0, 0, 0, 0}));
  ASSERT_TRUE(image.WriteImage(WAt("alpha.tif").c_str(), kBitmap, 0.5f));
  EXPECT_EQ(RawBytes("alpha.tif", "rgba"), (std::vector<unsigned char>{255, 0, 0, 127, 0, 0, 0, 0}));
  ASSERT_TRUE(image.WriteImage(WAt("alpha.jpg").c_str(), kBitmap, 0.5f));
  // JPEG has no alpha: the fourth channel is dropped and the write still succeeds.
  EXPECT_EQ(Shell("identify -format '%[channels]' " + Quoted(At("alpha.jpg"))), "srgb");
  QvImageStl back(kBitmap);
  ASSERT_TRUE(back.ReadImage(WAt("alpha.png").c_str(), kBitmap, 0.5f));
  EXPECT_EQ(back.Get_nColorElems(), 4u);
  double out[4];
  back.Get_cPixel(1, 1, out);
  // The raster keeps floats, so the expected value is rounded to float before it is compared.
  EXPECT_DOUBLE_EQ(out[3], static_cast<float>(127 / 255.0f));
}

TEST_F(ImageFiles, XimMediaReadAndWriteThroughTheTextureFormat) {
  QvImageStl image(kBitmap, 3, 2, 4);
  double rgba[4] = {0, 1, 0, 1};
  image.Set_cPixel(rgba, 3, 2);
  ASSERT_TRUE(image.WriteImage(WAt("media.xim").c_str(), kBitmap, 0.5f));
  // The file is read by the texture class first, so it is checked without relying on the image
  // item that wrote it. The raster's four channels have become four bytes a pixel.
  QvGLTexture tex;
  ASSERT_TRUE(tex.Read_XIM(WAt("media.xim").c_str(), false));
  EXPECT_EQ(tex.m_nBytesPerPixel, 4u);
  QvImageStl back(kBitmap);
  ASSERT_TRUE(back.ReadImage(WAt("media.xim").c_str(), kBitmap, 0.5f));
  EXPECT_EQ(back.Get_nNx(), 3u);
  ExpectPixel(back, 3, 2, 0, 1, 0);
}

// Names reach the libraries as UTF-8, as they are on disk.
TEST_F(ImageFiles, NamesBeyondASCIIReachTheirFiles) {
  QvImageStl image(kBitmap, 2, 2, 3);
  const std::wstring wszPicture = QvUtf8::Decode((m_fsFolder / u8"Bild-\u00e4\u00df\u266b.png").string());
  ASSERT_TRUE(image.WriteImage(wszPicture.c_str(), kBitmap, 0.5f));
  EXPECT_TRUE(fs::exists(m_fsFolder / u8"Bild-\u00e4\u00df\u266b.png"));
  QvImageStl back(kBitmap);
  EXPECT_TRUE(back.ReadImage(wszPicture.c_str(), kBitmap, 0.5f));
  QvGLTexture tex;
  // The same is asked of the texture's own writer and reader, called here without an image item.
  ASSERT_TRUE(tex.InitTex(L"Name", true, 2, 1, 3, QV_TEXFUNCTION_DECAL, false, true, false, 0, 0.0f));
  const std::wstring wszXim = QvUtf8::Decode((m_fsFolder / u8"Gr\u00f6\u00dfe.xim").string());
  ASSERT_TRUE(tex.Write_XIM(wszXim.c_str()));
  EXPECT_TRUE(fs::exists(m_fsFolder / u8"Gr\u00f6\u00dfe.xim"));
  EXPECT_TRUE(tex.Read_XIM(wszXim.c_str(), false));
}

TEST_F(ImageFiles, FailedWritesSayWhyAndLeaveTheOldFile) {
  MakeFixture("keep.png", "PNG24:");
  // The size is noted before the failing write so that an emptied or rewritten file would show.
  const auto nSize = fs::file_size(At("keep.png"));
  QvImageStl empty(kBitmap);
  EXPECT_FALSE(empty.WriteImage(WAt("keep.png").c_str(), kBitmap, 0.5f)) << "no raster";
  QvImageStl image(kBitmap, 2, 2, 3);
  EXPECT_FALSE(image.WriteImage(WAt("picture.gif").c_str(), kBitmap, 0.5f));
  EXPECT_FALSE(image.WriteImage((m_fsFolder / "no-folder" / "x.png").wstring().c_str(), kBitmap, 0.5f));
  // One message each for the extension that cannot be written and for the folder that is not
  // there; the image without a raster returned false without one.
  EXPECT_EQ(QvTestPanels::Messages().size(), 2u);
  EXPECT_EQ(fs::file_size(At("keep.png")), nSize);
  EXPECT_FALSE(fs::exists(At("picture.gif")));
  // A Bitmap is not written from a movie frame.
  EXPECT_FALSE(empty.WriteImage(WAt("vector.svg").c_str(), kVector, 0.5f));
}

// ---- Blur, resize and polygons --------------------------------------------------------------------

TEST_F(ImageFiles, BlurAndResizeTakesANegativeSigmaAsAPercentOfTheLargestSide) {
  QvImageStl image(kBitmap, 200, 100, 3);
  // The right half becomes white and the left half stays black, which gives one sharp edge between
  // columns 100 and 101.
  for (unsigned y = 1; y <= 100; ++y)
    for (unsigned x = 101; x <= 200; ++x) {
      double rgba[4] = {1, 1, 1, 1};
      image.Set_cPixel(rgba, x, y);
    }
  // Copied before the first blur, so both calls start from the same picture.
  QvImageStl same(image);
  // Minus 10 means 10 percent of the larger side, 200, which is the 20 given directly in the next
  // call.
  ASSERT_TRUE(image.Blur_And_Resize(-10.0f, 50, 50));
  ASSERT_TRUE(same.Blur_And_Resize(20.0f, 50, 50));
  EXPECT_EQ(image.Get_nNx(), 50u);
  EXPECT_EQ(image.Get_nNy(), 50u);
  EXPECT_EQ(image.Get_nColorElems(), 3u);
  double a[4], b[4];
  for (unsigned x = 1; x <= 50; ++x) {
    image.Get_cPixel(x, 25, a);
    same.Get_cPixel(x, 25, b);
    ASSERT_FLOAT_EQ(static_cast<float>(a[0]), static_cast<float>(b[0])) << x;
  }
  // The step has become a ramp: the middle is half, the far edges keep their sides' values.
  image.Get_cPixel(25, 25, a);
  image.Get_cPixel(26, 25, b);
  // Four source columns go into one, so the edge falls exactly between 25 and 26. These two lie at
  // equal distances from it, and their mean is one half.
  EXPECT_NEAR((a[0] + b[0]) / 2, 0.5, 0.05);
  image.Get_cPixel(1, 25, a);
  EXPECT_LT(a[0], 0.05);
  // Column 20 averages source columns 77 to 80, some 22 pixels from the edge or 1.1 sigma, where a
  // Gaussian step has risen to about 0.14. Column 1, almost 5 sigma away, stays near 0.
  image.Get_cPixel(20, 25, a);
  EXPECT_GT(a[0], 0.1) << "blurred well beyond a pixel";
  // No blur, no width and too many pixels are refused, and the image keeps the size of the last
  // successful call.
  EXPECT_FALSE(image.Blur_And_Resize(0.0f, 10, 10));
  EXPECT_FALSE(image.Blur_And_Resize(1.0f, 0, 10));
  EXPECT_FALSE(image.Blur_And_Resize(1.0f, 20000, 20000)) << "beyond the raster bound";
  EXPECT_EQ(image.Get_nNx(), 50u);
}

TEST_F(ImageFiles, PolygonsFillTheirTrianglesInTheColour) {
  QvImageStl image(kBitmap, 10, 10, 4);
  // Corners are given from 0 and pixels are read from 1, so a corner at 8 is pixel 9 and pixel
  // (10, 10) lies outside the square.
  image.Set_Polygon_QUAD(1, 1, 8, 1, 8, 8, 1, 8, 1, 1, 1, 1, true);
  ExpectPixel(image, 3, 3, 1, 1, 1);   // raster position (2, 2)
  ExpectPixel(image, 8, 7, 1, 1, 1);   // the other triangle
  ExpectPixel(image, 10, 10, 0, 0, 0);
  QvImageStl outline(kBitmap, 10, 10, 3);
  // The last argument decides about filling: with false the inside, here raster position (2, 2),
  // stays black.
  outline.Set_Polygon_TRIANGLE(1, 1, 8, 1, 1, 8, 1, 1, 1, 1, false);
  ExpectPixel(outline, 3, 3, 0, 0, 0);
}

// A name that is no UTF-8 (Latin-1 "caf\xE9", as an old disk gives it) keeps its bytes: a picture
// made by convert under it reads, as a picture and as a texture, and two previews whose names differ
// only in that byte are two files, not one "caf\xEF\xBF\xBD.xim".
TEST_F(ImageFiles, LatinOneNamesKeepTheirBytes) {
  // The name goes from bytes to wide characters through DecodeName, the counterpart of the
  // EncodeName used below; together they have to give back the same bytes.
  const auto WName = [&](const char* szName) { return QvUtf8::DecodeName((m_fsFolder / szName).native()); };
  MakeFixture("caf\xE9.png", "PNG24:");
  ASSERT_TRUE(fs::exists(fs::path(QvUtf8::EncodeName(WName("caf\xE9.png")))));
  QvImageStl picture(kBitmap);
  ASSERT_TRUE(picture.ReadImage(WName("caf\xE9.png").c_str(), kBitmap, 0.5f))
      << (QvTestPanels::Messages().empty() ? std::string() : QvUtf8::Encode(QvTestPanels::Messages().back()));
  ExpectPixel(picture, 1, 2, 1, 0, 0);
  QvGLTexture fromPicture;
  // The last argument admits sizes that are no powers of two; the picture is 3 x 2.
  ASSERT_TRUE(fromPicture.ReadImage(WName("caf\xE9.png").c_str(), false, false, false, true));
  EXPECT_EQ(fromPicture.Get_nNx(), 3u);
  // The two names differ in one byte that is not valid UTF-8 in either. If both were turned into
  // the replacement character, whose UTF-8 form is EF BF BD, the second file would overwrite the
  // first.
  for (const char* szName : {"caf\xE9.xim", "caf\xE8.xim"}) {
    ASSERT_TRUE(picture.WriteImage(WName(szName).c_str(), kBitmap, 0.5f)) << szName;
    EXPECT_TRUE(fs::is_regular_file(At(szName))) << szName;
    QvGLTexture tex;
    EXPECT_TRUE(tex.Read_XIM(WName(szName).c_str(), false)) << szName;
  }
  EXPECT_FALSE(fs::exists(At("caf\xEF\xBF\xBD.xim")));
  EXPECT_TRUE(QvTestPanels::Messages().empty());
}

// ---- Textures through image items -----------------------------------------------------------------

TEST_F(ImageFiles, TexturesReadPicturesOfAnySizeOnlyWhenAsked) {
  Shell("convert -size 300x200 xc:'rgb(0,0,255)' PNG24:" + Quoted(At("wide.png")));
  QvGLTexture tex;
  // Neither 300 nor 200 is a power of two. Without the last argument the picture is refused and
  // the new texture stays empty.
  EXPECT_FALSE(tex.ReadImage(WAt("wide.png").c_str(), false, false, false, false));
  EXPECT_EQ(tex.Get_nNx(), 0u);
  ASSERT_TRUE(tex.ReadImage(WAt("wide.png").c_str(), false, false, false, true));
  EXPECT_EQ(tex.Get_nNx(), 300u);
  EXPECT_EQ(tex.Get_nNy(), 200u);
  EXPECT_EQ(tex.m_nBytesPerPixel, 3u);
  EXPECT_EQ(tex.Get_wszHint(), L"Image");
  unsigned char r, g, b, a;
  // The corner farthest from (1, 1), so the colour has to have reached the whole of the larger
  // size.
  tex.GetPixelByte(300, 200, &r, &g, &b, &a);
  EXPECT_EQ(b, 255);
  EXPECT_EQ(r, 0);
  EXPECT_FALSE(tex.ReadImage(WAt("missing.png").c_str(), false, false, false, true));
  EXPECT_EQ(tex.Get_nNx(), 300u) << "a failed read leaves the texture";
}

// An atlas: the picture, its alpha in the red channel of "_alpha.bmp", its regions painted in named
// colours on white in "_regions.bmp".
TEST_F(ImageFiles, AtlasCompanionsGiveAlphaAndRegionsInColourOrder) {
  Shell("convert -size 8x8 xc:'rgb(10,20,30)' BMP3:" + Quoted(At("atlas.bmp")));
  Shell("convert -size 8x8 xc:'rgb(64,0,0)' BMP3:" + Quoted(At("atlas_alpha.bmp")));
  Shell("convert -size 8x8 xc:white -fill 'rgb(255,0,0)' -draw 'rectangle 0,0 3,3' -fill 'rgb(0,0,255)' "
      "-draw 'rectangle 4,4 7,7' -fill 'rgb(1,2,3)' -draw 'point 7,0' BMP3:" +
      Quoted(At("atlas_regions.bmp")));
  QvGLTexture tex;
  // The two true arguments ask for the alpha and the regions companions. At 8 x 8 the picture
  // needs no leave for odd sizes.
  ASSERT_TRUE(tex.ReadImage(WAt("atlas.bmp").c_str(), false, true, true, false));
  // The picture itself has three bytes a pixel; the fourth comes from the alpha companion, whose
  // red is 64 throughout.
  EXPECT_EQ(tex.m_nBytesPerPixel, 4u);
  unsigned char r, g, b, a;
  tex.GetPixelByte(1, 1, &r, &g, &b, &a);
  EXPECT_EQ(r, 10);
  EXPECT_EQ(a, 64);
  ASSERT_EQ(tex.Get_nRegions(), 2u) << "a colour of no name is no region";
  const QvGLTexRegion& blue = *tex.Get_spRegion(0);
  EXPECT_EQ(blue.m_eColor, QV_SYSCOLOR8_BLUE) << "the lower colour id first";
  // Bounds are pixel numbers counted from 1, divided by the side of 8. Blue covers the file's
  // columns 4 to 7 from 0, that is 5 to 8, giving 0.625 to 1. Its rows 4 to 7 from the top are
  // rows 1 to 4 from the bottom, giving 0.125 to 0.5.
  EXPECT_FLOAT_EQ(blue.m_fXMin, 0.625f);
  EXPECT_FLOAT_EQ(blue.m_fXMax, 1.0f);
  EXPECT_FLOAT_EQ(blue.m_fYMin, 0.125f);
  EXPECT_FLOAT_EQ(blue.m_fYMax, 0.5f);
  const QvGLTexRegion& red = *tex.Get_spRegion(1);
  EXPECT_EQ(red.m_eColor, QV_SYSCOLOR8_RED);
  EXPECT_FLOAT_EQ(red.m_fXMin, 0.125f);
  EXPECT_FLOAT_EQ(red.m_fXMax, 0.5f);
  EXPECT_FLOAT_EQ(red.m_fYMin, 0.625f) << "y from the bottom row";
  EXPECT_FLOAT_EQ(red.m_fYMax, 1.0f);

  // Most pictures have no companions: one without them reads without a word.
  Shell("convert -size 8x8 xc:'rgb(10,20,30)' BMP3:" + Quoted(At("lone.bmp")));
  QvTestPanels::Clear();
  QvGLTexture lone;
  ASSERT_TRUE(lone.ReadImage(WAt("lone.bmp").c_str(), false, true, true, false));
  EXPECT_EQ(lone.m_nBytesPerPixel, 3u);
  EXPECT_TRUE(QvTestPanels::Messages().empty()) << QvTestPanels::Messages()[0];

  // Companions of another size are not used.
  Shell("convert -size 4x4 xc:'rgb(64,0,0)' BMP3:" + Quoted(At("atlas_alpha.bmp")));
  Shell("convert -size 4x4 xc:'rgb(255,0,0)' BMP3:" + Quoted(At("atlas_regions.bmp")));
  QvGLTexture plain;
  ASSERT_TRUE(plain.ReadImage(WAt("atlas.bmp").c_str(), false, true, true, false));
  EXPECT_EQ(plain.m_nBytesPerPixel, 3u);
  EXPECT_EQ(plain.Get_nRegions(), 0u);
}

TEST_F(ImageFiles, ReadAndWriteChooseByExtension) {
  // Read makes the GL object.
  std::string szWhy;
  // This fixture brings no GL context, so one is made here; where that is impossible the test is
  // skipped with the reason.
  if (!QvHeadlessGL::MakeCurrent(128, 128, &szWhy)) GTEST_SKIP() << szWhy;
  QvGLTexture tex;
  ASSERT_TRUE(tex.InitTex(L"Out", true, 4, 2, 3, QV_TEXFUNCTION_DECAL, false, false, false, 0, 0.0f));
  tex.Clear(0.0f, 1.0f, 0.0f, 1.0f, false);
  tex.SetPixelByte(1, 1, 255, 0, 0, 255);
  ASSERT_TRUE(tex.Write(WAt("tex.png").c_str()));
  EXPECT_EQ(Identify("tex.png"), "PNG 4 2 8");
  // Row 1 is the bottom: the red pixel is the first of the file's last row.
  const std::vector<unsigned char> vRaw = RawBytes("tex.png", "rgb");
  ASSERT_EQ(vRaw.size(), 24u);
  // A row of the file is 4 x 3 = 12 bytes, so byte 12 is the red of the second row's first pixel.
  EXPECT_EQ(vRaw[12], 255);
  EXPECT_EQ(vRaw[13], 0);
  EXPECT_EQ(vRaw[0], 0);
  ASSERT_TRUE(tex.Write(WAt("tex.xim").c_str()));
  // The last 24 bytes are the 4 x 2 pixels of three bytes each, stored uncompressed.
  EXPECT_EQ(fs::file_size(At("tex.xim")), 114u + 24u);
  for (const char* szName : {"tex.png", "tex.xim"}) {
    QvGLTexture back;
    ASSERT_TRUE(back.Read(WAt(szName).c_str(), true)) << szName;
    EXPECT_EQ(back.m_vBytes, tex.m_vBytes) << szName;
    EXPECT_NE(back.m_nGLName, 0u) << szName;
    // The buffer is zeroed first; otherwise the comparison after GPU_To_Bytes would pass on the
    // bytes Read left there, whatever GL holds.
    std::fill(back.m_vBytes.begin(), back.m_vBytes.end(), 0);
    back.GPU_To_Bytes();
    EXPECT_EQ(back.m_vBytes, tex.m_vBytes) << szName << ": uploaded";
  }
  QvGLTexture empty;
  // A texture without pixels gives false and leaves no empty file behind.
  EXPECT_FALSE(empty.WriteImage(WAt("empty.png").c_str(), kBitmap, 0.5f));
  EXPECT_FALSE(fs::exists(At("empty.png")));
}

// ---- In the GL context ----------------------------------------------------------------------------

class ImageFilesGL : public QvGLTest {
protected:
  void SetUp() override {
    // Comes first, because the base class sets up the GL context the tests draw in.
    QvGLTest::SetUp();
    // The prefix differs from that of ImageFiles, so the two fixtures do not clear away each
    // other's folder.
    m_fsFolder = fs::temp_directory_path() / ("qv-image-gl-" + std::to_string(::getpid()));
    fs::create_directories(m_fsFolder);
  }
  void TearDown() override { fs::remove_all(m_fsFolder); }
  fs::path m_fsFolder;
};

TEST_F(ImageFilesGL, ABoundTextureWritesWhatGLHolds) {
  QvGLTexture tex;
  ASSERT_TRUE(tex.InitTex(L"GL", false, 2, 2, 4, QV_TEXFUNCTION_DECAL, false, false, true, 0, 0.0f));
  tex.Clear(0.0f, 0.0f, 1.0f, 1.0f, false);
  // Hands the blue buffer to GL. The red written next stays in memory, so the colour in the file
  // tells which of the two was written.
  tex.ReBind();
  tex.Clear(1.0f, 0.0f, 0.0f, 1.0f, false);  // the buffer differs from GL now
  const fs::path fsFile = m_fsFolder / "gl.png";
  ASSERT_TRUE(tex.WriteImage(fsFile.wstring().c_str(), kBitmap, 0.5f));
  const std::string szRaw = Shell("convert " + Quoted(fsFile) + " -depth 8 rgb:-");
  ASSERT_EQ(szRaw.size(), 12u);
  // The third byte is the first pixel's blue. The cast is needed because a plain char may be
  // signed, and 255 would then read as -1.
  EXPECT_EQ(static_cast<unsigned char>(szRaw[2]), 255);
  EXPECT_EQ(static_cast<unsigned char>(szRaw[0]), 0);
}

TEST_F(ImageFilesGL, TheFrameBufferBecomesAnImageAndAFile) {
  UsePixelProjection(false);
  glClearColor(0.0f, 1.0f, 0.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  glColor4f(1.0f, 0.0f, 0.0f, 1.0f);
  glBegin(GL_QUADS);
  // A red square of one pixel at the corner where the capture starts. It has to arrive at (1, 1)
  // with green at (2, 2), so a capture shifted by one pixel shows.
  glVertex2f(10, 10), glVertex2f(11, 10), glVertex2f(11, 11), glVertex2f(10, 11);
  glEnd();
  // An area 15.9 wide gives no image although it is 30 high, while 16 x 16 below gives one. The
  // path may be null, for a capture without a file.
  EXPECT_FALSE(QvImageStl::ReadPixels_GL_And_WriteFile(10.0f, 10.0f, 25.9f, 40.0f, nullptr));
  const std::wstring wszPath = (m_fsFolder / "screen.png").wstring();
  const boost::shared_ptr<QvImageStl> spImage = QvImageStl::ReadPixels_GL_And_WriteFile(10.0f, 10.0f, 26.0f, 26.0f, &wszPath);
  ASSERT_TRUE(spImage);
  EXPECT_EQ(spImage->Get_nNx(), 16u);
  EXPECT_EQ(spImage->Get_nNy(), 16u);
  EXPECT_EQ(spImage->Get_nColorElems(), 4u);
  ExpectPixel(*spImage, 1, 1, 1, 0, 0);
  ExpectPixel(*spImage, 2, 2, 0, 1, 0);
  EXPECT_EQ(Shell("identify -format '%m %w %h %z' " + Quoted(m_fsFolder / "screen.png")), "PNG 16 16 8");
  // The folder does not exist, so the file cannot be written, and then no image is returned
  // either, although the area is the one captured above.
  const std::wstring wszBad = (m_fsFolder / "none" / "screen.png").wstring();
  EXPECT_FALSE(QvImageStl::ReadPixels_GL_And_WriteFile(10.0f, 10.0f, 26.0f, 26.0f, &wszBad));
  // Puts back GL's initial clear colour, which would otherwise stay set in the context.
  glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
}
