# Checks that the layers of the source tree include downwards only:
#   platform <- data <- sim <- headless logic of the windows <- Qt models <- widgets <- apps
# Run as a test: cmake -DSOURCE_DIR=<repository> -P cmake/check_layers.cmake
# Fails listing every include of a higher layer found in a lower one. (That a
# headless library includes no Qt is checked by its build: it links no Qt.)
cmake_minimum_required(VERSION 3.25)
if(NOT SOURCE_DIR)
  message(FATAL_ERROR "SOURCE_DIR is not set")
endif()

# Every folder under src/ but the test helpers (src/testing): the folders it
# must not include from (above_<folder>), and the files of it that are
# windows (windows_<folder>, a pattern of paths under the folder), which may
# include the shell and the Qt models above the headless logic. The headless
# logic of the runs, the graphs and the converter stand side by side: the run
# window's logic shows its runs in a graph's picture, the converter needs
# neither.
set(layers platform data sim convert graphics runs models shell)
set(above_platform "data|sim|runs|shell|models|graphics|convert")
set(above_data "sim|runs|shell|models|graphics|convert")
set(above_sim "runs|shell|models|graphics|convert")
set(above_convert "sim|runs|shell|models|graphics")
set(above_graphics "shell|models|runs|convert")
set(windows_graphics "^window/")
set(above_runs "shell|models|convert")
set(windows_runs "^(demo/|optim/window/|report/widgets/|[a-z_]+_form(_qtest)?[.](h|cpp)$)")
set(above_models "shell|graphics|convert")
set(above_shell "runs|convert")

set(violations "")
# Every folder under src/ has its rule.
file(GLOB folders LIST_DIRECTORIES true RELATIVE "${SOURCE_DIR}/src" "${SOURCE_DIR}/src/*")
foreach(folder ${folders})
  if(IS_DIRECTORY "${SOURCE_DIR}/src/${folder}" AND NOT folder STREQUAL "testing" AND NOT folder IN_LIST layers)
    string(APPEND violations "\n  src/${folder}: a folder without its rule in cmake/check_layers.cmake")
  endif()
endforeach()

foreach(layer ${layers})
  file(GLOB_RECURSE files RELATIVE "${SOURCE_DIR}/src/${layer}" "${SOURCE_DIR}/src/${layer}/*.h"
       "${SOURCE_DIR}/src/${layer}/*.cpp")
  foreach(f ${files})
    set(forbidden "${above_${layer}}")
    if(DEFINED windows_${layer} AND f MATCHES "${windows_${layer}}")
      # A window may include the shell and the models.
      string(REPLACE "|" ";" forbidden "${forbidden}")
      list(REMOVE_ITEM forbidden shell models)
      string(REPLACE ";" "|" forbidden "${forbidden}")
    endif()
    if(forbidden STREQUAL "")
      continue()
    endif()
    file(STRINGS "${SOURCE_DIR}/src/${layer}/${f}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"(${forbidden})/")
    foreach(line ${lines})
      string(STRIP "${line}" line)
      string(APPEND violations "\n  src/${layer}/${f}: ${line}")
    endforeach()
  endforeach()
endforeach()

if(violations)
  message(FATAL_ERROR "Includes of a higher layer:${violations}")
endif()
message(STATUS "The layers include downwards only.")
