# The demo database of the installation data, "Demo.vlr", written by the build
# next to the template (included from tools/CMakeLists.txt, which defines
# VEL_DATA_OUT). The programs copy it into "Velmarot/Database/" when missing.
# Its content is the library vel_demo, which the input editor's window tests
# build their database with as well; make-demo adds the full results of its
# stored experiments, computed by the run window's rules (vel_runs_core) with
# the protocol font measured by Qt (without Qt, in the build of the headless
# libraries only, estimated).
add_library(vel_demo STATIC ${CMAKE_CURRENT_LIST_DIR}/demo_project.cpp ${CMAKE_CURRENT_LIST_DIR}/demo_project.h)
target_include_directories(vel_demo PUBLIC ${VEL_SOURCE_DIR})
target_link_libraries(vel_demo PUBLIC vel_data)

add_executable(make-demo ${CMAKE_CURRENT_LIST_DIR}/make_demo.cpp)
target_link_libraries(make-demo PRIVATE vel_demo vel_runs_core)
if(NOT VEL_HEADLESS_ONLY)
  target_link_libraries(make-demo PRIVATE vel_runs_text Qt6::Gui)
  target_compile_definitions(make-demo PRIVATE VEL_DEMO_WITH_QT)
endif()
vel_installation_data(demo_data TOOL make-demo FILE Demo.vlr COMMENT "Writing the demo database Demo.vlr")

vel_gtest(demo_project_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/demo_project_test.cpp LIBS vel_demo vel_test_support)
