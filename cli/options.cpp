/*
 * Turns the command line into a CliOptions in one pass from left to right, or into a single error
 * line at the first thing it cannot accept. Words that name a choice are looked up in small
 * tables, and the rules that involve several options are checked only after the loop, so options
 * and paths may come in any order. Nothing here touches the disk or prints: the usage and help
 * texts are returned for the caller to write.
 */
#include "cli/options.h"

#include <array>
#include <utility>

namespace zendrik::cli {

namespace {

// The names in these tables are also spelled out in the error messages, the usage line and the
// help text, so a new entry has to be added there too.
constexpr std::array<std::pair<std::string_view, OutputFormat>, 3> kFormats{{
    {"fdupes", OutputFormat::Fdupes},
    {"json", OutputFormat::Json},
    {"text", OutputFormat::Text},
}};

constexpr std::array<std::pair<std::string_view, DedupeAct>, 2> kDedupeActs{{
    {"reflink", DedupeAct::Reflink},
    {"hardlink", DedupeAct::HardLink},
}};

// KeepRule::First has no name here: it is reached only by leaving --keep out.
constexpr std::array<std::pair<std::string_view, KeepRule>, 3> kKeepRules{{
    {"oldest", KeepRule::Oldest},
    {"newest", KeepRule::Newest},
    {"shortest-path", KeepRule::ShortestPath},
}};

// Exact match, case included; an unknown name gives nullopt, so the caller can word the error with
// its own list of valid names.
template <typename Value, size_t N>
std::optional<Value> Named(const std::array<std::pair<std::string_view, Value>, N>& table, std::string_view name)
{
    for (const auto& [n, v] : table)
        if (n == name)
            return v;
    return std::nullopt;
}

ParsedOptions Fail(std::string error)
{
    return {std::nullopt, std::move(error)};
}

}  // namespace

ParsedOptions ParseOptions(const std::vector<std::string>& args)
{
    CliOptions o;
    bool optionsEnded = false;
    bool keepGiven = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // An empty argument and a lone "-" are too short to be options and count as paths, as does
        // everything after "--", so "-- -old" searches a path named -old.
        if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
            o.paths.push_back(arg);
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        // Help does not end the parsing, so a bad option after it is still refused.
        if (arg == "-h" || arg == "--help") {
            o.help = true;
            continue;
        }
        if (arg == "--version") {
            o.version = true;
            continue;
        }
        if (arg == "--dry-run") {
            o.dryRun = true;
            continue;
        }
        // The options that take a value: "--name value" or "--name=value".
        const auto eq = arg.find('=');
        // Without "=", eq is npos and substr takes the whole argument. Only the first "=" splits:
        // "--protect=/a=b" has eq 9, giving the name --protect and the value /a=b.
        const std::string name = arg.substr(0, eq);
        // Rejecting other names here, before a value is taken, is what lets the chain below treat
        // its last two branches as --format; a new option with a value needs an entry here and a
        // branch there. "--dry-run=yes" fails here too, since the plain flags match only as whole
        // arguments.
        if (name != "--format" && name != "--protect" && name != "--dedupe" && name != "--keep")
            return Fail("unknown option " + name);
        std::string value;
        if (eq != std::string::npos) {
            value = arg.substr(eq + 1);
        } else if (i + 1 < args.size()) {
            // Takes the next argument whatever it looks like and steps past it: in "--keep
            // --dry-run" the rule is read as "--dry-run" and refused.
            value = args[++i];
        } else {
            return Fail(name + " needs a value");
        }
        if (name == "--protect") {
            // Every path starts with an empty prefix, so one would protect everything.
            if (value.empty())
                return Fail("--protect needs a non-empty prefix");
            o.protect.push_back(std::move(value));
        } else if (name == "--dedupe") {
            const auto act = Named(kDedupeActs, value);
            if (!act)
                return Fail("unknown --dedupe \"" + value + "\" (reflink or hardlink)");
            // A repeated --dedupe, --keep or --format overwrites the earlier value, while
            // --protect collects them.
            o.dedupe = *act;
        } else if (name == "--keep") {
            const auto rule = Named(kKeepRules, value);
            if (!rule)
                return Fail("unknown --keep \"" + value + "\" (oldest, newest or shortest-path)");
            o.keep = *rule;
            keepGiven = true;
        } else if (const auto format = Named(kFormats, value)) {
            o.format = *format;
        } else {
            return Fail("unknown format \"" + value + "\" (fdupes, json or text)");
        }
    }
    // Needs the whole command line, as --dedupe may follow the options that depend on it. It
    // applies with --help too, and names --dry-run when both were given.
    if (o.dedupe == DedupeAct::None && (o.dryRun || keepGiven))
        return Fail(std::string(o.dryRun ? "--dry-run" : "--keep") + " needs --dedupe");
    if (!o.help && !o.version && o.paths.empty())
        return Fail("no PATH given");
    return {std::move(o), {}};
}

