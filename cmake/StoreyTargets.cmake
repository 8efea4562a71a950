set(STOREY_SUBSYSTEMS "" CACHE INTERNAL "")

# A subsystem library holds every .cpp below src/<name>/ (new files join on the next build).
function(storey_add_subsystem name)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${name}/*.cpp)
  # The entry point belongs to the executable alone.
  list(FILTER sources EXCLUDE REGEX "/src/app/main\\.cpp$")
  if(NOT sources)
    set(sources ${PROJECT_SOURCE_DIR}/cmake/empty.cpp)
  endif()
  add_library(storey_${name} STATIC ${sources})
  target_include_directories(storey_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(storey_${name} PUBLIC storey_deps PRIVATE storey_warnings)
  set(STOREY_SUBSYSTEMS ${STOREY_SUBSYSTEMS} storey_${name} CACHE INTERNAL "")
endfunction()

# The subsystems call each other in both directions (the core's states drive the front end,
# the front end reads the core's settings), so programs link them as one rescanned group.
function(storey_link_engine target)
  string(JOIN "," libs ${STOREY_SUBSYSTEMS})
  target_link_libraries(${target} PRIVATE "$<LINK_GROUP:RESCAN,${libs}>" storey_deps storey_warnings)
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/src)
endfunction()
