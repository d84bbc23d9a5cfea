#include "results/core/desktop_entry.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "results/core/file_uri.h"

namespace zendrik::results {
namespace {

namespace fs = std::filesystem;

std::string ReadText(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The value of a key with its escapes \s \n \t \r \\ resolved; others are kept as they are.
std::string Unescape(std::string_view value)
{
    std::string out;
    for (size_t i = 0; i < value.size(); ++i) {
        if (value[i] != '\\' || i + 1 == value.size()) {
            out += value[i];
            continue;
        }
        // The two strings pair up by position: s gives a space, n a newline. A backslash at the
        // very end has nothing to escape and was kept above.
        static constexpr std::string_view kFrom = "sntr\\", kTo = " \n\t\r\\";
        const auto which = kFrom.find(value[++i]);
        if (which == std::string_view::npos)
            out += {'\\', value[i]};
        else
            out += kTo[which];
    }
    return out;
}

// The non-empty items of a list separated by `separator`.
std::vector<std::string> SplitList(std::string_view value, char separator = ';')
{
    std::vector<std::string> items;
    while (!value.empty()) {
        const auto end = value.find(separator);
        if (end != 0)
            items.emplace_back(value.substr(0, end));
        value = end == std::string_view::npos ? std::string_view() : value.substr(end + 1);
    }
    return items;
}

// Calls take(group, key, value) for every key of a desktop-style file.
template <typename Take>
void ForEachKey(std::string_view text, Take take)
{
    // A view into the text, as are the key and value handed on, so take must copy what it keeps.
    // Keys before the first header come with an empty group.
    std::string_view group;
    while (!text.empty()) {
        const auto end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (line.empty() || line.front() == '#')
            continue;
        if (line.front() == '[' && line.back() == ']') {
            group = line.substr(1, line.size() - 2);
            continue;
        }
        const auto equals = line.find('=');
        if (equals == std::string_view::npos)
            continue;
        auto key = line.substr(0, equals), value = line.substr(equals + 1);
        while (!key.empty() && key.back() == ' ')
            key.remove_suffix(1);
        while (!value.empty() && value.front() == ' ')
            value.remove_prefix(1);
        take(group, key, value);
    }
}

// The folder a variable names (its default below the home folder when unset), then the folders
// of a list variable (its default when unset).
std::vector<std::string> FoldersFrom(const char* homeVariable, const char* homeDefault, const char* listVariable,
                                     const char* listDefault)
{
    std::vector<std::string> folders;
    const char* home = std::getenv(homeVariable);
    // Empty counts as unset. With HOME missing too, the list folders are all that is returned.
    if (home && *home)
        folders.emplace_back(home);
    else if (const char* user = std::getenv("HOME"))
        folders.push_back(std::string(user) + homeDefault);
    const char* list = std::getenv(listVariable);
    for (auto& folder : SplitList(list && *list ? list : listDefault, ':'))
        folders.push_back(std::move(folder));
    return folders;
}

bool Contains(const std::vector<std::string>& items, const std::string& item)
{
    return std::find(items.begin(), items.end(), item) != items.end();
}

}  // namespace

XdgFolders XdgFolders::FromEnvironment()
{
    return {FoldersFrom("XDG_CONFIG_HOME", "/.config", "XDG_CONFIG_DIRS", "/etc/xdg"),
            FoldersFrom("XDG_DATA_HOME", "/.local/share", "XDG_DATA_DIRS", "/usr/local/share:/usr/share")};
}

std::optional<DesktopApp> ParseDesktopEntry(std::string_view text, std::string id)
{
    DesktopApp app;
    app.id = std::move(id);
    bool application = false, hidden = false;
    ForEachKey(text, [&](std::string_view group, std::string_view key, std::string_view value) {
        if (group != "Desktop Entry")
            return;
        if (key == "Type")
            application = value == "Application";
        else if (key == "Name")
            app.name = Unescape(value);
        else if (key == "Exec")
            app.exec = Unescape(value);
        else if (key == "Icon")
            app.icon = Unescape(value);
        else if (key == "MimeType")
            app.mimeTypes = SplitList(value);
        else if (key == "NoDisplay")
            app.noDisplay = value == "true";
        else if (key == "Hidden")
            hidden = value == "true";
    });
    if (!application || hidden || app.name.empty() || app.exec.empty())
        return std::nullopt;
    return app;
}

std::vector<DesktopApp> DesktopApplications(const XdgFolders& folders)
{
    std::vector<DesktopApp> apps;
    std::set<std::string> seen;  // an id of a more important folder hides the same id further on
    for (const auto& data : folders.data) {
        const fs::path root = fs::path(data) / "applications";
        std::error_code error;
        for (fs::recursive_directory_iterator it(root, error), end; !error && it != end; it.increment(error)) {
            if (it->path().extension() != ".desktop" || !it->is_regular_file(error))
                continue;
            std::string id = it->path().lexically_relative(root).native();
            std::replace(id.begin(), id.end(), '/', '-');
            if (!seen.insert(id).second)
                continue;
            if (auto app = ParseDesktopEntry(ReadText(it->path()), id))
                apps.push_back(std::move(*app));
        }
    }
    std::sort(apps.begin(), apps.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
    return apps;
}

std::optional<DesktopApp> DefaultApplication(const std::vector<std::string>& mimeTypes,
                                             const std::vector<DesktopApp>& apps, const XdgFolders& folders)
{
    // The lists in the order they count: the settings folders, then applications/ of the data folders.
    std::vector<std::multimap<std::string, std::string>> defaults;
    std::vector<fs::path> lists;
    for (const auto& config : folders.config)
        lists.push_back(fs::path(config) / "mimeapps.list");
    for (const auto& data : folders.data)
        lists.push_back(fs::path(data) / "applications" / "mimeapps.list");
    for (const auto& list : lists) {
        auto& entries = defaults.emplace_back();
        ForEachKey(ReadText(list), [&](std::string_view group, std::string_view key, std::string_view value) {
            if (group == "Default Applications")
                for (auto& id : SplitList(value))
                    entries.emplace(std::string(key), std::move(id));
        });
    }
    const auto byId = [&apps](const std::string& id) -> const DesktopApp* {
        const auto app = std::find_if(apps.begin(), apps.end(), [&id](const auto& a) { return a.id == id; });
        return app == apps.end() ? nullptr : &*app;
    };
    for (const auto& type : mimeTypes) {
        for (const auto& entries : defaults) {
            for (auto [at, end] = entries.equal_range(type); at != end; ++at)
                if (const DesktopApp* app = byId(at->second))
                    return *app;
        }
        for (const auto& app : apps)
            if (Contains(app.mimeTypes, type))
                return app;
    }
    return std::nullopt;
}

std::vector<DesktopApp> ApplicationsFor(const std::vector<std::string>& mimeTypes, const std::vector<DesktopApp>& apps)
{
    std::vector<DesktopApp> listed;
    for (const auto& app : apps)
        if (!app.noDisplay)
            listed.push_back(app);
    std::stable_partition(listed.begin(), listed.end(), [&mimeTypes](const DesktopApp& app) {
        return std::any_of(mimeTypes.begin(), mimeTypes.end(),
                           [&app](const std::string& type) { return Contains(app.mimeTypes, type); });
    });
    return listed;
}

std::optional<std::vector<std::string>> ExecArguments(std::string_view exec, const std::string& path)
{
    std::vector<std::string> args;
    std::string arg;
    // inArg tells an empty argument from none: a quoted "" sets it and yields an empty argument,
    // while repeated spaces add nothing. With the path /x/c d.png, view -t "a b" %f gives view,
    // -t, a b and /x/c d.png; the space in the path does not split it.
    bool inArg = false, quoted = false, fileGiven = false;
    for (size_t i = 0; i < exec.size(); ++i) {
        const char c = exec[i];
        if (quoted) {
            // Inside quotes only the closing quote and the backslash are special; a percent sign
            // stays as it is.
            if (c == '"')
                quoted = false;
            else if (c == '\\' && i + 1 < exec.size())
                arg += exec[++i];
            else
                arg += c;
        } else if (c == '"') {
            quoted = inArg = true;
        } else if (c == ' ' || c == '\t') {
            if (inArg)
                args.push_back(std::move(arg));
            arg.clear();
            inArg = false;
        } else if (c == '%' && i + 1 < exec.size()) {
            // A code that is neither a file code nor %% adds no text and leaves inArg alone, so a
            // lone %i makes no argument at all.
            const char code = exec[++i];
            if (code == 'f' || code == 'F' || code == 'u' || code == 'U') {
                // Added to the current argument, so --file=%f stays one argument.
                arg += code == 'f' || code == 'F' ? path : FileUri(path);
                fileGiven = inArg = true;
            } else if (code == '%') {
                arg += '%';
                inArg = true;
            }
        } else {
            arg += c;
            inArg = true;
        }
    }
    if (quoted)
        return std::nullopt;
    if (inArg)
        args.push_back(std::move(arg));
    // Checked before the path is added, so a blank key cannot make the file itself the program to
    // run.
    if (args.empty())
        return std::nullopt;
    if (!fileGiven)
        args.push_back(path);
    return args;
}

}  // namespace zendrik::results
