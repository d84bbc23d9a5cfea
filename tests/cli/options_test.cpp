// The command line: what is accepted, and the one-line reason for what is not.

#include "options.h"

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
    // Options may stand before or after the paths, with the value as the next argument or behind
    // an equals sign. Repeated --protect values add up in their order, and a trailing slash is
    // kept. After -- each argument is a path, even one that looks like an option, and bytes that
    // are not UTF-8 pass unchanged.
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
        // An assertion, not an expectation, because the lines below dereference the options.
        ASSERT_TRUE(parsed.options) << parsed.error;
        EXPECT_EQ(parsed.options->format, c.format);
        EXPECT_EQ(parsed.options->paths, c.paths);
        EXPECT_EQ(parsed.options->protect, c.protect);
    }
}

// These are the exceptions to the rule that a command line without a path is rejected.
TEST(Options, HelpAndVersionNeedNoPath)
{
    EXPECT_TRUE(ParseOptions({"--help"}).options->help);
    EXPECT_TRUE(ParseOptions({"-h"}).options->help);
    EXPECT_TRUE(ParseOptions({"--version"}).options->version);
    EXPECT_NE(HelpText("1.0").find("path_bytes"), std::string::npos);  // says how odd paths are carried
}

TEST(Options, RejectedCommandLines)
{
    // The value of --format is not taken for a path, so "--format json" alone still lacks one. A
    // missing value is reported even when a path came before it, and an empty prefix is refused.
    const std::pair<std::vector<std::string>, const char*> cases[] = {
        {{}, "no PATH given"},
        {{"--format", "json"}, "no PATH given"},
        {{"--format", "xml", "a"}, "unknown format \"xml\" (fdupes, json or text)"},
        {{"a", "--format"}, "--format needs a value"},
        {{"--protect=", "a"}, "--protect needs a non-empty prefix"},
        {{"-x", "a"}, "unknown option -x"},
        {{"--recurse", "a"}, "unknown option --recurse"},
    };
    for (const auto& [args, error] : cases) {
        const ParsedOptions parsed = ParseOptions(args);
        // A rejected command line yields no options at all, so a caller cannot go on with half of
        // them.
        EXPECT_FALSE(parsed.options);
        EXPECT_EQ(parsed.error, error);
    }
}

}  // namespace
}  // namespace zendrik::cli
