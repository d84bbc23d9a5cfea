#pragma once
// Desktop entries (the .desktop files of the XDG data folders): the applications of the
// desktop, which of them opens a MIME type by default, and the command line an application's
// Exec key makes for one file, as a list of arguments.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zendrik::results {

struct DesktopApp {
    std::string id;    // "org.example.Viewer.desktop"; folders below applications/ joined by "-"
    std::string name;  // Name
    std::string exec;  // Exec, its escapes resolved
    std::string icon;  // Icon
    std::vector<std::string> mimeTypes;
    bool noDisplay = false;  // opens files, but is not listed for the user to choose
};

// The folders the desktop keeps its settings and data in, most important first.
struct XdgFolders {
    std::vector<std::string> config;  // $XDG_CONFIG_HOME, then $XDG_CONFIG_DIRS
    std::vector<std::string> data;    // $XDG_DATA_HOME, then $XDG_DATA_DIRS

    static XdgFolders FromEnvironment();
};

// The application of a desktop entry's text; nothing unless it is a valid application.
std::optional<DesktopApp> ParseDesktopEntry(std::string_view text, std::string id);

// Every application of the applications/ folders, one per id (the most important folder's),
// those hidden by their entry left out; sorted by name.
std::vector<DesktopApp> DesktopApplications(const XdgFolders& folders);

// The application that opens the first of these MIME types (a type, then the types it
// derives from) that has one: the mimeapps.list defaults first, then any application that
// says it opens the type.
std::optional<DesktopApp> DefaultApplication(const std::vector<std::string>& mimeTypes,
                                             const std::vector<DesktopApp>& apps, const XdgFolders& folders);

// The applications that say they open one of these types, then all the others.
std::vector<DesktopApp> ApplicationsFor(const std::vector<std::string>& mimeTypes, const std::vector<DesktopApp>& apps);

// The arguments an Exec key gives for one file: %f and %F become the path, %u and %U its file
// URI, %% a "%", the other field codes are dropped; without a file code the path comes last.
// Nothing when the key is not well quoted.
std::optional<std::vector<std::string>> ExecArguments(std::string_view exec, const std::string& path);

}  // namespace zendrik::results
