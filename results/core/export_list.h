#pragma once
// "Export List...": the duplicate groups written to a file, as CSV or as the JSON that
// zendrik-cli --format json prints. The file name's suffix chooses: ".json" (any case) gives
// JSON, every other name CSV.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/duplicate_groups.h"

namespace zendrik::results {

enum class ListFormat { Csv, Json };

ListFormat ListFormatFor(std::string_view fileName);

// The file the list goes to: the name as given when its last part has a suffix, else with the
// suffix of the format chosen in the dialog (".csv" or ".json").
std::string ExportFileName(std::string name, ListFormat chosen);

// One CSV field: in double quotes, inner quotes doubled, when it holds a comma, a quote or a
// line break; as it is otherwise.
std::string CsvField(std::string_view text);

// A packed DOS date and time as "YYYY-MM-DD hh:mm:ss"; empty when it holds no valid date.
std::string DosDateTimeText(int32_t age);

// The CSV form: a header row, then one row per file (group number, size, path, modification
// time), lines ending in CR LF. Paths keep their bytes, also those that are not UTF-8.
// Hands the text to `put` a group at a time.
void WriteListCsv(const std::vector<DuplicateGroup>& groups, const std::function<void(std::string_view)>& put);

// Writes the groups to the file named by these bytes, replacing it whole or leaving it as it
// was. Returns an empty text on success, else what went wrong.
std::string ExportList(const std::string& fileName, const std::vector<DuplicateGroup>& groups);

}  // namespace zendrik::results
