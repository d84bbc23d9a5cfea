#pragma once
// The duplicate groups as JSON, as zendrik-cli prints them and "Export List..." writes them:
// [{"number": 0, "size": 4, "files": [{"path": "/a"}, {"path_bytes": "L2L/"}]}, ...]. A path
// that is valid UTF-8 is a JSON string, any other the base64 of its bytes.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/duplicate_groups.h"

namespace zendrik {

// Hands the text to `put` in pieces of about one group each.
void WriteGroupsJson(const std::vector<DuplicateGroup>& groups, const std::function<void(std::string_view)>& put);

std::string Base64(std::string_view bytes);

}  // namespace zendrik
