# Shared helpers of the tests and the benchmarks (temporary folders, a pack writer, image
# comparison, scripts made in memory): made once for whichever of the two is built first, so the
# benchmarks build with the tests off too.
function(storey_add_test_support)
  if(TARGET storey_test_support)
    return()
  endif()
  find_package(GTest REQUIRED)
  set(dir ${PROJECT_SOURCE_DIR}/tests)
  file(GLOB_RECURSE support_sources CONFIGURE_DEPENDS ${dir}/support/*.cpp)
  # Linked whole into the unit-test programs alone (storey_test_display below).
  list(FILTER support_sources EXCLUDE REGEX "/support/test_display\\.cpp$")
  if(NOT support_sources)
    set(support_sources ${PROJECT_SOURCE_DIR}/cmake/empty.cpp)
  endif()
  add_library(storey_test_support STATIC ${support_sources})
  target_include_directories(storey_test_support PUBLIC ${dir} ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(storey_test_support PUBLIC GTest::gtest storey_deps)
  # The test sounds are written with the sound file library directly.
  target_link_libraries(storey_test_support PRIVATE PkgConfig::SNDFILE)
  target_compile_definitions(storey_test_support PUBLIC
    STOREY_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    STOREY_FIXTURES_DIR="${dir}/fixtures"
    STOREY_DEMO_DATA_DIR="${PROJECT_SOURCE_DIR}/demo/Data"
    STOREY_TEST_FONT="/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf")

  # The unit-test programs' own X server, started when a test first opens a display. It takes the
  # place of the X library's XOpenDisplay, so it is linked as an object, never picked from an archive,
  # and only into programs that want it.
  add_library(storey_test_display OBJECT ${dir}/support/test_display.cpp)
  target_link_libraries(storey_test_display PUBLIC storey_test_support X11::X11 ${CMAKE_DL_LIBS})
endfunction()
