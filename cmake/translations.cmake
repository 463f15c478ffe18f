# Runs lupdate over the sources of one program against its translation file.
#   -DLUPDATE=<lupdate> -DSOURCE_DIR=<repository> -DPROGRAM=zirivo|vmconvert
#   -DTS=<translation file> -DMODE=check|update -DWORK_DIR=<scratch folder>
# check: lupdate works on a copy; fails when a source text has no finished
#        translation or a translated text is no longer in the sources.
# update: brings the file in the repository up to date (new texts unfinished,
#         vanished texts dropped), for the translator to fill.
foreach(var LUPDATE SOURCE_DIR PROGRAM TS MODE WORK_DIR)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "translations.cmake: ${var} is not set")
  endif()
endforeach()

# The texts of each program: Zirivo is everything but the converter; the
# converter's window and logic are VMConvert's (it loads Zirivo's file too,
# for the texts of the platform and data libraries it shares).
if(PROGRAM STREQUAL "zirivo")
  file(GLOB_RECURSE sources ${SOURCE_DIR}/src/*.cpp ${SOURCE_DIR}/src/*.h ${SOURCE_DIR}/apps/zirivo/*.cpp)
  list(FILTER sources EXCLUDE REGEX "/src/convert/")
else()
  file(GLOB_RECURSE sources ${SOURCE_DIR}/src/convert/*.cpp ${SOURCE_DIR}/src/convert/*.h
                            ${SOURCE_DIR}/apps/vmconvert/*.cpp ${SOURCE_DIR}/apps/vmconvert/*.h)
endif()
list(FILTER sources EXCLUDE REGEX "_q?test\\.cpp$|_fixtures?\\.h$|/src/testing/|/testing/|_test_support\\.h$")
list(SORT sources)
string(JOIN "\n" listing ${sources})

get_filename_component(name ${TS} NAME)
file(MAKE_DIRECTORY ${WORK_DIR})
if(MODE STREQUAL "check")
  set(target ${WORK_DIR}/${name})
  file(COPY_FILE ${TS} ${target})
else()
  set(target ${TS})
endif()
file(WRITE ${WORK_DIR}/${PROGRAM}_sources.lst "${listing}\n")
set(options -silent -locations none -I ${SOURCE_DIR}/src -I ${SOURCE_DIR}/apps -tr-function-alias translate+=Translate,QT_TRANSLATE_NOOP+=VEL_TRANSLATE_NOOP)
if(MODE STREQUAL "update")
  list(APPEND options -no-obsolete)
endif()
execute_process(COMMAND ${LUPDATE} ${options} @${WORK_DIR}/${PROGRAM}_sources.lst -ts ${target}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "lupdate failed (${rc}): ${out}${err}")
endif()
if(MODE STREQUAL "check")
  file(STRINGS ${target} lines)
  set(faults)
  set(source "")
  foreach(line IN LISTS lines)
    if(line MATCHES "<source>(.*)")
      set(source "${CMAKE_MATCH_1}")
    elseif(line MATCHES "type=\"(unfinished|vanished|obsolete)\"")
      list(APPEND faults "${CMAKE_MATCH_1}: ${source}")
    endif()
  endforeach()
  if(faults)
    list(LENGTH faults n)
    string(JOIN "\n  " shown ${faults})
    message(FATAL_ERROR "${name}: ${n} texts without a finished translation or no longer in the sources "
                        "(cmake --build <build> --target translations_update, then translate):\n  ${shown}")
  endif()
  message(STATUS "${name}: every text translated")
endif()
