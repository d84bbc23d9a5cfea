#pragma once
// The command line of zendrik-cli.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zendrik::cli {

enum class OutputFormat { Fdupes, Json, Text };

// What --dedupe makes of the copies: nothing (the search only reads), shared storage, hard links.
enum class DedupeAct { None, Reflink, HardLink };
// Which file of a group --dedupe keeps.
enum class KeepRule { First, Oldest, Newest, ShortestPath };

struct CliOptions {
    OutputFormat format = OutputFormat::Fdupes;
    std::vector<std::string> paths;    // as given, bytes untouched
    std::vector<std::string> protect;  // protected prefixes, as given
    DedupeAct dedupe = DedupeAct::None;
    KeepRule keep = KeepRule::First;
    bool dryRun = false;
    bool help = false;
    bool version = false;
};

struct ParsedOptions {
    std::optional<CliOptions> options;
    std::string error;  // one line saying what is wrong, when options is empty
};

// The arguments after the program name. "--" ends the options; "--help" and "--version" need
// no PATH; "--dry-run" and "--keep" need "--dedupe".
ParsedOptions ParseOptions(const std::vector<std::string>& args);

std::string_view UsageLine();
std::string HelpText(std::string_view version);

}  // namespace zendrik::cli
