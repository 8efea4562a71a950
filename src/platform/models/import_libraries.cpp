/*
 * Fills the model importer's function table from one library when the set is first loaded.
 */
#include "platform/models/import_libraries.h"

namespace {

constexpr const char* kKind = "model importer";

bool Load(const ImportLibraryFiles& files, ImportLibraryApi& api, std::string& problem)
{
    void* importer = OpenLocalLibrary(files.importer, kKind, problem);
    if (!importer)
        return false;
    // The bind stands left of `&& found`, so a miss does not stop the later lookups.
    bool found = true;
#define STOREY_BIND(name) \
    found = BindLibraryFunction(importer, api.name, #name, files.importer, kKind, problem) && found;
    STOREY_IMPORT_FUNCTIONS(STOREY_BIND)
#undef STOREY_BIND
    return found;
}

}  // namespace

ImportLibrarySet& ImportLibraries()
{
    static ImportLibrarySet libraries(Load);
    return libraries;
}
