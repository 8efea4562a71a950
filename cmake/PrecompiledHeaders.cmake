# Most of a clang compile here went on parsing the same library headers again (gtest, the standard
# library, SFML): each engine library and each test program precompiles them once, which halves the
# sanitizer build's compile time. Only library headers (<...>) go in, never the engine's own, so the
# layer check sees every include a file makes of another layer.
# g++ 12 does not get them: through a precompiled header it reports its own false -Warray-bounds inside
# <string>, which -Werror turns into a failed build, and it saved little there (its headers with the
# debug information come to 100 MB a target).
option(STOREY_PCH "Precompile the heaviest library headers (clang only)" ON)

set(STOREY_PCH_STD <algorithm> <array> <cmath> <cstdint> <functional> <map> <memory> <optional> <string>
                   <string_view> <unordered_map> <utility> <vector>)
set(STOREY_PCH_SFML <SFML/Graphics/Color.hpp> <SFML/Graphics/Image.hpp> <SFML/Graphics/Texture.hpp>
                    <SFML/System/Vector2.hpp> <SFML/System/Vector3.hpp>)
set(STOREY_PCH_TEST <gtest/gtest.h> <filesystem> <fstream> <sstream>)

# Called once every target exists: the engine libraries, the test helpers and every test program.
function(storey_precompile_headers)
  if(NOT STOREY_PCH OR NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    return()
  endif()
  foreach(library storey_platform storey_core storey_media storey_definitions storey_game storey_app)
    target_precompile_headers(${library} PRIVATE ${STOREY_PCH_STD} ${STOREY_PCH_SFML})
  endforeach()
  foreach(sub platform core media definitions world entities script frontend states app)
    list(APPEND tests ${sub}_tests)
  endforeach()
  foreach(target storey_test_support e2e_tests ${tests})
    if(TARGET ${target})
      target_precompile_headers(${target} PRIVATE ${STOREY_PCH_STD} ${STOREY_PCH_SFML} ${STOREY_PCH_TEST})
    endif()
  endforeach()
endfunction()
