#pragma once
// A data-folder test whose reader fills a list of definitions: the names and ids in list order,
// read from the list, which owns them.
#include <cstdint>
#include <string>
#include <vector>

#include "data_folder_fixture.h"
#include "definitions/records/definition_list.h"

template <typename Info, typename List = DefinitionList<Info>>
class DefinitionListTest : public DataFolderTest {
protected:
    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (const auto& info : list_)
            names.push_back(info->name);
        return names;
    }

    std::vector<int32_t> Ids() const
    {
        std::vector<int32_t> ids;
        for (const auto& info : list_)
            ids.push_back(info->id);
        return ids;
    }

    List list_;
};
