#include "engine/file_data.h"

namespace zendrik {

const std::string& TFileData::Dir() const
{
    static const std::string none;
    return Folder ? *Folder : none;
}

std::string_view TFileData::Ext() const
{
    const auto dot = Name.rfind('.');
    if (dot == std::string::npos)
        return {};
    return std::string_view(Name).substr(dot);
}

}  // namespace zendrik
