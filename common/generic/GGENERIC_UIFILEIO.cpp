// The file service singleton and its media-kind tables.
// Sections: the limits of an index and its nesting; attribute values; project folders and media
// files; the project index; writing the project index.
#include "generic/GGENERIC_UIFILEIO.h"

#include <algorithm>
#include <boost/make_shared.hpp>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <cwctype>
#include <locale>
#include <map>
#include <sstream>
#include <tinyxml.h>

#include "basics/GGENERIC_UTILS_PARSER.h"
#include "basics/QvOSDependent.h"
#include "basics/QvSystemLog.h"
#include "basics/QvUtf8.h"
#include "generic/GGENERIC_ENUMS_PANELS.h"
#include "generic/GGENERIC_FSPATH.h"
#include "generic/GGENERIC_LIBRARY.h"
#include "generic/GGENERIC_MEDIAENTRY.h"
#include "generic/GGENERIC_PROJECT.h"
#include "generic/GGENERIC_SLIDE.h"
#include "generic/GGENERIC_UTILS.h"
#include "geometry/GGEO_ENUMS.h"
#include "geometry/GGEO_GEOMETRY.h"
#include "images/QvImageStl.h"
#include "images/QvMovie.h"
#include "music/GMUSIC_NOTATION.h"
#include "sound/GSOUND_ITEMS.h"

