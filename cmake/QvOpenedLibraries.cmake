# The libraries the program opens by name while it runs (QvSharedLibrary), rather than the loader at
# its start. The loader's list does not show them, so the package's Depends would lack their packages:
# each is recorded here (the global property QV_OPENED_LIBRARIES, written to
# <build>/packaging/opened-libraries.txt), and the check in tests/packaging/ fails for a library name
# the program holds that the list lacks.

# qv_opened_library_soname(VAR FILE): in VAR, the soname of the shared library FILE (a link to it, as
# find_library and pkg-config give, will do), which the program opens by that name; recorded for the
# package. The one recipe for a library the program opens: a soname worked out any other way would
# miss the record.
function(qv_opened_library_soname var file)
  get_filename_component(real "${file}" REALPATH)
  execute_process(COMMAND ${CMAKE_READELF} -d "${real}" OUTPUT_VARIABLE dynamic RESULT_VARIABLE status)
  string(REGEX MATCH "Library soname: \\[([^]]+)\\]" soname_line "${dynamic}")
  if(NOT status EQUAL 0 OR NOT CMAKE_MATCH_1)
    message(FATAL_ERROR "${file} names no soname")
  endif()
  set_property(GLOBAL APPEND PROPERTY QV_OPENED_LIBRARIES "${CMAKE_MATCH_1}")
  set(${var} "${CMAKE_MATCH_1}" PARENT_SCOPE)
endfunction()

# qv_opened_ffmpeg_libraries(PREFIX STEM...): the FFmpeg libraries of those stems, found by
# pkg_check_modules(PREFIX ...). The program forms their names from the major versions of the headers
# it was built with, "lib<stem>.so.<major>" (QvFFmpegUtilLibs.h), so they are recorded by the same
# rule from the versions pkg-config read.
function(qv_opened_ffmpeg_libraries prefix)
  foreach(stem ${ARGN})
    string(REGEX MATCH "^[0-9]+" major "${${prefix}_lib${stem}_VERSION}")
    set_property(GLOBAL APPEND PROPERTY QV_OPENED_LIBRARIES "lib${stem}.so.${major}")
  endforeach()
endfunction()
