# The converter's staging template "ZirivoConvert10.dat", written by the build
# into the installation data beside ZirivoNew17.dat (included from
# src/convert/CMakeLists.txt, after vel_convert).
add_executable(make-convert-template ${CMAKE_CURRENT_LIST_DIR}/make_convert_template.cpp)
target_link_libraries(make-convert-template PRIVATE vel_convert)
set(VEL_DATA_OUT ${CMAKE_BINARY_DIR}/data)
vel_installation_data(convert_template_data TOOL make-convert-template FILE ZirivoConvert10.dat
  COMMENT "Writing the converter's template ZirivoConvert10.dat")