std::string_view UsageLine()
{
    return "usage: zendrik-cli [--format fdupes|json|text] [--protect PREFIX]... "
           "[--dedupe reflink|hardlink [--keep RULE] [--dry-run]] PATH...";
}

std::string HelpText(std::string_view version)
{
    std::string help = std::string(UsageLine()) + "\n\n";
    help += "zendrik-cli " + std::string(version) + R"( finds files with identical contents, byte for byte,
in the given folders and files, and prints the groups of identical files.

Options:
  --format fdupes   one full path per line, each group followed by an empty line (default)
  --format json     an array of groups: {"number": N, "size": BYTES, "files": [...]};
                    each file is {"path": "..."} when its path is valid UTF-8, otherwise
                    {"path_bytes": "..."} with the path's bytes in standard base64
  --format text     a header per group, its paths, and the totals line
  --protect PREFIX  leave out every folder whose path starts with PREFIX, compared without
                    regard to case (a prefix of the text: /data/tmp also covers /data/tmpfiles);
                    a given PATH that starts with it is not searched; may be repeated
  --dedupe reflink  frees the space of the copies and keeps every path: each file of a group
                    but the kept one is made to share the kept file's storage (the kernel
                    compares the bytes itself; XFS and btrfs); each keeps its own owner, mode,
                    times and extended attributes
  --dedupe hardlink the same with each copy's name made a hard link to the kept file (on the
                    kept file's file system only); the copies take its owner, mode and times
  --keep RULE       the file --dedupe keeps: the first of its group as the output lists it
                    (default), or the oldest, the newest or the one with the shortest path
  --dry-run         with --dedupe: print what it would do, and touch nothing
  -h, --help        show this help
  --version         show the version

Relative paths are taken from the current folder. Each given path is tidied first: repeated
slashes and "." pieces are dropped, and "name/.." is taken back to the folder above only
where name is a real folder, not a link (elsewhere ".." is left to the file system, so the
path still means the same folder).
fdupes and json print paths as their bytes; for names that may hold line breaks, use json.
text shows control characters and bytes that are not UTF-8 as escapes such as \x1B.
Progress is shown on standard error while it is a terminal. Ctrl-C stops the search and
prints the groups found so far. Whatever could not be read (a folder that cannot be listed,
a file that cannot be opened or read) is named on standard error, one line each.

Without --dedupe nothing is written to the disk. With it, a line per file says what was
done ("keep", "share" or "link", with "would" before them in a dry run), then a line per
file left as it was, saying why, and the space freed; a file changed since the search, or
whose kept file changed, is left as it was.

Exit status: 0 done, 1 the output could not be written, 2 bad usage, 3 a given PATH does
not exist (the others are searched), 4 something could not be read, so the groups may
lack files, or --dedupe left a file as it was, 130 stopped by Ctrl-C. When several apply, the one named first here after 0
wins, except that Ctrl-C wins over all.
)";
    return help;
}

}  // namespace zendrik::cli
