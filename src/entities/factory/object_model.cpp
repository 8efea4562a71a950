/*
 * Looks up the model entry of a definition name and returns it with its model, loading the file
 * only when no other entry of the table already holds it.
 */
#include "entities/factory/object_model.h"

#include "media/models/model.h"

namespace {

constexpr float kLoadScale = 0.1f;  // only the MDL kind reads it

Model* LoadedFromSameFile(const std::map<std::string, ModelInfo>& table, const ModelInfo& entry)
{
    for (const auto& [key, other] : table)
        if (&other != &entry && other.cachedModel && other.modelName == entry.modelName)
            return other.cachedModel.get();
    return nullptr;
}

}  // namespace

ObjectModel FindObjectModel(std::map<std::string, ModelInfo>& table, const std::string& definitionName)
{
    const auto found = table.find("w" + definitionName);
    if (found == table.end() || found->second.modelName == "none")
        return {};
    ModelInfo& entry = found->second;
    // A shared model stays owned by the entry that loaded it; the result only borrows it.
    Model* model = LoadedFromSameFile(table, entry);
    if (!model) {
        entry.GetModel(entry.modelName, kLoadScale);
        model = entry.cachedModel.get();
    }
    if (model)
        model->definition = &entry;
    return {&entry, model};
}
