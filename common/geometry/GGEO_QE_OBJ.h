// Quad-edge cells in OBJ files: the "v x y z" and "f a b c ..." lines (and "#" comments) of
// Wavefront OBJ, read into a closed cell, written from one, and a cell copied by the same road.
// A file that is not one closed, consistently oriented surface of plain face numbers is refused:
// an empty cell, and the reason, which names the file, in the system log. Implemented in
// GGEO_QE_OBJ.cpp, with the build records of GGEO_QE_OBJ_LIST.h. Main thread only.
#pragma once

#include <boost/shared_ptr.hpp>

#include <string>

class QvQeCell;

// The path is UTF-8 on disk. Empty when the file cannot be opened or is refused; the reason then
// goes to the log and, when asked, to *pwszError.
boost::shared_ptr<QvQeCell> ObjReadCell(const std::wstring& wszPath, std::wstring* pwszError = nullptr);
// The same from the text of a file (lines end at LF or CR LF), for readers that hold it already.
// The reason is given but not logged.
boost::shared_ptr<QvQeCell> ObjReadCell_FromText(const std::string& szText, std::wstring* pwszError);
// Numbers the cell's vertices 1.. in iterator order, then writes "# n vertices", the "v" lines,
// "# m lFaces" and the "f" lines, whole or not at all. False, logged, when it cannot be written.
bool ObjWriteCell(const boost::shared_ptr<QvQeCell>& spCell, const std::wstring& wszPath);
// A new cell of the same topology, positions and ids (the source's vertices are renumbered as
// for writing); empty for an empty source.
boost::shared_ptr<QvQeCell> ObjCloneCell(const boost::shared_ptr<QvQeCell>& spCell);
