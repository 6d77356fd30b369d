// A generated lesson of the size a teacher's term holds, written by the project's own writer: the
// benchmarks open and save it, and a unit test checks that it reads back as written.
#pragma once

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

class QvProject;

namespace QvGeneratedLesson {

struct qvLessonSize {
  unsigned nSlides = 100;
  unsigned nSections = 4;         // per slide
  unsigned nChangesPerSection = 8;
  unsigned nCells = 6;            // on each slide's page
  unsigned nStaves = 2;           // in each slide's notation
};

// The library empty and its own hosts installed, as at start-up.
void Reset();

// A project of the size in the library, under "<folder>/Lesson.lesson", written whole to disk; empty
// when a step failed. Each slide has its own notation entry.
boost::shared_ptr<QvProject> Write(const std::filesystem::path& fsFolder, const qvLessonSize& size);

// Opens the project folder as the program does: the index, then every entry loaded, slides last.
// A relative path is taken from the working folder. Empty when the file or its index does not read
// or an entry gives no item.
boost::shared_ptr<QvProject> Open(const std::filesystem::path& fsProject);

// The native XML text of every loaded slide and notation of the project, in entry order: what two
// projects compare by.
std::vector<std::string> Texts(const boost::shared_ptr<QvProject>& spProject);

// The text of a slide file of nTracks empty tracks and nSections sections of the four kinds in turn,
// each of nChanges changes, with a guitar chord on D in each with bChords: a slide far larger than a
// lesson's, as a file made by hand or damaged may hold.
std::string LargeSlideText(unsigned nTracks, unsigned nSections, unsigned nChanges, bool bChords);

// The bytes of every file below the folder.
std::uintmax_t Get_nBytesOnDisk(const std::filesystem::path& fsFolder);

}  // namespace QvGeneratedLesson