namespace {

// Turns a project folder into a QvProject and back, and turns media files into items.
// IOProject_Read checks the folder and passes the index to the installed QvMediaFormats, whose
// ReadProjectIndex here leads back to IOProject_ReadIndex; that bounds the text's size and
// nesting, parses it, and fills the project and its entries attribute by attribute. LoadItem makes
// and reads an entry's item through the same formats object, which lives in a function static and
// is the state these steps share. IOProject_WriteIndex writes the attributes in forms the readers
// accept and swaps the finished file in by a rename.
boost::shared_ptr<QvMediaFormats>& InstalledMediaFormats() {
  static boost::shared_ptr<QvMediaFormats> s_spFormats = boost::make_shared<QvMediaFormats>();
  return s_spFormats;
}

// ---- The limits of an index ----------------------------------------------------------------------

// An index larger than this is no index of ours; reading it whole would only exhaust memory.
constexpr std::uintmax_t kMaxIndexBytes = 64u << 20;

// The XML parser descends one call per nested element, so a small file of many thousand nested
// elements would overflow the stack. An index nests two deep; anything far deeper is refused unread.
constexpr int kMaxIndexDepth = 256;

// The deepest nesting of elements in the text, counted as the parser will see it: markup inside
// comments, processing instructions, CDATA and attribute values does not count.
int Get_nElementDepth(const std::string& szText) {
  // One pass without recursion, so the scan itself uses no stack per level. For <a><b/></a> the
  // depth goes 1, 2, back to 1 at "/>", then 0 at the end tag, and the result is 2.
  int nDepth = 0;
  int nMaxDepth = 0;
  const std::size_t nSize = szText.size();
  // Returns the position just after szEnd. When the terminator is missing it returns the text's
  // size, which ends the outer loop.
  auto skipPast = [&](std::size_t zFrom, const char* szEnd) {
    const std::size_t z = szText.find(szEnd, zFrom);
    return z == std::string::npos ? nSize : z + std::char_traits<char>::length(szEnd);
  };
  std::size_t z = 0;
  while (z < nSize) {
    if (szText[z] != '<') {
      ++z;
    } else if (szText.compare(z, 4, "<!--") == 0) {
      // The longer openings have to be tested before the plain "<!" below, which would match them
      // too and stop at the first '>', even one inside the comment or CDATA text.
      z = skipPast(z + 4, "-->");
    } else if (szText.compare(z, 9, "<![CDATA[") == 0) {
      z = skipPast(z + 9, "]]>");
    } else if (szText.compare(z, 2, "<?") == 0) {
      z = skipPast(z + 2, "?>");
    } else if (szText.compare(z, 2, "<!") == 0) {
      z = skipPast(z + 2, ">");
    } else if (szText.compare(z, 2, "</") == 0) {
      --nDepth;
      z = skipPast(z + 2, ">");
    } else {
      // The level is counted before it is known whether the tag closes itself, so an empty element
      // such as <b/> still counts towards the maximum.
      nMaxDepth = std::max(nMaxDepth, ++nDepth);
      // Inside the start tag: quoted values may hold '>' and "/>".
      char cQuote = 0;
      for (++z; z < nSize; ++z) {
        const char c = szText[z];
        if (cQuote) {
          if (c == cQuote) cQuote = 0;
        } else if (c == '"' || c == '\'') {
          cQuote = c;
        } else if (c == '>') {
          // A self-closing tag has no end tag to lower the depth, so its level is given back here.
          // Index z - 1 is always valid, because the scan began one past the '<'.
          if (szText[z - 1] == '/') --nDepth;
          ++z;
          break;
        }
      }
    }
  }
  return nMaxDepth;
}

// ---- Attribute values: absent or malformed values leave the field alone ---------------------------

bool Get_bAttribute(const TiXmlElement& element, const char* szKey, std::wstring& wszValue) {
  // Attribute gives null when the key is absent, and wszValue then keeps its content. An attribute
  // that is present but empty returns true with an empty string, so callers that need text must
  // test for that themselves.
  const char* szValue = element.Attribute(szKey);
  if (!szValue) return false;
  wszValue = QvUtf8::Decode(szValue);
  return true;
}

// The four spellings are matched exactly: "True" or "yes" returns false and leaves bValue as it
// was, just like a missing attribute.
bool Get_bAttributeFlag(const TiXmlElement& element, const char* szKey, bool& bValue) {
  std::wstring wsz;
  if (!Get_bAttribute(element, szKey, wsz)) return false;
  if (wsz == L"true" || wsz == L"1") {
    bValue = true;
  } else if (wsz == L"false" || wsz == L"0") {
    bValue = false;
  } else {
    return false;
  }
  return true;
}

// An integer inside [iMin, iMax).
bool Get_bAttributeInt(const TiXmlElement& element, const char* szKey, int iMin, int iEnd, int& iValue) {
  // The number is parsed into a local and copied out only after every check, so a refused value
  // never reaches the caller. iEnd itself is excluded: with the limits 0 and 100000 used for
  // "bpm", 99999 passes and 100000 does not.
  std::wstring wsz;
  int i = 0;
  if (!Get_bAttribute(element, szKey, wsz) || !QvGenericUtilsParser::Get_iValue(wsz, i) || i < iMin || i >= iEnd)
    return false;
  iValue = i;
  return true;
}

// Text that does not convert is caught here as BadConversion and counts as malformed, so no
// exception leaves the index reader. Infinities and NaN are refused as well; the sign is left for
// the caller to check.
bool Get_bAttributeDouble(const TiXmlElement& element, const char* szKey, double& fValue) {
  std::wstring wsz;
  if (!Get_bAttribute(element, szKey, wsz)) return false;
  double f = 0.0;
  try {
    f = QvStringConvert::StringToDouble(wsz);
  } catch (const BadConversion&) {
    return false;
  }
  if (!std::isfinite(f)) return false;
  fValue = f;
  return true;
}

// A kind given by its name (any case) or by its number.
template <class E>
bool Get_bAttributeKind(const TiXmlElement& element, const char* szKey, int nKinds, std::wstring (*pfnName)(E),
                        E& eValue) {
  std::wstring wsz;
  if (!Get_bAttribute(element, szKey, wsz)) return false;
  int i = 0;
  // Text that parses as an integer is settled as a number and is never compared with the names, so
  // an out-of-range number fails at once. Only other text reaches the loop, where the first kind
  // whose name matches wins.
  if (QvGenericUtilsParser::Get_iValue(wsz, i)) {
    if (i < 0 || i >= nKinds) return false;
    eValue = static_cast<E>(i);
    return true;
  }
  for (int k = 0; k < nKinds; ++k) {
    std::wstring wszName = pfnName(static_cast<E>(k));
    if (QvGenericUtilsParser::Get_bEqual(wszName, wsz, false, true)) {
      eValue = static_cast<E>(k);
      return true;
    }
  }
  return false;
}

// Gives Get_bAttributeKind a function of exactly the pointer type its pfnName parameter takes.
std::wstring Get_wszMediaName(qvMedia eMedia) { return QvGenericUtils::Get_wszMedia(eMedia); }

// The result is false in every case, so a reader can show the message and give up in a single
// return statement.
bool Report_BadIndex(const boost::filesystem::path& wfsIndex, const std::wstring& wszWhy) {
  QvOSDependent::Get_spOSDependent()->Get_bOSPanelError(L"The project index \"" + QvWidePath(QvStdPath(wfsIndex)) +
                                                        L"\" cannot be read: " + wszWhy);
  return false;
}

}  // namespace

// IOProject_Read arrives here through the installed formats object rather than calling
// IOProject_ReadIndex directly, so the object set by Set_spMediaFormats takes part in every
// project read.
bool QvMediaFormats::ReadProjectIndex(const boost::filesystem::path& wfsIndex,
                                      const boost::shared_ptr<QvProject>& spProject) {
  return QvUIFileIO::IOProject_ReadIndex(wfsIndex, spProject);
}

