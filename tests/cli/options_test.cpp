// The command line: what is accepted, and the one-line reason for what is not.

#include "cli/options.h"

#include <gtest/gtest.h>

namespace zendrik::cli {
namespace {

TEST(Options, AcceptedCommandLines)
{
    struct Case {
        std::vector<std::string> args;
        OutputFormat format;
        std::vector<std::string> paths;
        std::vector<std::string> protect;
    };
    // A value may follow its option as the next argument or after an equals sign, and options may
    // stand before or after the paths. What follows "--" is taken as paths, so "--format" and "-"
    // come out as two of them. Bytes that are not valid UTF-8 pass through unchanged, and Fdupes
    // is the format when none is named.
    const Case cases[] = {
        {{"/data"}, OutputFormat::Fdupes, {"/data"}, {}},
        {{"--format", "json", "a", "b"}, OutputFormat::Json, {"a", "b"}, {}},
        {{"a", "--format=text"}, OutputFormat::Text, {"a"}, {}},
        {{"--protect", "/p", "--protect=/q/", "x"}, OutputFormat::Fdupes, {"x"}, {"/p", "/q/"}},
        {{"--", "--format", "-"}, OutputFormat::Fdupes, {"--format", "-"}, {}},
        {{"bad\xFF name"}, OutputFormat::Fdupes, {"bad\xFF name"}, {}},
    };
    for (const auto& c : cases) {
        const ParsedOptions parsed = ParseOptions(c.args);
        // Ends the test on a rejected line, since the checks below dereference the options; the
        // parser's reason is printed.
        ASSERT_TRUE(parsed.options) << parsed.error;
        EXPECT_EQ(parsed.options->format, c.format);
        EXPECT_EQ(parsed.options->paths, c.paths);
        EXPECT_EQ(parsed.options->protect, c.protect);
    }
}

TEST(Options, DedupeTakesItsActTheKeptFileAndADryRun)
{
    struct Case {
        std::vector<std::string> args;
        DedupeAct dedupe;
        KeepRule keep;
        bool dryRun;
    };
    // --keep is accepted ahead of --dedupe, though without it the line is rejected, so whether the
    // two go together can be judged only once the whole line is read. Without --keep the rule is
    // First.
    const Case cases[] = {
        {{"a"}, DedupeAct::None, KeepRule::First, false},
        {{"--dedupe", "reflink", "a"}, DedupeAct::Reflink, KeepRule::First, false},
        {{"--dedupe=hardlink", "--keep=newest", "--dry-run", "a"}, DedupeAct::HardLink, KeepRule::Newest, true},
        {{"--keep", "shortest-path", "--dedupe", "reflink", "a"}, DedupeAct::Reflink, KeepRule::ShortestPath, false},
        {{"--dedupe", "reflink", "--keep", "oldest", "a"}, DedupeAct::Reflink, KeepRule::Oldest, false},
    };
    for (const auto& c : cases) {
        const ParsedOptions parsed = ParseOptions(c.args);
        ASSERT_TRUE(parsed.options) << parsed.error;
        EXPECT_EQ(parsed.options->dedupe, c.dedupe);
        EXPECT_EQ(parsed.options->keep, c.keep);
        EXPECT_EQ(parsed.options->dryRun, c.dryRun);
        EXPECT_EQ(parsed.options->paths, std::vector<std::string>{"a"});
    }
}

// An empty command line is refused for want of a path, so these flags have to lift that demand.
TEST(Options, HelpAndVersionNeedNoPath)
{
    EXPECT_TRUE(ParseOptions({"--help"}).options->help);
    EXPECT_TRUE(ParseOptions({"-h"}).options->help);
    EXPECT_TRUE(ParseOptions({"--version"}).options->version);
    EXPECT_NE(HelpText("1.0").find("path_bytes"), std::string::npos);  // says how odd paths are carried
}

TEST(Options, RejectedCommandLines)
{
    // In the second case json is consumed as the value of --format, which leaves no path. A
    // trailing --format lacks its value, whereas --protect= has one that is empty, and the two get
    // different messages.
    const std::pair<std::vector<std::string>, const char*> cases[] = {
        {{}, "no PATH given"},
        {{"--format", "json"}, "no PATH given"},
        {{"--format", "xml", "a"}, "unknown format \"xml\" (fdupes, json or text)"},
        {{"a", "--format"}, "--format needs a value"},
        {{"--protect=", "a"}, "--protect needs a non-empty prefix"},
        {{"-x", "a"}, "unknown option -x"},
        {{"--recurse", "a"}, "unknown option --recurse"},
        {{"--dedupe", "copy", "a"}, "unknown --dedupe \"copy\" (reflink or hardlink)"},
        {{"--dedupe=reflink", "--keep", "last", "a"}, "unknown --keep \"last\" (oldest, newest or shortest-path)"},
        {{"--dry-run", "a"}, "--dry-run needs --dedupe"},
        {{"--keep", "oldest", "a"}, "--keep needs --dedupe"},
    };
    for (const auto& [args, error] : cases) {
        const ParsedOptions parsed = ParseOptions(args);
        // A rejected line yields no options at all, and its message is compared in full, so new
        // wording in the parser has to be matched here.
        EXPECT_FALSE(parsed.options);
        EXPECT_EQ(parsed.error, error);
    }
}

}  // namespace
}  // namespace zendrik::cli
