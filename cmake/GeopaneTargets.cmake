# Warning flags for the project's own code; third-party headers come in as SYSTEM.
# GCC 12 at -O2/-O3 reports -Wrestrict for std::string concatenations that cannot overlap (GCC
# bug 105329); in optimised builds that one warning stays a warning instead of stopping the build.
function(geopane_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror
                         $<$<AND:$<CXX_COMPILER_ID:GNU>,$<NOT:$<CONFIG:Debug>>>:-Wno-error=restrict>)
endfunction()

# geopane_test(NAME name SOURCES ... LIBS ...): one GoogleTest executable, registered with CTest,
# run headless.
function(geopane_test)
  cmake_parse_arguments(T "" "NAME" "SOURCES;LIBS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  geopane_warnings(${T_NAME})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main)
  add_test(NAME ${T_NAME} COMMAND ${T_NAME})
  set_tests_properties(${T_NAME} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;GEOPANE_TESTDATA=${GEOPANE_TESTDATA};GEOPANE_SOURCE_DIR=${CMAKE_SOURCE_DIR}"
    TIMEOUT 600)
endfunction()

# Test data written by other software (tests/data/shapefiles/README.md says what and from where).
set(GEOPANE_TESTDATA "${CMAKE_SOURCE_DIR}/tests/data")

# A shared library or plug-in names every library it uses: an undefined symbol fails its link,
# not its load.
string(APPEND CMAKE_SHARED_LINKER_FLAGS " -Wl,-z,defs")
string(APPEND CMAKE_MODULE_LINKER_FLAGS " -Wl,-z,defs")
