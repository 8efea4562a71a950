# Most of a test file's compile goes on parsing gtest, gmock and the standard library again; a
# test program built from batches of its files (one translation unit a batch) parses them once a
# batch. Files of one batch share their file-level names, so names in anonymous namespaces and file
# statics must differ across the files of a program.
# Only programs: an archive built so would pull a whole batch into a link for one symbol.
option(STOREY_UNITY "Build the test programs from batches of their files" ON)
set(STOREY_UNITY_BATCH 8 CACHE STRING "Files compiled together in one batch")

function(storey_unity_build)
  if(NOT STOREY_UNITY)
    return()
  endif()
  foreach(target ${ARGN})
    if(TARGET ${target})
      set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${STOREY_UNITY_BATCH})
      # g++ warns of a class in an anonymous namespace used by one outside it in any file that is not
      # the main one, which in a batch is every file; a test's fixture and its tests share the file.
      if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
      endif()
    endif()
  endforeach()
endfunction()
