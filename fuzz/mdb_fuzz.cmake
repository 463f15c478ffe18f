# The libFuzzer target of the old-database reader (included from
# fuzz/CMakeLists.txt; tools/fuzz_mdb.sh builds and runs it). The reader's own
# sources are instrumented; mdbtools' library is the system's.
find_package(PkgConfig REQUIRED)
pkg_check_modules(LIBMDB REQUIRED IMPORTED_TARGET libmdb)
file(GLOB fuzz_mdb_sources CONFIGURE_DEPENDS
  ${VEL_SOURCE_DIR}/src/convert/old_database.cpp
  ${VEL_SOURCE_DIR}/src/convert/old_text.cpp
  ${VEL_SOURCE_DIR}/src/data/packet*.cpp
  ${VEL_SOURCE_DIR}/src/data/decimal_double.cpp
  ${VEL_SOURCE_DIR}/src/data/tree.cpp
  ${VEL_SOURCE_DIR}/src/data/stored_width_check.cpp
  ${VEL_SOURCE_DIR}/src/data/project_schema.cpp
  ${VEL_SOURCE_DIR}/src/data/cursor.cpp
  ${VEL_SOURCE_DIR}/src/platform/*.cpp)
list(FILTER fuzz_mdb_sources EXCLUDE REGEX "_test\\.cpp$")
add_library(vel_fuzz_mdb_core STATIC ${fuzz_mdb_sources})
target_compile_definitions(vel_fuzz_mdb_core PRIVATE ${VEL_FUZZ_PLATFORM_DEFINITIONS})
target_include_directories(vel_fuzz_mdb_core PUBLIC ${VEL_SOURCE_DIR}/src)
target_compile_options(vel_fuzz_mdb_core PRIVATE -fsanitize=fuzzer-no-link,${VEL_FUZZ_SANITIZERS} ${VEL_FUZZ_FLAGS})
target_link_libraries(vel_fuzz_mdb_core PUBLIC PkgConfig::LIBMDB)

add_executable(mdb_fuzz ${CMAKE_CURRENT_LIST_DIR}/mdb_fuzz.cpp)
target_compile_options(mdb_fuzz PRIVATE -fsanitize=fuzzer,${VEL_FUZZ_SANITIZERS} ${VEL_FUZZ_FLAGS})
target_link_options(mdb_fuzz PRIVATE -fsanitize=fuzzer,${VEL_FUZZ_SANITIZERS})
target_link_libraries(mdb_fuzz PRIVATE vel_fuzz_mdb_core)
