#include "engine/file_data.h"

namespace zendrik {

const std::string& FileData::Dir() const
{
    // Static, so that the returned reference outlives the call when Folder is null.
    static const std::string none;
    return Folder ? *Folder : none;
}

std::string_view FileData::Ext() const
{
    // A name such as ".profile" is all extension. The view points into Name and ends with it.
    const auto dot = Name.rfind('.');
    if (dot == std::string::npos)
        return {};
    return std::string_view(Name).substr(dot);
}

}  // namespace zendrik
