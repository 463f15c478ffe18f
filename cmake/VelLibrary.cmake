# vel_thread_test_labels(<test-program> <out-var>): the ctest labels of a
# program listed in VEL_THREAD_TESTS ("threads" and what runs on the second
# thread, listed there with commas), empty for the others; a listed program becomes part of the target
# vel_thread_tests.
function(vel_thread_test_labels program out)
  set(labels "")
  list(FIND VEL_THREAD_TESTS ${program} at)
  if(at GREATER_EQUAL 0)
    math(EXPR at "${at} + 1")
    list(GET VEL_THREAD_TESTS ${at} what)
    string(REPLACE "," ";" what "${what}")
    set(labels "threads;${what}")
    add_dependencies(vel_thread_tests ${program})
  endif()
  set(${out} "${labels}" PARENT_SCOPE)
endfunction()

# vel_check_thread_tests(): every program VEL_THREAD_TESTS names exists (a
# renamed test would leave the thread sanitizer stage without it).
function(vel_check_thread_tests)
  list(LENGTH VEL_THREAD_TESTS n)
  math(EXPR last "${n} - 1")
  foreach(i RANGE 0 ${last} 2)
    list(GET VEL_THREAD_TESTS ${i} program)
    if(NOT TARGET ${program} AND NOT (VEL_HEADLESS_ONLY AND program MATCHES "_qtest$"))
      message(FATAL_ERROR "VEL_THREAD_TESTS names ${program}, which is no test program")
    endif()
  endforeach()
endfunction()

# vel_unity_build(<target>): with VEL_UNITY_BUILD the library's units are
# compiled in batches of eight, which read the headers they share once per
# batch instead of once per unit.
function(vel_unity_build target)
  if(VEL_UNITY_BUILD)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
  endif()
endfunction()

# vel_pch_donor(<name> [TEST_PROGRAM] LIBS <libs> HEADERS <headers>)
# With VEL_PCH: a library with no code of its own whose precompiled headers
# other targets take (vel_use_pch). The compiler takes a precompiled header
# only under the same code model, optimisation and definitions it reads, so
# the donor has the compile options of its users: TEST_PROGRAM those of the
# test programs, otherwise those of the libraries; LIBS brings the include
# folders and definitions.
function(vel_pch_donor name)
  if(NOT VEL_PCH)
    return()
  endif()
  cmake_parse_arguments(P "TEST_PROGRAM" "" "LIBS;HEADERS" ${ARGN})
  set(src ${CMAKE_BINARY_DIR}/pch/${name}.cpp)
  file(CONFIGURE OUTPUT ${src} CONTENT "// The precompiled headers of ${name}; no code of its own.\n")
  add_library(${name} STATIC ${src})
  set_target_properties(${name} PROPERTIES AUTOMOC OFF)
  target_link_libraries(${name} PRIVATE ${P_LIBS})
  if(P_TEST_PROGRAM)
    vel_test_program(${name})
  endif()
  target_precompile_headers(${name} PRIVATE ${P_HEADERS})
endfunction()

# vel_use_pch(<target> <donor>): the target takes the donor's precompiled
# headers (with VEL_PCH).
function(vel_use_pch target donor)
  if(VEL_PCH AND TARGET ${donor})
    target_precompile_headers(${target} REUSE_FROM ${donor})
  endif()
endfunction()

# vel_draws_with_qt(<out-var> <libs>…): TRUE when one of the libraries is
# QtGui or one of ours that draws with it (marked VEL_DRAWS_WITH_QT by
# vel_library and vel_qt_library, which come in the order of their links, so
# the mark reaches every library above).
function(vel_draws_with_qt out)
  set(result FALSE)
  foreach(lib ${ARGN})
    if(lib STREQUAL "Qt6::Gui" OR lib STREQUAL "Qt6::Widgets")
      set(result TRUE)
    elseif(TARGET ${lib} AND NOT lib MATCHES "::")
      get_target_property(marked ${lib} VEL_DRAWS_WITH_QT)
      if(marked)
        set(result TRUE)
      endif()
    endif()
  endforeach()
  set(${out} ${result} PARENT_SCOPE)
endfunction()

