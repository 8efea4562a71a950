#pragma once
// A data-folder test whose reader fills a list of definitions: the names and ids in list order,
// and the list deleted afterwards (a definition at several positions once).
#include <cstdint>
#include <string>
#include <vector>

#include "data_folder_fixture.h"
#include "definitions/records/definition_list.h"

template <typename Info>
class DefinitionListTest : public DataFolderTest {
protected:
    ~DefinitionListTest() override { DeleteDefinitions(list_); }

    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (const Info* info : list_)
            names.push_back(info->name);
        return names;
    }

    std::vector<int32_t> Ids() const
    {
        std::vector<int32_t> ids;
        for (const Info* info : list_)
            ids.push_back(info->id);
        return ids;
    }

    std::vector<Info*> list_;
};
