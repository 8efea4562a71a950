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
endfunction()
