# Checks that the layers of the source tree include downwards only:
#   platform <- data <- sim <- headless logic of the windows <- Qt models <- widgets <- apps
# Run as a test: cmake -DSOURCE_DIR=<repository> -P cmake/check_layers.cmake
# Fails listing every include of a higher layer found in a lower one. (That a
# headless library includes no Qt is checked by its build: it links no Qt.)
if(NOT SOURCE_DIR)
  message(FATAL_ERROR "SOURCE_DIR is not set")
endif()

# Folder under src/ and the folders under src/ it must not include from.
set(rules
  "platform:data|sim|runs|shell|models|graphics|convert"
  "data:sim|runs|shell|models|graphics|convert"
  "sim:runs|shell|models|graphics|convert"
  "models:shell|graphics")

set(violations "")
foreach(rule ${rules})
  string(REPLACE ":" ";" parts "${rule}")
  list(GET parts 0 layer)
  list(GET parts 1 above)
  file(GLOB_RECURSE files "${SOURCE_DIR}/src/${layer}/*.h" "${SOURCE_DIR}/src/${layer}/*.cpp")
  foreach(f ${files})
    file(STRINGS "${f}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"(${above})/")
    foreach(line ${lines})
      file(RELATIVE_PATH rel "${SOURCE_DIR}" "${f}")
      string(STRIP "${line}" line)
      string(APPEND violations "\n  ${rel}: ${line}")
    endforeach()
  endforeach()
endforeach()

if(violations)
  message(FATAL_ERROR "Includes of a higher layer:${violations}")
endif()
message(STATUS "The layers include downwards only.")
