// How the undo tests read a lesson's folder: every file by its bytes (the window's record and the
// drawn cards left out), the first difference between two readings named by file, line and
// attribute, and the first reference of the lesson's files that resolves to nothing. The undo
// table and the created kinds' walk compare through these.
#pragma once

#include <pugixml.hpp>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

namespace qvLessonFolder {

namespace fs = std::filesystem;

// ---- The lesson's folder ----

using qvFolder = std::map<std::string, std::string>;

// The index without its record of the window at the save: the work box shown and its views'
// zooms and scrolls are the window's (the lesson opens where the teacher left it), and no edit's
// undo scrolls the window back.
inline std::string WithoutWindow(std::string szIndex) {
  for (const std::string szAttribute : {" viewstates=\"", " workfloatingbox=\""}) {
    const std::size_t ziStart = szIndex.find(szAttribute);
    if (ziStart == std::string::npos) continue;
    const std::size_t ziEnd = szIndex.find('"', ziStart + szAttribute.size());
    if (ziEnd != std::string::npos) szIndex.erase(ziStart, ziEnd + 1 - ziStart);
  }
  return szIndex;
}

// The folder but for the index's record of the slide shown (the entry the lesson opens on): a
// switch of slide is no edit, and what it shows is compared as the state, not as a file.
inline qvFolder WithoutShownSlide(qvFolder mapFiles) {
  std::string& szIndex = mapFiles["index.xml"];
  for (const std::string szAttribute : {" targetmediaentryref=\"", " targetforio=\""})
    for (std::size_t ziStart = szIndex.find(szAttribute); ziStart != std::string::npos; ziStart = szIndex.find(szAttribute, ziStart)) {
      const std::size_t ziEnd = szIndex.find('"', ziStart + szAttribute.size());
      if (ziEnd == std::string::npos) break;
      szIndex.erase(ziStart, ziEnd + 1 - ziStart);
    }
  return mapFiles;
}

// Every file below the lesson's folder, by its bytes (the index but for the window's record), but
// for the pictures the program draws of its documents (".xim" beside them, QuickLook): a card is
// drawn when it shows, with whatever GL context the process has (none, or an earlier test's), so
// its bytes tell when it was drawn, not what the lesson holds. They join the compare once the
// drawing of cards is made to give the same bytes for the same slide.
inline qvFolder ReadFolder(const fs::path& fsLesson) {
  qvFolder mapFiles;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(fsLesson)) {
    if (!entry.is_regular_file()) continue;
    if (entry.path().extension() == ".xim" || fs::relative(entry.path(), fsLesson).string().rfind("QuickLook", 0) == 0) continue;
    std::ifstream file(entry.path(), std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    const std::string szRelative = fs::relative(entry.path(), fsLesson).string();
    mapFiles[szRelative] = szRelative == "index.xml" ? WithoutWindow(bytes.str()) : bytes.str();
  }
  return mapFiles;
}

// The first attribute (or text) of two lines that differs, for a failure that names it.
inline std::string FirstAttribute(const std::string& szBefore, const std::string& szAfter) {
  std::size_t zi = 0;
  while (zi < szBefore.size() && zi < szAfter.size() && szBefore[zi] == szAfter[zi]) ++zi;
  const std::size_t ziEq = szBefore.rfind("=\"", zi);
  const std::size_t ziSpace = ziEq == std::string::npos ? std::string::npos : szBefore.rfind(' ', ziEq);
  if (ziSpace == std::string::npos) return "text";
  return "attribute " + szBefore.substr(ziSpace + 1, ziEq - ziSpace - 1);
}

// The first line where two files part, its attribute, and the lines of both.
inline std::string FirstDifference(const std::string& szBefore, const std::string& szAfter) {
  std::istringstream before(szBefore), after(szAfter);
  std::string szLineBefore, szLineAfter;
  for (unsigned nLine = 1;; ++nLine) {
    const bool bBefore = static_cast<bool>(std::getline(before, szLineBefore));
    const bool bAfter = static_cast<bool>(std::getline(after, szLineAfter));
    if (!bBefore && !bAfter) return "";
    if (bBefore != bAfter || szLineBefore != szLineAfter) {
      const auto cut = [](const std::string& sz) { return sz.size() > 400 ? sz.substr(0, 400) + "..." : sz; };
      return "line " + std::to_string(nLine) + ", " + FirstAttribute(szLineBefore, szLineAfter) +
             "\n  expected: " + (bBefore ? cut(szLineBefore) : "(end)") + "\n  found:    " + (bAfter ? cut(szLineAfter) : "(end)");
    }
  }
}

// The first file of the folder that is not as expected, and where; empty when all are.
inline std::string FolderDifference(const qvFolder& mapExpected, const qvFolder& mapFound) {
  for (const auto& [szFile, szBytes] : mapExpected) {
    const auto it = mapFound.find(szFile);
    if (it == mapFound.end()) return szFile + " is gone";
    if (it->second != szBytes) return szFile + " differs at " + FirstDifference(szBytes, it->second);
  }
  for (const auto& [szFile, szBytes] : mapFound)
    if (!mapExpected.count(szFile)) return szFile + " appeared";
  return "";
}

// ---- References ----

// The values of one attribute anywhere in a file, empty ones left out.
inline std::set<std::string> Values(const pugi::xml_document& doc, const char* szAttribute) {
  std::set<std::string> set;
  for (const pugi::xpath_node& node : doc.select_nodes((std::string("//@") + szAttribute).c_str()))
    if (*node.attribute().value()) set.insert(node.attribute().value());
  return set;
}

// Every reference the lesson's files hold, resolved: each slide's and track's media entry, the
// index's target in the index; each cell's track among its slide's tracks; each keyframe's item
// named; each cell's exercise step and each note group's notes and staves in their own file. The first that is not there;
// empty when all are.
inline std::string BrokenReference(const fs::path& fsLesson) {
  pugi::xml_document index;
  if (!index.load_file((fsLesson / "index.xml").c_str())) return "index.xml does not read";
  const std::set<std::string> setEntries = Values(index, "uuid");
  for (const char* szRef : {"targetmediaentryref"})
    for (const std::string& szUuid : Values(index, szRef))
      if (!setEntries.count(szUuid)) return std::string("index.xml: ") + szRef + " " + szUuid + " names no entry";
  for (const pugi::xpath_node& entry : index.select_nodes("//mediaentry")) {
    const std::string szPath = entry.node().attribute("path").value();
    const fs::path fsFile = fsLesson / szPath;
    if (!fs::exists(fsFile)) return "index.xml: the entry's file " + szPath + " is not there";
    const std::string szExtension = fsFile.extension().string();
    if (szExtension != ".xli" && szExtension != ".xob" && szExtension != ".xno") continue;
    pugi::xml_document doc;
    if (!doc.load_file(fsFile.c_str())) return szPath + " does not read";
    const std::set<std::string> setOwn = Values(doc, "uuid");
    for (const char* szRef : {"mediaentryref", "refgeometry", "refnotation"})
      for (const std::string& szUuid : Values(doc, szRef))
        if (!setEntries.count(szUuid)) return szPath + ": " + szRef + " " + szUuid + " names no entry of the index";
    for (const char* szRef : {"exstepref", "noteref", "staffref"})
      for (const pugi::xpath_node& node : doc.select_nodes((std::string("//@") + szRef).c_str())) {
        std::istringstream refs(node.attribute().value());
        for (std::string szUuid; std::getline(refs, szUuid, ',');) {
          while (!szUuid.empty() && szUuid.front() == ' ') szUuid.erase(0, 1);
          if (!szUuid.empty() && !setOwn.count(szUuid)) return szPath + ": " + szRef + " " + szUuid + " names nothing of the file";
        }
      }
    // A keyframe names the item it drives; none named, it drives nothing once read.
    for (const pugi::xpath_node& node : doc.select_nodes("//keyframe"))
      if (!*node.node().attribute("itemref").value())
        return szPath + ": a keyframe of type " + node.node().attribute("type").value() + " names no item it drives";
    const std::size_t nTracks = doc.select_nodes("/slide/track").size();
    for (const std::string& szRef : Values(doc, "trackref")) {
      const std::size_t ziTrack = szRef.rfind("track=", 0) == 0 ? std::stoul(szRef.substr(6)) : nTracks;
      if (ziTrack >= nTracks) return szPath + ": trackref " + szRef + " names no track of the slide's " + std::to_string(nTracks);
    }
  }
  return "";
}

}  // namespace qvLessonFolder
