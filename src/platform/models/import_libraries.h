#pragma once
// The model importer (Assimp), loaded when the first ".fbx", ".gltf", ".glb", ".dae" or ".obj" model
// is read: linked into the program it and the libraries it pulls in were mapped and relocated before
// main, though the menu and many levels import none. Calls go through its C interface, whose
// functions are resolved once on loading.
#include <string>

#include <assimp/cimport.h>
#include <assimp/material.h>

#include "platform/loading/run_time_libraries.h"

// clang-format off
#define STOREY_IMPORT_FUNCTIONS(X) \
    X(aiGetErrorString) X(aiGetMaterialString) X(aiImportFileEx) X(aiReleaseImport)
// clang-format on

struct ImportLibraryApi {
#define STOREY_IMPORT_POINTER(name) decltype(&::name) name = nullptr;
    STOREY_IMPORT_FUNCTIONS(STOREY_IMPORT_POINTER)
#undef STOREY_IMPORT_POINTER
};

// The file loaded, by the name the system's package gives it.
struct ImportLibraryFiles {
    std::string importer = "libassimp.so.5";
};

using ImportLibrarySet = RunTimeLibraries<ImportLibraryApi, ImportLibraryFiles>;
// The set: Load() on the first imported model, Problem() for the log; tests load others with UseFiles.
ImportLibrarySet& ImportLibraries();
// The functions; only valid after ImportLibraries().Load() returned true.
inline const ImportLibraryApi& ImportLib()
{
    return ImportLibraries().Functions();
}
