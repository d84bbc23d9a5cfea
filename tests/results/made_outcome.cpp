/*
 * Builds a search outcome from a table of files, without a search. Each row becomes an owned
 * record, and rows with a group number of 0 or more are also gathered into their group.
 */
#include "tests/results/made_outcome.h"

#include <algorithm>
#include <map>

namespace zendrik::test {

SearchOutcome MakeOutcome(const std::vector<MadeFile>& files, const std::shared_ptr<const std::string>& folder)
{
    SearchOutcome outcome;
    std::map<int32_t, DuplicateGroup> groups;
    for (const MadeFile& file : files) {
        auto record = std::make_unique<FileData>();
        record->kind = file.group >= 0 ? kindDuplicate : kindIndexed;
        record->gID = file.group;
        record->Size = file.size;
        record->Name = file.name;
        record->Age = file.age;
        record->Device = file.device;
        record->Inode = file.inode;
        record->ChangedNs = file.changedNs;
        record->Folder = folder ? folder : std::make_shared<const std::string>(file.folder);
        if (file.group >= 0) {
            DuplicateGroup& group = groups[file.group];
            group.number = file.group;
            group.size = file.size;
            // Groups hold plain pointers; the outcome's records own the files, so groups are valid
            // only as long as those records.
            group.files.push_back(record.get());
        }
        outcome.records.push_back(std::move(record));
    }
    // Reversing moves only the owning pointers, so the groups' pointers still hold.
    std::ranges::reverse(outcome.records);
    for (auto& [number, group] : groups)
        outcome.groups.push_back(std::move(group));
    return outcome;
}

}  // namespace zendrik::test
