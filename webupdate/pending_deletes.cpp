#include "webupdate/pending_deletes.h"

#include "webupdate/ini_file.h"

#include <system_error>
#include <vector>

namespace zendrik::update {

namespace fs = std::filesystem;

void addPendingDelete(const fs::path& listFile, const std::string& key, const fs::path& file)
{
    IniFile list = IniFile::load(listFile).value_or(IniFile{});
    list.setValue(PendingDeleteSection, key, file.native());
    list.save(listFile);
}

void ProcessPendingDeletes(const fs::path& listFile)
{
    std::error_code ec;
    if (!fs::exists(listFile, ec))
        return;
    const IniFile list = IniFile::load(listFile).value_or(IniFile{});

    std::vector<std::string> kept;
    for (const auto& entry : list.entries(PendingDeleteSection)) {
        const fs::path file(entry.second);
        if (file.empty() || !fs::exists(fs::symlink_status(file, ec)))
            continue;
        // Removal is decided by the folder's permissions, so the file's own are
        // left alone; what cannot go now is tried again next time.
        if (!fs::remove(file, ec))
            kept.push_back(entry.second);
    }
    fs::remove(listFile, ec);
    if (kept.empty())
        return;
    IniFile rest;
    for (size_t i = 0; i < kept.size(); ++i)
        rest.setValue(PendingDeleteSection, std::to_string(i), kept[i]);
    rest.save(listFile);
}

}  // namespace zendrik::update