// Makes an empty item of the kind, which LoadItem then has filled from the file. Audio and MIDI
// take the name in their constructor, a slide does not use it, and the remaining kinds share the
// Set_wszName call at the end. A case that breaks out of the switch must have set spItem, since it
// is dereferenced there unchecked; an unknown kind returns empty before that.
boost::shared_ptr<QvItem> QvMediaFormats::New_spMediaItem(qvMedia eMedia, qvImage eImage, const std::wstring& wszName) {
  boost::shared_ptr<QvItem> spItem;
  switch (eMedia) {
    case QV_MEDIA_SLIDE:
      return boost::make_shared<QvSlide>();
    case QV_MEDIA_AUDIO:
      return boost::make_shared<QvAudio>(wszName.c_str());
    case QV_MEDIA_MIDI:
      return boost::make_shared<QvMidi>(wszName.c_str());
    case QV_MEDIA_IMAGE:
      spItem = boost::make_shared<QvImageStl>(eImage);
      break;
    case QV_MEDIA_NOTATION: {
      const boost::shared_ptr<QvNotation> spNotation = boost::make_shared<QvNotation>(nullptr);
      spNotation->Init_DefaultStaves();
      spItem = spNotation;
      break;
    }
    case QV_MEDIA_GEOMETRY:
      spItem = boost::make_shared<QvGeometry>(nullptr, QV_GEOMETRY_TOP, static_cast<qvInstrument>(0), 0, 0);
      break;
    case QV_MEDIA_MOVIE:
      spItem = boost::make_shared<QvMovie>(static_cast<qvWorkMovie>(1));
      break;
    default:
      return {};
  }
  spItem->Set_wszName(wszName.c_str());
  return spItem;
}

boost::shared_ptr<QvMediaFormats> QvUIFileIO::Get_spMediaFormats() { return InstalledMediaFormats(); }

void QvUIFileIO::Set_spMediaFormats(const boost::shared_ptr<QvMediaFormats>& spFormats) {
  // An empty pointer installs a fresh default object, so the slot is never null and callers of
  // Get_spMediaFormats can use the result without a test.
  InstalledMediaFormats() = spFormats ? spFormats : boost::make_shared<QvMediaFormats>();
}

boost::shared_ptr<QvUIFileIO> QvUIFileIO::Get_spUIFileIO() {
  // Constructed on the first call and kept until the program ends; every caller shares the one
  // object.
  static const boost::shared_ptr<QvUIFileIO> s_spFileIO(new QvUIFileIO());
  return s_spFileIO;
}

std::wstring QvUIFileIO::Get_wszMediaDefaultExt(qvMedia eMedia, qvImage eImage) {
  // The table is indexed by the qvMedia value, so its order must follow that enum. A kind added to
  // the enum without a string here would leave a null pointer, from which no std::wstring can be
  // made.
  static const wchar_t* const s_extensions[QV_MEDIA_COUNT] = {L".xli", L".wav", L".mid", L".tif",
                                                              L".xno", L".xob", L".mov"};
  if (eMedia < 0 || eMedia >= QV_MEDIA_COUNT) return std::wstring();
  // Only a bitmap uses the table's ".tif"; every other image kind gets ".svg". The eImage argument
  // has no effect for other media.
  if (eMedia == QV_MEDIA_IMAGE && eImage != QV_IMAGE_BITMAP) return L".svg";
  return s_extensions[eMedia];
}

// Every kind exports as itself; a slide also renders to audio, MIDI, an image or a movie.
bool QvUIFileIO::Get_bMediaExportable(qvMedia eMedia, qvMedia eExport) {
  if (eMedia == eExport) return true;
  return eMedia == QV_MEDIA_SLIDE && (eExport == QV_MEDIA_AUDIO || eExport == QV_MEDIA_MIDI ||
                                      eExport == QV_MEDIA_IMAGE || eExport == QV_MEDIA_MOVIE);
}

// Loads an entry's item on first use and returns the held one afterwards, without reading the file
// again. The entry receives the item only after the formats object has made and read it, so any
// failure returns empty and leaves the entry as it was.
boost::shared_ptr<QvItem> QvUIFileIO::LoadItem(boost::shared_ptr<QvMediaEntry> spEntry) {
  if (!spEntry) return {};
  if (spEntry->m_spItem) {
    LoadPreview(spEntry);
    return spEntry->m_spItem;
  }
  // Only a plain file is read: a missing file leaves the entry without an item.
  const boost::filesystem::path wfsPath = spEntry->Get_wfsPath();
  std::error_code ec;
  if (wfsPath.empty() || !std::filesystem::is_regular_file(QvStdPath(wfsPath), ec)) return {};
  // The local pointer keeps one formats object alive for both the making and the reading, even if
  // another is installed in between.
  const boost::shared_ptr<QvMediaFormats> spFormats = Get_spMediaFormats();
  const qvMedia eMedia = spEntry->Get_eMedia();
  const boost::shared_ptr<QvItem> spItem =
      spFormats->New_spMediaItem(eMedia, spEntry->Get_eImage(), QvWidePath(QvStdPath(wfsPath).stem()));
  if (!spItem || !spFormats->Read(eMedia, wfsPath, spItem)) return {};
  QvItem::ColorMap_Register(spItem);
  QvLibrary::Get_spLibrary()->Add(spItem);
  spEntry->Set_spItem(spItem);
  // The length is asked for in milliseconds, so m_fDuration is in milliseconds too. An entry with
  // a tempo of 0, which the index reader accepts, is measured at 120 beats per minute. A negative
  // or non-finite length leaves the duration already stored in the entry.
  const double fMSecs = spItem->Get_fDuration(QV_RULERUNIT_MSECS, spEntry->m_nBpm > 0 ? spEntry->m_nBpm : 120.0);
  if (std::isfinite(fMSecs) && fMSecs >= 0.0) spEntry->m_fDuration = fMSecs;
  return spItem;
}

