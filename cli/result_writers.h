#pragma once
// The three ways zendrik-cli prints the groups of a search.

#include <vector>

#include "engine/duplicate_groups.h"
#include "engine/groups_json.h"
#include "cli/options.h"
#include "cli/output_buffer.h"
#include "engine/project_state.h"

namespace zendrik::cli {

// Each path on its own line, as its bytes; each group ends with an empty line.
void WriteFdupes(const std::vector<DuplicateGroup>& groups, OutputBuffer& out);

// The groups as JSON (groups_json.h).
void WriteJson(const std::vector<DuplicateGroup>& groups, OutputBuffer& out);

// The group row, the group's paths indented by two blanks, an empty line; at the end the
// totals of the search. Paths show control characters and bytes that are not UTF-8 as escapes.
void WriteText(const std::vector<DuplicateGroup>& groups, const SearchCounters& totals, OutputBuffer& out);

void WriteResults(OutputFormat format, const std::vector<DuplicateGroup>& groups, const SearchCounters& totals,
                  OutputBuffer& out);

std::string GroupRow(const DuplicateGroup& group);
std::string TotalsLine(const SearchCounters& totals);

}  // namespace zendrik::cli
