# Every third-party library comes from Debian's packages (scripts/install-deps.sh).
find_package(SFML 2.5 COMPONENTS graphics window system audio REQUIRED)
find_package(assimp REQUIRED)
set(OpenGL_GL_PREFERENCE GLVND)
find_package(OpenGL REQUIRED)
find_package(GLEW REQUIRED)
find_package(OpenAL REQUIRED)
find_package(OpenMP REQUIRED)
find_package(X11 REQUIRED)
find_package(Threads REQUIRED)
find_package(PkgConfig REQUIRED)
pkg_check_modules(FFMPEG  REQUIRED IMPORTED_TARGET libavformat libavcodec libswscale libavutil)
pkg_check_modules(VORBIS  REQUIRED IMPORTED_TARGET vorbisfile vorbis ogg)
pkg_check_modules(SNDFILE REQUIRED IMPORTED_TARGET sndfile)
find_path(STB_INCLUDE_DIR stb_dxt.h PATH_SUFFIXES stb REQUIRED)

# What every engine library may use.
add_library(storey_deps INTERFACE)
target_include_directories(storey_deps SYSTEM INTERFACE ${STB_INCLUDE_DIR})
target_link_libraries(storey_deps INTERFACE
  sfml-graphics sfml-window sfml-system
  OpenGL::GL OpenGL::GLU GLEW::GLEW OpenMP::OpenMP_CXX
  X11::X11 X11::Xi Threads::Threads ${CMAKE_DL_LIBS})
# The sound and video libraries and the model importer are loaded at run time
# (platform/audio/audio_libraries.h, platform/video/video_libraries.h, platform/models/import_libraries.h):
# their headers only.
target_include_directories(storey_deps SYSTEM INTERFACE
  $<TARGET_PROPERTY:assimp::assimp,INTERFACE_INCLUDE_DIRECTORIES>
  $<TARGET_PROPERTY:PkgConfig::FFMPEG,INTERFACE_INCLUDE_DIRECTORIES>
  $<TARGET_PROPERTY:OpenAL::OpenAL,INTERFACE_INCLUDE_DIRECTORIES>
  $<TARGET_PROPERTY:PkgConfig::VORBIS,INTERFACE_INCLUDE_DIRECTORIES>
  $<TARGET_PROPERTY:PkgConfig::SNDFILE,INTERFACE_INCLUDE_DIRECTORIES>)