bool QvUIFileIO::LoadPreview(boost::shared_ptr<QvMediaEntry>) { return false; }

// ---- Project folders and media files --------------------------------------------------------------

boost::filesystem::path QvUIFileIO::Get_wszMediaCompleteFileName(const boost::shared_ptr<QvProject>& spProject,
                                                                 const std::wstring& wszFileName) {
  if (!spProject || spProject->Get_wfsPath().empty()) return {};
  // Only the last path component is kept, so "../other/take.wav" becomes "take.wav" directly in
  // the project folder. A name ending in a slash has no last component and gives an empty path, as
  // do "." and "..". The resulting file need not exist.
  const std::filesystem::path fsName = QvPathFromWide(wszFileName).filename();
  if (fsName.empty() || fsName == "." || fsName == "..") return {};
  return QvBoostPath(QvStdPath(spProject->Get_wfsPath()) / fsName);
}

bool QvUIFileIO::Get_bProjectPath(const boost::shared_ptr<QvProject>& spProject, const boost::filesystem::path& wfsPath) {
  if (!spProject || wfsPath.empty()) return false;
  return QvMediaEntry::Get_bPathInsideFolder(spProject->Get_wfsPath(), wfsPath);
}

boost::filesystem::path QvUIFileIO::MakeProjectPath(const boost::shared_ptr<QvProject>& spProject, qvMedia,
                                                    const boost::filesystem::path& wfsPath) {
  // The media kind plays no part, as all files go straight into the project folder. Sources with
  // equal file names therefore map to the same path; MakePathUnique is the function that finds a
  // free one.
  return Get_wszMediaCompleteFileName(spProject, QvStdPath(wfsPath).filename().wstring());
}

bool QvUIFileIO::WritePreview(const boost::shared_ptr<QvMediaEntry>& spEntry) {
  // An entry without a preview texture has nothing to write, and the formats object is not asked.
  if (!spEntry || !spEntry->m_spPreviewTexture) return false;
  return Get_spMediaFormats()->WritePreview(spEntry);
}

// Returns the path unchanged when it is free, otherwise the first free numbered name beside it:
// "take.wav" gives "take_01.wav", then "take_02.wav", and after "take_99.wav" comes
// "take_100.wav". Once 9999 numbers are used up the result is empty, which callers have to handle.
boost::filesystem::path QvUIFileIO::MakePathUnique(const boost::filesystem::path& wfsPath) {
  const std::filesystem::path fsPath = QvStdPath(wfsPath);
  std::error_code ec;
  // symlink_status looks at the link itself, so a link whose target is gone still counts as a used
  // name.
  if (!std::filesystem::exists(std::filesystem::symlink_status(fsPath, ec))) return wfsPath;
  for (int n = 1; n < 10000; ++n) {
    char szSuffix[16];
    std::snprintf(szSuffix, sizeof szSuffix, "_%02i", n);
    // The number goes before the last extension only, so "a.tar.gz" becomes "a.tar_01.gz".
    const std::filesystem::path fsCandidate =
        fsPath.parent_path() / (fsPath.stem().native() + szSuffix + fsPath.extension().native());
    if (!std::filesystem::exists(std::filesystem::symlink_status(fsCandidate, ec))) return QvBoostPath(fsCandidate);
  }
  return {};
}

boost::shared_ptr<QvProject> QvUIFileIO::IOProject_Read(const boost::filesystem::path& wfsFolder) {
  const std::filesystem::path fsFolder = QvStdPath(wfsFolder);
  std::error_code ec;
  // The extension is compared with its case, so a folder ending in ".LESSON" is not taken for a
  // project.
  if (fsFolder.extension() != ".lesson" || !std::filesystem::is_directory(fsFolder, ec)) return {};
  const std::filesystem::path fsIndex = fsFolder / Get_wszIndexFileName();
  // Opening the file once shows whether it can be read at all. Failures up to this point return
  // empty without a message, while those inside IOProject_ReadIndex show an error panel.
  if (!std::filesystem::is_regular_file(fsIndex, ec) || !std::ifstream(fsIndex).good()) return {};
  const boost::shared_ptr<QvProject> spProject = boost::make_shared<QvProject>(QvWidePath(fsFolder.stem()).c_str());
  // The path is made absolute so that a later change of the working directory does not move the
  // project. It is set before the index is read, so the formats object receives a project that
  // already knows its folder.
  spProject->m_wfsPath = QvBoostPath(std::filesystem::absolute(fsFolder, ec));
  if (!Get_spMediaFormats()->ReadProjectIndex(QvBoostPath(fsIndex), spProject)) return {};
  return spProject;
}

