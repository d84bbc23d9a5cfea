/*
 * Turns the argument list into options or an error message in one pass from left to right. The
 * first bad argument ends the pass through Fail, even if --help came before it, so a caller gets
 * either options or a message. The usage line, the help text and the unknown format message repeat
 * the option and format names by hand, so a new one has to be added there too.
 */
#include "options.h"

#include <array>
#include <utility>

namespace zendrik::cli {

namespace {

// Names are compared exactly, so "JSON" is refused. The array's size is written out and must grow
// with a new entry.
constexpr std::array<std::pair<std::string_view, OutputFormat>, 3> kFormats{{
    {"fdupes", OutputFormat::Fdupes},
    {"json", OutputFormat::Json},
    {"text", OutputFormat::Text},
}};

std::optional<OutputFormat> FormatNamed(std::string_view name)
{
    for (const auto& [n, f] : kFormats)
        if (n == name)
            return f;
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
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // A lone "-" and an empty argument count as paths, as does everything after "--".
        if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
            o.paths.push_back(arg);
            continue;
        }
        // Only the first "--" is dropped; a second one is taken as a path by the test above.
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        if (arg == "-h" || arg == "--help") {
            o.help = true;
            continue;
        }
        if (arg == "--version") {
            o.version = true;
            continue;
        }
        // The options that take a value: "--name value" or "--name=value".
        const auto eq = arg.find('=');
        // Without "=", eq is npos and substr returns the whole argument. The split is at the first
        // "=", so --protect=a=b has the value "a=b".
        const std::string name = arg.substr(0, eq);
        if (name != "--format" && name != "--protect")
            return Fail("unknown option " + name);
        std::string value;
        if (eq != std::string::npos) {
            value = arg.substr(eq + 1);
        } else if (i + 1 < args.size()) {
            // Takes the next argument whatever it looks like, even "--" or another option, and
            // moves i on so the loop does not read it again.
            value = args[++i];
        } else {
            return Fail(name + " needs a value");
        }
        if (name == "--protect") {
            // Every path starts with the empty string, so an empty prefix would leave out every
            // folder.
            if (value.empty())
                return Fail("--protect needs a non-empty prefix");
            o.protect.push_back(std::move(value));
        } else if (const auto format = FormatNamed(value)) {
            // A repeated --format replaces the earlier one, while prefixes add up.
            o.format = *format;
        } else {
            return Fail("unknown format \"" + value + "\" (fdupes, json or text)");
        }
    }
    // Checked after the loop, because paths and options may come in any order.
    if (!o.help && !o.version && o.paths.empty())
        return Fail("no PATH given");
    return {std::move(o), {}};
}

std::string_view UsageLine()
{
    // The view points at a string literal, so it stays valid for the whole run.
    return "usage: zendrik-cli [--format fdupes|json|text] [--protect PREFIX]... PATH...";
}

std::string HelpText(std::string_view version)
{
    std::string help = std::string(UsageLine()) + "\n\n";
    // In the raw literal, line breaks and \x1B are printed just as typed, so its lines cannot be
    // indented to match the code; a closing parenthesis directly followed by a double quote would
    // end it.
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

Exit status: 0 done, 1 the output could not be written, 2 bad usage, 3 a given PATH does
not exist (the others are searched), 4 something could not be read, so the groups may
lack files, 130 stopped by Ctrl-C. When several apply, the one named first here after 0
wins, except that Ctrl-C wins over all.
)";
    return help;
}

}  // namespace zendrik::cli
