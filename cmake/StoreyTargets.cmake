# The engine is built in one-way layers, each a static library linking only the one below it, so a
# call into a higher layer fails the link (scripts/check_layers.sh catches the include first):
#   storey_platform <- storey_core <- storey_media <- storey_definitions <- storey_game <- storey_app
# The game folders call one another (the level owns its objects, scripts drive both, the level
# starts scenes, all of them change the game state), so they are one library.
set(STOREY_GAME_FOLDERS world entities script frontend states CACHE INTERNAL "")

# A layer library holds every .cpp below its folders under src/ (new files join on the next build).
function(storey_add_layer name below)
  set(sources "")
  foreach(folder ${ARGN})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${folder}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  # The entry point belongs to the executable alone.
  list(FILTER sources EXCLUDE REGEX "/src/app/main\\.cpp$")
  if(NOT sources)
    set(sources ${PROJECT_SOURCE_DIR}/cmake/empty.cpp)
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC storey_deps ${below} PRIVATE storey_warnings)
endfunction()

# The library that a source folder's code joins.
function(storey_library_of_folder folder out)
  if(folder IN_LIST STOREY_GAME_FOLDERS)
    set(${out} storey_game PARENT_SCOPE)
  elseif(folder MATCHES "^(platform|core|media|definitions|app)$")
    set(${out} storey_${folder} PARENT_SCOPE)
  else()
    set(${out} "" PARENT_SCOPE)
  endif()
endfunction()

# A test, fuzz or benchmark program links the highest layer its sources include, and with it every
# layer below; nothing above, which keeps its link short. A shared test helper it includes
# ("support/...") counts with its own includes, since the helper's code is linked in too.
function(storey_link_needed_layer target)
  set(order storey_platform storey_core storey_media storey_definitions storey_game storey_app)
  set(highest -1)
  set(pending ${ARGN})
  set(seen "")
  while(pending)
    list(POP_FRONT pending source)
    if(source IN_LIST seen OR NOT EXISTS ${source})
      continue()
    endif()
    list(APPEND seen ${source})
    # An edited include can change the layer, so an edit re-runs the configure step.
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${source})
    file(STRINGS ${source} includes REGEX "^#include \"[a-z_]+/")
    foreach(line ${includes})
      string(REGEX REPLACE "^#include \"([a-z_]+)/([^\"]*)\".*" "\\1;\\2" parts "${line}")
      list(GET parts 0 folder)
      list(GET parts 1 path)
      if(folder STREQUAL "support")
        string(REGEX REPLACE "\\.h$" ".cpp" helper_source "${path}")
        list(APPEND pending ${PROJECT_SOURCE_DIR}/tests/support/${path} ${PROJECT_SOURCE_DIR}/tests/support/${helper_source})
        continue()
      endif()
      storey_library_of_folder(${folder} library)
      list(FIND order "${library}" rank)
      if(rank GREATER highest)
        set(highest ${rank})
      endif()
    endforeach()
  endwhile()
  if(highest GREATER -1)
    list(GET order ${highest} library)
    target_link_libraries(${target} PRIVATE ${library})
  endif()
  target_link_libraries(${target} PRIVATE storey_deps storey_warnings)
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/src)
endfunction()