// ---- The project index ----------------------------------------------------------------------------

bool QvUIFileIO::IOProject_ReadIndex(const boost::filesystem::path& wfsIndex,
                                     const boost::shared_ptr<QvProject>& spProject) {
  // The checks run from cheap to costly: size before reading, nesting before parsing, root element
  // before use. The project is first touched after all of them pass, so a refused index leaves it
  // unchanged.
  if (!spProject) return false;
  const std::filesystem::path fsIndex = QvStdPath(wfsIndex);
  std::error_code ec;
  const std::uintmax_t nBytes = std::filesystem::file_size(fsIndex, ec);
  if (ec) return Report_BadIndex(wfsIndex, L"the file cannot be opened.");
  if (nBytes > kMaxIndexBytes) return Report_BadIndex(wfsIndex, L"the file is too large.");
  std::ifstream in(fsIndex, std::ios::binary);
  if (!in) return Report_BadIndex(wfsIndex, L"the file cannot be opened.");
  const std::string szText((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return Report_BadIndex(wfsIndex, L"the file cannot be read.");

  // This has to come before Parse, since the parser's recursion is what the limit guards. A depth
  // of 256 is accepted and 257 is refused.
  if (Get_nElementDepth(szText) > kMaxIndexDepth)
    return Report_BadIndex(wfsIndex, L"its elements are nested too deeply.");
  TiXmlDocument document;
  // The encoding is fixed as UTF-8 because Get_bAttribute decodes every value as UTF-8 afterwards.
  document.Parse(szText.c_str(), nullptr, TIXML_ENCODING_UTF8);
  if (document.Error())
    return Report_BadIndex(wfsIndex, L"it is not well-formed XML (" + QvUtf8::Decode(document.ErrorDesc()) + L").");
  const TiXmlElement* pProject = document.RootElement();
  if (!pProject || pProject->ValueStr() != "project")
    return Report_BadIndex(wfsIndex, L"it holds no project element.");

  IOItem_Read_XmlAttributes(*pProject, spProject);
  const boost::filesystem::path wfsFolder = QvBoostPath(fsIndex.parent_path());
  for (const TiXmlElement* pEntry = pProject->FirstChildElement("mediaentry"); pEntry;
       pEntry = pEntry->NextSiblingElement("mediaentry")) {
    // Each element fills a new entry, which joins the project only if its reader returns true. A
    // refused entry is skipped and the loop goes on, so one bad element does not cost the user the
    // rest of the project.
    const boost::shared_ptr<QvMediaEntry> spEntry = boost::make_shared<QvMediaEntry>();
    if (IOItem_Read_XmlAttributes(*pEntry, wfsFolder, spEntry))
      spProject->Add_spMediaEntry(spEntry, boost::shared_ptr<QvMediaEntry>());
  }
  return true;
}

void QvUIFileIO::IOItem_Read_XmlAttributes(const TiXmlElement& element, const boost::shared_ptr<QvProject>& spProject) {
  // These locals are reused for one attribute after another. Each is read only when its own getter
  // returned true, otherwise a value left over from an earlier attribute would be stored in the
  // wrong field.
  int i = 0;
  std::wstring wsz;
  bool b = false;
  if (Get_bAttributeInt(element, "language", 0, 1 << 16, i)) spProject->m_eLanguage = i;
  if (Get_bAttribute(element, "filter", wsz)) spProject->Set_wszFilter(wsz);
  if (Get_bAttributeInt(element, "rating", 0, QV_RATING_COUNT, i)) spProject->Set_eRating(static_cast<qvRating>(i));
  // The upper limit is exclusive, so the + 1 is what lets QV_GEODRAWMODE_NODES itself through.
  if (Get_bAttributeInt(element, "geodrawmode", 0, QV_GEODRAWMODE_NODES + 1, i))
    spProject->m_eGeoDrawMode = static_cast<qvGeoDrawMode>(i);
  if (Get_bAttributeInt(element, "presentation", 0, QV_PRESENTATION_COUNT, i))
    spProject->m_ePresentation = static_cast<qvPresentation>(i);
  if (Get_bAttributeFlag(element, "flipped", b)) spProject->Set_bTabFlipped(b);
  if (Get_bAttributeFlag(element, "showslidenumbers", b)) spProject->m_bShowSlideNumbers = b;
  qvRenderScope eScope = spProject->m_eRenderScope;
  if (Get_bAttributeKind(element, "renderscope", QV_RENDERSCOPE_COUNT, &QvGenericUtils::Get_wszRenderScope, eScope))
    spProject->m_eRenderScope = eScope;
  // Only the text can be stored at this stage, because IOProject_ReadIndex reads the project's
  // attributes before any of its entries exist.
  if (Get_bAttribute(element, "targetmediaentryref", wsz)) spProject->m_wszTempTargetMediaEntry = wsz;
  if (Get_bAttribute(element, "viewstates", wsz)) {
    std::vector<float> vfValues;
    if (QvGenericUtilsParser::Get_vwszTokenizedFloat(wsz, L" ,", vfValues)) {
      // The view states are taken as a whole or not at all: a single non-finite number discards
      // the list, so the values never shift position.
      bool bFinite = true;
      for (const float f : vfValues) bFinite = bFinite && std::isfinite(f);
      if (bFinite) spProject->Set_vfViewStates(vfValues);
    }
  }
  if (Get_bAttributeInt(element, "workfloatingbox", 0, QV_FLOATINGBOX_COUNT, i)) spProject->m_eFloatingBoxWork = i;
}

bool QvUIFileIO::IOItem_Read_XmlAttributes(const TiXmlElement& element, const boost::filesystem::path& wfsFolder,
                                           const boost::shared_ptr<QvMediaEntry>& spEntry) {
  // The media kind and a path inside the project folder are required, and without them the entry
  // is refused. Everything after them is optional: a missing or malformed value keeps what the new
  // entry was constructed with.
  qvMedia eMedia = QV_MEDIA_SLIDE;
  if (!Get_bAttributeKind(element, "media", QV_MEDIA_COUNT, &Get_wszMediaName, eMedia)) {
    QvSystemLog::Warning(L"A media entry of the project index names no known media kind; it is left out.");
    return false;
  }
  spEntry->Set_eMedia(eMedia);
  qvImage eImage = spEntry->m_eImage;
  if (Get_bAttributeKind(element, "image", QV_IMAGE_COUNT, &QvGenericUtils::Get_wszImage, eImage))
    spEntry->m_eImage = eImage;
  std::wstring wsz;
  if (!Get_bAttribute(element, "path", wsz) || wsz.empty()) {
    QvSystemLog::Warning(L"A media entry of the project index names no file; it is left out.");
    return false;
  }
  // A path that leaves the project folder is refused (with its own error panel).
  if (!spEntry->Set_wfsProjectRelativePath(wfsFolder, QvBoostPath(QvPathFromWide(wsz)))) return false;
  // A missing uuid passes without a word, while one that Set_wszUuid refuses is only logged. In
  // both cases the entry stays in the project.
  if (Get_bAttribute(element, "uuid", wsz) && !spEntry->Set_wszUuid(wsz))
    QvSystemLog::Warning(L"A media entry of the project index carries a malformed uuid; it gets a new one.");

  int i = 0;
  bool b = false;
  if (Get_bAttributeInt(element, "rating", 0, QV_RATING_COUNT, i)) spEntry->Set_eRating(static_cast<qvRating>(i));
  if (Get_bAttributeFlag(element, "assigned", b)) spEntry->m_bAssigned = b;
  if (Get_bAttributeFlag(element, "showinmediabay", b)) spEntry->m_bShowInMediaBay = b;
  if (Get_bAttributeFlag(element, "autoaudio", b)) spEntry->Set_bAutoAudio(b);
  if (Get_bAttributeFlag(element, "targetforio", b)) spEntry->m_bTargetForIO = b;
  if (Get_bAttributeFlag(element, "skipslide", b)) spEntry->m_bSkipSlide = b;
  if (Get_bAttributeFlag(element, "slideopen", b)) spEntry->m_bSlideOpen = b;
  if (Get_bAttribute(element, "sections", wsz)) {
    // One flag per section kind, as 0 and 1 in kind order.
    std::vector<int> viFlags;
    // A list with more flags than there are kinds is ignored entirely. A shorter one is accepted
    // and the remaining kinds stay false: "1 0 1" sets kinds 0 and 2 only. Any number other than 0
    // counts as set.
    if (QvGenericUtilsParser::Get_vwszTokenizedInt(wsz, L" ,", viFlags) && viFlags.size() <= QV_SECTION_KINDS) {
      std::vector<bool> vbSections(QV_SECTION_KINDS, false);
      for (std::size_t zi = 0; zi < viFlags.size(); ++zi) vbSections[zi] = viFlags[zi] != 0;
      spEntry->Set_vbSections(vbSections);
    }
  }
  if (Get_bAttributeInt(element, "bpm", 0, 100000, i)) spEntry->m_nBpm = i;
  double f = 0.0;
  if (Get_bAttributeDouble(element, "duration", f) && f >= 0.0) spEntry->m_fDuration = f;
  if (Get_bAttribute(element, "sectionmap", wsz)) {
    // Pairs of a beat and a section kind.
    std::vector<float> vfValues;
    if (QvGenericUtilsParser::Get_vwszTokenizedFloat(wsz, L" ,", vfValues) && vfValues.size() % 2 == 0) {
      std::map<float, qvSection> mapSections;
      // Once false, bValid stays false, and the entry's map is replaced only if every pair passed.
      // "0 2 16 1" puts kind 2 at beat 0 and kind 1 at beat 16, provided both kinds exist. If a
      // beat occurs twice, the later pair wins.
      bool bValid = true;
      for (std::size_t zi = 0; zi + 1 < vfValues.size(); zi += 2) {
        const float fKind = vfValues[zi + 1];
        // The range test stands before the cast, so only a number that fits an int is converted;
        // the comparison with the cast value then refuses fractions such as 1.5. Beats must be
        // finite because a NaN key would break the ordering of the map.
        bValid = bValid && std::isfinite(vfValues[zi]) && fKind >= 0.0f && fKind < QV_SECTION_KINDS &&
                 fKind == static_cast<float>(static_cast<int>(fKind));
        if (bValid) mapSections[vfValues[zi]] = static_cast<qvSection>(static_cast<int>(fKind));
      }
      if (bValid) spEntry->m_mapSections = mapSections;
    }
  }
  return true;
}

// ---- Writing the project index ----------------------------------------------------------------------

namespace {

void Set_Attribute(TiXmlElement& element, const char* szKey, const std::wstring& wszValue) {
  element.SetAttribute(szKey, QvUtf8::Encode(wszValue));
}

void Set_AttributeFlag(TiXmlElement& element, const char* szKey, bool bValue) {
  element.SetAttribute(szKey, bValue ? "true" : "false");
}

template <class T>
void Set_AttributeNumber(TiXmlElement& element, const char* szKey, T value) {
  std::ostringstream out;
  // The classic locale writes a decimal point and no digit grouping, whatever the user's locale
  // is. Seventeen significant digits bring a double back unchanged, at the price of longer text:
  // 0.1 is written as 0.10000000000000001.
  out.imbue(std::locale::classic());
  out.precision(17);
  out << value;
  element.SetAttribute(szKey, out.str());
}

}  // namespace

void QvUIFileIO::IOItem_Write_XmlElement(TiXmlElement& element, const boost::shared_ptr<QvProject>& spProject) {
  Set_AttributeNumber(element, "language", spProject->m_eLanguage);
  Set_Attribute(element, "filter", spProject->m_wszFilter);
  Set_AttributeNumber(element, "rating", static_cast<int>(spProject->Get_eRating()));
  Set_AttributeNumber(element, "geodrawmode", static_cast<int>(spProject->m_eGeoDrawMode));
  Set_AttributeNumber(element, "presentation", static_cast<int>(spProject->m_ePresentation));
  Set_AttributeFlag(element, "flipped", spProject->Get_bTabFlipped());
  Set_AttributeFlag(element, "showslidenumbers", spProject->m_bShowSlideNumbers);
  std::wstring wszScope = QvGenericUtils::Get_wszRenderScope(spProject->m_eRenderScope);
  // The lower-case name can still be read, because Get_bAttributeKind compares names without
  // regard to case.
  for (wchar_t& c : wszScope) c = static_cast<wchar_t>(std::towlower(c));
  Set_Attribute(element, "renderscope", wszScope);
  if (const boost::shared_ptr<QvMediaEntry> spFirstSlide = spProject->Get_spMediaEntryByType(QV_MEDIA_SLIDE, 0, false, true))
    Set_Attribute(element, "targetmediaentryref", spFirstSlide->Get_wszUuid());
  // Runs before the loop below, which writes out m_vfViewStates. Nine significant digits are
  // enough to restore each float exactly, and the space between numbers is one of the separators
  // the reader splits on.
  spProject->ViewStates_Collect();
  std::wostringstream viewStates;
  viewStates.imbue(std::locale::classic());
  viewStates.precision(9);
  for (std::size_t zi = 0; zi < spProject->m_vfViewStates.size(); ++zi)
    viewStates << (zi ? L" " : L"") << spProject->m_vfViewStates[zi];
  Set_Attribute(element, "viewstates", viewStates.str());
  // The value comes from the library host, whereas the reader puts it into the project's
  // m_eFloatingBoxWork.
  Set_AttributeNumber(element, "workfloatingbox", QvLibraryHost::Get_spLibraryHost()->Get_eFloatingBoxWork());
}

void QvUIFileIO::IOItem_Write_XmlElement(TiXmlElement& element, const boost::filesystem::path& wfsFolder,
                                         const boost::shared_ptr<QvMediaEntry>& spEntry) {
  Set_Attribute(element, "media", QvGenericUtils::Get_wszMedia(spEntry->Get_eMedia()));
  Set_Attribute(element, "image", QvGenericUtils::Get_wszImage(spEntry->Get_eImage()));
  Set_Attribute(element, "uuid", spEntry->Get_wszUuid());
  // The path is stored relative to the project folder, so the folder can be moved as a whole, and
  // with forward slashes on every platform.
  element.SetAttribute("path", QvStdPath(spEntry->Get_wfsRelativePath(wfsFolder)).generic_string());
  Set_AttributeNumber(element, "rating", static_cast<int>(spEntry->Get_eRating()));
  Set_AttributeFlag(element, "assigned", spEntry->m_bAssigned);
  Set_AttributeFlag(element, "showinmediabay", spEntry->m_bShowInMediaBay);
  Set_AttributeFlag(element, "autoaudio", spEntry->Get_bAutoAudio());
  Set_AttributeFlag(element, "skipslide", spEntry->m_bSkipSlide);
  Set_AttributeFlag(element, "slideopen", spEntry->m_bSlideOpen);
  if (const boost::shared_ptr<QvItem> spItem = spEntry->Get_spItem())
    Set_AttributeFlag(element, "targetforio", spItem->Get_bTarget());
  // Asked of the entry, so that a loaded slide's own sections are written, not a stale flag.
  std::wstring wszSections;
  // Flags are written in kind order with a space between them, for example "1 0 1", which is the
  // form the reader of "sections" splits and counts.
  for (std::size_t zi = 0; zi < spEntry->m_abSections.size(); ++zi)
    wszSections += (zi ? L" " : L"") + std::wstring(spEntry->Get_bSection(static_cast<qvSection>(zi)) ? L"1" : L"0");
  Set_Attribute(element, "sections", wszSections);
  Set_AttributeNumber(element, "bpm", spEntry->m_nBpm);
  Set_AttributeNumber(element, "duration", spEntry->m_fDuration);
  std::ostringstream sectionMap;
  sectionMap.imbue(std::locale::classic());
  sectionMap.precision(9);
  // The write position is above 0 only after the first pair, so the text has no leading space. The
  // map is sorted by beat: kind 2 at beat 0 and kind 1 at beat 16 give "0 2 16 1".
  for (const auto& beatAndKind : spEntry->m_mapSections)
    sectionMap << (sectionMap.tellp() > 0 ? " " : "") << beatAndKind.first << " " << static_cast<int>(beatAndKind.second);
  element.SetAttribute("sectionmap", sectionMap.str());
}

bool QvUIFileIO::IOProject_WriteIndex(const boost::shared_ptr<QvProject>& spProject) {
  if (!spProject) return false;
  const std::filesystem::path fsFolder = QvStdPath(spProject->Get_wfsPath());
  std::error_code ec;
  // The folder must already exist; it is not created here, and a project without a path is
  // refused.
  if (fsFolder.empty() || !std::filesystem::is_directory(fsFolder, ec)) return false;

  TiXmlDocument document;
  document.LinkEndChild(new TiXmlDeclaration("1.0", "UTF-8", ""));
  // LinkEndChild hands the element to its parent, and the document frees the whole tree when it
  // goes out of scope. That is why neither this element nor the entries below are deleted.
  TiXmlElement* pProject = new TiXmlElement("project");
  document.LinkEndChild(pProject);
  IOItem_Write_XmlElement(*pProject, spProject);
  // Entries are written in list order, which is also the order in which IOProject_ReadIndex adds
  // them again.
  for (const boost::shared_ptr<QvItem>& spItem : spProject->m_vspMediaEntries) {
    const boost::shared_ptr<QvMediaEntry> spEntry = boost::dynamic_pointer_cast<QvMediaEntry>(spItem);
    if (!spEntry) continue;
    TiXmlElement* pEntry = new TiXmlElement("mediaentry");
    pProject->LinkEndChild(pEntry);
    IOItem_Write_XmlElement(*pEntry, spProject->Get_wfsPath(), spEntry);
  }
  TiXmlPrinter printer;
  document.Accept(&printer);

  // The new index goes beside the old one and takes its place only once it is on disk whole.
  const std::filesystem::path fsIndex = fsFolder / Get_wszIndexFileName();
  const std::filesystem::path fsPartial = fsFolder / (std::wstring(Get_wszIndexFileName()) + L".partial");
  {
    // The enclosing block closes the stream before the rename below. Any partial file left from an
    // earlier run is truncated.
    std::ofstream out(fsPartial, std::ios::binary | std::ios::trunc);
    out << printer.CStr();
    // Buffered text may fail only when it is actually written, for instance on a full disk, so the
    // flush has to come before the stream is tested.
    out.flush();
    if (!out) {
      out.close();
      std::filesystem::remove(fsPartial, ec);
      return false;
    }
  }
  // Both names lie in the same folder, so this is a rename within one directory that replaces the
  // old index. If it fails, the old index is still in place and only the partial file is removed.
  std::filesystem::rename(fsPartial, fsIndex, ec);
  if (ec) {
    std::filesystem::remove(fsPartial, ec);
    return false;
  }
  return true;
}
