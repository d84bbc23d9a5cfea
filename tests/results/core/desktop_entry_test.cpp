// Desktop entries: the arguments an Exec key makes for one file, and which application the
// desktop's folders name for a MIME type.

#include "results/core/desktop_entry.h"

#include "results/core/file_uri.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

namespace zendrik::results {
namespace {

using Args = std::vector<std::string>;

TEST(DesktopEntry, ExecGivesThePathAsOneArgument)
{
    // The path carries characters a shell would act on (quotes, ;, ~, $HOME, backticks) and a byte
    // that is not UTF-8; the cases below expect it back unaltered inside a single argument.
    const std::string path = "/t/a \"b\"; rm -rf ~ $HOME `x`\xFF";
    const std::string uri = FileUri(path);
    const std::pair<std::string, std::optional<Args>> cases[] = {
        {"viewer %f", Args{"viewer", path}},
        {"viewer %U", Args{"viewer", uri}},
        {"viewer --file=%f --new", Args{"viewer", "--file=" + path, "--new"}},
        {"viewer", Args{"viewer", path}},  // no file code: the path comes last
        {"\"/opt/My Viewer/run\" --x \"a \\\"q\\\" \\\\ b\" %F",
         Args{"/opt/My Viewer/run", "--x", "a \"q\" \\ b", path}},
        {"viewer %i %c %k 100%% %f", Args{"viewer", "100%", path}},
        {"viewer \"%f", std::nullopt},  // the quote never ends
        {"  ", std::nullopt},
    };
    for (const auto& [exec, args] : cases)
        EXPECT_EQ(ExecArguments(exec, path), args) << exec;
}

TEST(DesktopEntry, FileUrisEncodeEveryByteThatCouldMislead)
{
    // Slashes stay as separators while the other special bytes turn into their hex value: blank to
    // %20, quote to %22, semicolon to %3B, 0xFF to %FF, and % itself to %25, so that decoding
    // gives the same path back.
    EXPECT_EQ(FileUri("/t/a b/\"q\";\xFF%.txt"), "file:///t/a%20b/%22q%22%3B%FF%25.txt");
    EXPECT_EQ(FileUri("/t/Ab-9._~"), "file:///t/Ab-9._~");
}

TEST(DesktopEntry, EntriesThatAreNoApplicationsAreLeftOut)
{
    // The first entry is the accepted form; the others are refused for their type, a missing Exec,
    // Hidden=true, or keys that stand under another group header.
    const std::pair<const char*, bool> cases[] = {
        {"[Desktop Entry]\nType=Application\nName=V\nExec=v %f\n", true},
        {"[Desktop Entry]\nType=Link\nName=V\nURL=x\n", false},
        {"[Desktop Entry]\nType=Application\nName=V\n", false},
        {"[Desktop Entry]\nType=Application\nName=V\nExec=v\nHidden=true\n", false},
        {"[Other]\nType=Application\nName=V\nExec=v\n", false},
    };
    for (const auto& [text, application] : cases)
        EXPECT_EQ(ParseDesktopEntry(text, "v.desktop").has_value(), application) << text;
    // In the entry's text \s stands for a blank and \t for a tab, and both must be decoded. The ;
    // that closes the MimeType list must not add an empty third type.
    const auto app = ParseDesktopEntry(
        "# c\n[Desktop Entry]\nType=Application\nName=My\\sView\nExec=v\\t%f\nMimeType=text/plain;image/png;\n", "v");
    ASSERT_TRUE(app);
    EXPECT_EQ(app->name, "My View");
    EXPECT_EQ(app->exec, "v\t%f");
    EXPECT_EQ(app->mimeTypes, (Args{"text/plain", "image/png"}));
}

TEST(DesktopEntry, TheDefaultComesFromTheListsThenFromTheHandlers)
{
    const test::TempFolder tmp;
    // The extra lines come last, which keeps them in the same [Desktop Entry] group as the keys
    // before them.
    const auto entry = [](const char* name, const char* types, const char* more = "") {
        return std::string("[Desktop Entry]\nType=Application\nName=") + name + "\nExec=" + name +
               " %f\nMimeType=" + types + "\n" + more;
    };
    tmp.write("home/applications/editor.desktop", entry("Editor", "text/plain;"));
    tmp.write("home/applications/gone.desktop", entry("Gone", "image/png;", "Hidden=true\n"));
    tmp.write("system/applications/gone.desktop", entry("Gone", "image/png;"));  // hidden by the home entry
    // The id of an entry in a subfolder joins the folder names with '-': kde/paint.desktop is
    // known as kde-paint.desktop, the form mimeapps.list uses below.
    tmp.write("system/applications/kde/paint.desktop", entry("Paint", "image/png;text/plain;"));
    tmp.write("system/applications/notes.desktop", entry("Notes", "text/plain;", "NoDisplay=true\n"));
    // No folder holds missing.desktop, so the lookup has to pass over it and go on to the second
    // name.
    tmp.write("config/mimeapps.list", "[Default Applications]\ntext/plain=missing.desktop;kde-paint.desktop;\n");
    // Home stands before system in the data folders; this order is what lets the home entry for
    // gone.desktop hide the system one.
    const XdgFolders folders{{(tmp / "config").native()}, {(tmp / "home").native(), (tmp / "system").native()}};

    const auto apps = DesktopApplications(folders);
    Args names;
    for (const auto& app : apps)
        names.push_back(app.name + "=" + app.id);
    // The order follows the names, not the ids, by which kde-paint.desktop would come before
    // notes.desktop. Notes is kept in spite of NoDisplay and is dropped only when applications are
    // offered.
    EXPECT_EQ(names, (Args{"Editor=editor.desktop", "Notes=notes.desktop", "Paint=kde-paint.desktop"}));

    const std::pair<Args, std::string> cases[] = {
        {{"text/plain"}, "Paint"},                 // the list's first installed entry
        {{"text/x-csrc", "text/plain"}, "Paint"},  // through the type it derives from
        {{"image/png"}, "Paint"},                  // the one application that opens it
        {{"application/octet-stream"}, ""},        // nobody
    };
    for (const auto& [types, name] : cases) {
        const auto app = DefaultApplication(types, apps, folders);
        EXPECT_EQ(app ? app->name : "", name) << types.front();
    }
    Args offered;
    for (const auto& app : ApplicationsFor({"image/png"}, apps))
        offered.push_back(app.name);
    // Editor does not declare image/png and is offered all the same, behind the application that
    // does.
    EXPECT_EQ(offered, (Args{"Paint", "Editor"}));  // the type's handlers first; NoDisplay ones not at all
}

}  // namespace
}  // namespace zendrik::results
