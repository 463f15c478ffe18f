# The demo database of the installation data, "Demo.vlr", written by the build
# next to the template (included from tools/CMakeLists.txt, which defines
# VEL_DATA_OUT). The programs copy it into "Velmarot/Database/" when missing.
# Its content is the library vel_demo, which the input editor's window tests
# build their database with as well; make-demo adds the full results of its
# stored experiments, computed by the run window's rules (vel_runs_core) with
# the protocol font measured by Qt in Liberation Sans loaded from its file
# (without Qt, in the build of the headless libraries only, estimated).
add_library(vel_demo STATIC ${CMAKE_CURRENT_LIST_DIR}/demo_project.cpp ${CMAKE_CURRENT_LIST_DIR}/demo_project.h
  ${CMAKE_CURRENT_LIST_DIR}/demo_optim_case.cpp ${CMAKE_CURRENT_LIST_DIR}/demo_optim_case.h)
target_include_directories(vel_demo PUBLIC ${VEL_SOURCE_DIR})
target_link_libraries(vel_demo PUBLIC vel_data)

add_executable(make-demo ${CMAKE_CURRENT_LIST_DIR}/make_demo.cpp)
target_link_libraries(make-demo PRIVATE vel_demo vel_runs_core)
if(NOT VEL_HEADLESS_ONLY)
  target_link_libraries(make-demo PRIVATE vel_runs_text Qt6::Gui)
  # The demo's protocol font: Liberation Sans of fonts-liberation2 (a
  # package the build and the package depend on), loaded from its file.
  find_file(VEL_DEMO_FONT_FILE LiberationSans-Regular.ttf PATHS /usr/share/fonts/truetype/liberation2
            NO_DEFAULT_PATH REQUIRED)
  target_compile_definitions(make-demo PRIVATE VEL_DEMO_WITH_QT VEL_DEMO_FONT_FILE="${VEL_DEMO_FONT_FILE}")
endif()
vel_installation_data(demo_data TOOL make-demo FILE Demo.vlr COMMENT "Writing the demo database Demo.vlr")
if(NOT VEL_HEADLESS_ONLY)
  add_test(NAME demo_independent_of_fonts COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/demo_fonts_test.sh $<TARGET_FILE:make-demo>)
  set_tests_properties(demo_independent_of_fonts PROPERTIES ENVIRONMENT "${VEL_RUN_ENVIRONMENT}" LABELS "unit")
endif()

vel_gtest(demo_project_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/demo_project_test.cpp LIBS vel_demo vel_test_support)
