# The demo database of the installation data, "Demo.vlr", written by the build
# next to the template (included from tools/CMakeLists.txt, which defines
# VEL_DATA_OUT). The programs copy it into "Velmarot/Database/" when missing.
add_executable(make-demo ${CMAKE_CURRENT_LIST_DIR}/make_demo.cpp)
target_link_libraries(make-demo PRIVATE vel_data)
add_custom_command(OUTPUT ${VEL_DATA_OUT}/Demo.vlr
  COMMAND ${CMAKE_COMMAND} -E make_directory ${VEL_DATA_OUT}
  COMMAND make-demo ${VEL_DATA_OUT}
  DEPENDS make-demo
  COMMENT "Writing the demo database Demo.vlr")
add_custom_target(demo_data ALL DEPENDS ${VEL_DATA_OUT}/Demo.vlr)
install(FILES ${VEL_DATA_OUT}/Demo.vlr DESTINATION share/velmarot)