# vel_library(NAME DIR LIBS ...): a static library of every *.cpp in the
# current folder except the test files (*_test.cpp, *_qtest.cpp), those
# matching an EXCLUDE pattern and the units named in EXCLUDE_UNITS (the Qt
# units of a folder whose other units are headless), plus one gtest
# executable per *_test.cpp (one test file per unit, named after it).
function(vel_library name)
  cmake_parse_arguments(L "" "" "LIBS;TEST_LIBS;EXCLUDE;EXCLUDE_UNITS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  list(FILTER sources EXCLUDE REGEX "_q?test\\.cpp$")
  foreach(unit ${L_EXCLUDE_UNITS})
    list(APPEND L_EXCLUDE "/${unit}\\.cpp$")
  endforeach()
  foreach(ex ${L_EXCLUDE})
    list(FILTER sources EXCLUDE REGEX "${ex}")
  endforeach()
  if(sources)
    add_library(${name} STATIC ${sources})
    vel_unity_build(${name})
    target_include_directories(${name} PUBLIC ${VEL_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${L_LIBS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${VEL_SOURCE_DIR}/src)
    target_link_libraries(${name} INTERFACE ${L_LIBS})
  endif()
  vel_draws_with_qt(gui ${L_LIBS} ${L_TEST_LIBS})
  set(gui_tests "")
  if(gui)
    set_target_properties(${name} PROPERTIES VEL_DRAWS_WITH_QT TRUE)
    set(gui_tests GUI)
  endif()
  file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
  foreach(t ${tests})
    get_filename_component(tname ${t} NAME_WE)
    vel_gtest(${tname} SOURCES ${t} LIBS ${name} vel_test_support ${L_TEST_LIBS} ${gui_tests})
  endforeach()
endfunction()

# vel_qt_library(NAME LIBS ...): like vel_library for a Qt library; besides the
# gtest files (*_test.cpp), every *_qtest.cpp is a Qt Test program (QTEST_MAIN)
# run by ctest under the offscreen platform.
# With SOURCES (the window units of a folder whose other units form its
# headless library) only those files are built, and only the *_qtest.cpp
# files of the folder become tests: the headless library has the gtests.
function(vel_qt_library name)
  cmake_parse_arguments(L "" "" "LIBS;TEST_LIBS;SOURCES" ${ARGN})
  if(L_SOURCES)
    set(sources)
    foreach(src ${L_SOURCES})
      list(APPEND sources ${CMAKE_CURRENT_SOURCE_DIR}/${src})
      get_filename_component(stem ${src} NAME_WE)
      if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${stem}.h)
        list(APPEND sources ${CMAKE_CURRENT_SOURCE_DIR}/${stem}.h)
      endif()
    endforeach()
  else()
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
    list(FILTER sources EXCLUDE REGEX "_q?test\\.cpp$")
  endif()
  add_library(${name} STATIC ${sources})
  vel_unity_build(${name})
  target_include_directories(${name} PUBLIC ${VEL_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${L_LIBS})
  set_target_properties(${name} PROPERTIES VEL_DRAWS_WITH_QT TRUE)
  # The widget libraries and their Qt tests share the widget headers.
  set(widgets_pch "")
  if("Qt6::Widgets" IN_LIST L_LIBS)
    set(widgets_pch vel_pch_widgets)
    vel_use_pch(${name} vel_pch_widgets)
  endif()
  if(NOT L_SOURCES)
    file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
    foreach(t ${tests})
      get_filename_component(tname ${t} NAME_WE)
      vel_gtest(${tname} SOURCES ${t} LIBS ${name} vel_test_support ${L_TEST_LIBS} GUI)
    endforeach()
  endif()
  file(GLOB qtests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_qtest.cpp)
  foreach(t ${qtests})
    get_filename_component(tname ${t} NAME_WE)
    add_executable(${tname} ${t})
    vel_test_program(${tname})
    if(widgets_pch)
      vel_use_pch(${tname} ${widgets_pch})
      # The test's moc code is included by the test itself; the moc unit of
      # the target is empty and would only load the headers.
      set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/${tname}_autogen/mocs_compilation.cpp
        PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
    endif()
    target_link_libraries(${tname} PRIVATE ${name} vel_test_support Qt6::Test ${L_TEST_LIBS})
    add_test(NAME ${tname} COMMAND ${tname})
    vel_test_home(${tname} home)
    vel_thread_test_labels(${tname} labels)
    set_tests_properties(${tname} PROPERTIES
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen;VELMAROT_DOCUMENTS_DIR=${CMAKE_BINARY_DIR}/test-documents/${tname};${home};${VEL_RUN_ENVIRONMENT}"
      LABELS "gui;${labels}" TIMEOUT 300)
  endforeach()
endfunction()

# vel_installation_data(<target> TOOL <program> FILE <name> COMMENT <text>)
# The installation file <name>, written by <program> into VEL_DATA_OUT at
# build time and built with every build (tools/CMakeLists.txt installs the
# whole folder).
function(vel_installation_data target)
  cmake_parse_arguments(ARG "" "TOOL;FILE;COMMENT" "" ${ARGN})
  add_custom_command(OUTPUT ${VEL_DATA_OUT}/${ARG_FILE}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${VEL_DATA_OUT}
    COMMAND ${CMAKE_COMMAND} -E env ${VEL_RUN_ENVIRONMENT} $<TARGET_FILE:${ARG_TOOL}> ${VEL_DATA_OUT}
    DEPENDS ${ARG_TOOL}
    COMMENT "${ARG_COMMENT}")
  add_custom_target(${target} ALL DEPENDS ${VEL_DATA_OUT}/${ARG_FILE})
endfunction()

# vel_test_home(<test> <out-var>)
# A home and configuration folder of the test's own under the build tree
# (Qt's file dialogs and settings write there), as environment entries for
# the test's ENVIRONMENT property.
function(vel_test_home test out)
  set(dir ${CMAKE_BINARY_DIR}/test-home/${test})
  file(MAKE_DIRECTORY ${dir}/.config)
  set(${out} "HOME=${dir};XDG_CONFIG_HOME=${dir}/.config" PARENT_SCOPE)
endfunction()
