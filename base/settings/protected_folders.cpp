#include "base/settings/protected_folders.h"

#include "base/settings/settings_store.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>

#include <mntent.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zendrik::settings {
namespace {

// Folders that hold the system; /run is left out, its /run/media holds the user's drives.
const char* const kSystemFolders[] = {"/usr", "/etc", "/boot", "/proc", "/sys", "/dev"};
// On a merged /usr these are links into /usr, which is listed already.
const char* const kSystemLinkFolders[] = {"/bin", "/sbin", "/lib", "/lib32", "/lib64"};
const char* const kProgramFolders[] = {"/opt", "/usr/local", "/snap"};

bool isRealFolder(const QByteArray& path)
{
    struct stat info {};
    return ::lstat(path.constData(), &info) == 0 && S_ISDIR(info.st_mode);
}

// An XDG base folder: the variable when it holds an absolute path, else home + fallback.
QByteArray xdgFolder(const EnvLookup& env, const char* variable, const char* fallback)
{
    const auto value = env(variable);
    if (value.startsWith('/'))
        return excludeTrailingSlash(value);
    const auto home = excludeTrailingSlash(env("HOME"));
    return home.startsWith('/') ? home + fallback : QByteArray();
}

// The folders every mount of this process's view is mounted on, as the system lists them.
std::vector<QByteArray> mountFolders()
{
    std::vector<QByteArray> folders;
    std::unique_ptr<FILE, decltype(&endmntent)> mounts(setmntent("/proc/self/mounts", "r"), &endmntent);
    if (!mounts)
        return folders;
    mntent entry{};
    std::array<char, 4096> buffer{};
    while (getmntent_r(mounts.get(), &entry, buffer.data(), int(buffer.size())))
        folders.emplace_back(entry.mnt_dir);
    return folders;
}

// The Trash of every volume, where the user has one: files there are on their way out, never a
// copy to keep. Each is listed only where it is a folder itself, so that a link cannot steer it.
void addTrashFolders(std::vector<FolderCandidate>& candidates, const EnvLookup& env)
{
    if (const QByteArray data = xdgFolder(env, "XDG_DATA_HOME", "/.local/share"); !data.isEmpty())
        candidates.push_back({data + "/Trash", true});
    const QByteArray user = QByteArray::number(::getuid());
    for (const QByteArray& mount : mountFolders()) {
        const QByteArray top = mount == "/" ? QByteArray() : mount;
        candidates.push_back({top + "/.Trash-" + user, true});
        candidates.push_back({top + "/.Trash/" + user, true});
    }
}

bool existsOrCreated(const QByteArray& folder)
{
    return folderExists(folder) || QDir().mkpath(QFile::decodeName(folder));
}

QString displayed(const QByteArray& path)
{
    return QFile::decodeName(path);
}

}  // namespace

QByteArray temporaryFolder(const EnvLookup& env)
{
    auto system = env("TMPDIR");
    if (!system.startsWith('/'))
        system = "/tmp";
    for (const auto& folder : {system, QByteArray("/tmp"), QByteArray("/var/tmp")}) {
        if (existsOrCreated(folder))
            return includeTrailingSlash(folder);
    }
    return {};
}

std::vector<FolderCandidate> protectedFolderCandidates(const EnvLookup& env)
{
    std::vector<FolderCandidate> candidates;
    for (const char* folder : kSystemFolders)
        candidates.push_back({folder});
    for (const char* folder : kSystemLinkFolders)
        candidates.push_back({folder, true});
    for (const char* folder : kProgramFolders)
        candidates.push_back({folder});
    candidates.push_back({xdgFolder(env, "XDG_DATA_HOME", "/.local/share")});
    candidates.push_back({xdgFolder(env, "XDG_CONFIG_HOME", "/.config")});
    addTrashFolders(candidates, env);
    candidates.push_back({temporaryFolder(env)});  // the one entry that keeps its '/'
    candidates.push_back({excludeTrailingSlash(commonAppDataFolder(env))});
    return candidates;
}

std::vector<QByteArray> collectProtectedFolders(const std::vector<FolderCandidate>& candidates)
{
    std::vector<QByteArray> folders;
    for (const auto& [path, realFolderOnly] : candidates) {
        if (!path.isEmpty() && (realFolderOnly ? isRealFolder(path) : folderExists(path)))
            folders.push_back(path);
    }
    const auto compare = [](const QByteArray& a, const QByteArray& b) {
        return QString::compare(displayed(a), displayed(b), Qt::CaseInsensitive);
    };
    std::stable_sort(folders.begin(), folders.end(),
                     [&](const QByteArray& a, const QByteArray& b) { return compare(a, b) < 0; });
    folders.erase(std::unique(folders.begin(), folders.end(),
                              [&](const QByteArray& a, const QByteArray& b) { return compare(a, b) == 0; }),
                  folders.end());
    return folders;
}

std::optional<QStringList> readProtectedFolders(const SettingsStore& store)
{
    auto stored = store.protectDirs();
    if (stored) {
        for (auto& folder : *stored)
            folder = folder.toLower();
        stored->sort(Qt::CaseInsensitive);
        stored->removeDuplicates();
    }
    return stored;
}

std::vector<ProtectedFolder> markProtectedFolders(const std::vector<QByteArray>& folders,
                                                  const std::optional<QStringList>& stored)
{
    std::vector<ProtectedFolder> list;
    for (const auto& path : folders)
        list.push_back({path, !stored || stored->contains(displayed(path).toLower(), Qt::CaseInsensitive)});
    return list;
}

std::vector<std::string> applyProtectedFolders(const std::vector<ProtectedFolder>& list, const ProtectionState& state,
                                               SettingsStore& store)
{
    std::vector<std::string> ignore;
    if (!state.listEnabled)
        return ignore;
    QStringList checked;
    for (const auto& folder : list) {
        if (!folder.checked)
            continue;
        checked.append(displayed(folder.path));
        if (state.protect)
            ignore.push_back(folder.path.toStdString());
    }
    store.writeProtectDirs(checked, state.changed);  // a store that cannot be written is skipped
    return ignore;
}

}  // namespace zendrik::settings
