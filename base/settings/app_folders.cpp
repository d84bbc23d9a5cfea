/*
 * Derives the folder paths as bytes: the common data folder comes from the environment or a
 * default, the product folder is appended to it and the backup folder to that, so changing the
 * variable moves all three.
 */
#include "base/settings/app_folders.h"

#include <QCoreApplication>
#include <QFile>

#include <sys/stat.h>

namespace zendrik::settings {

QByteArray systemEnv(const char* name)
{
    return qgetenv(name);
}

bool folderExists(const QByteArray& path)
{
    struct stat info {};
    return !path.isEmpty() && ::stat(path.constData(), &info) == 0 && S_ISDIR(info.st_mode);
}

QByteArray includeTrailingSlash(const QByteArray& path)
{
    return path.isEmpty() || path.endsWith('/') ? path : path + '/';
}

QByteArray excludeTrailingSlash(const QByteArray& path)
{
    auto result = path;
    // The size check keeps a lone "/": "/a//" becomes "/a" and "//" becomes "/".
    while (result.size() > 1 && result.endsWith('/'))
        result.chop(1);
    return result;
}

QByteArray exeFolder()
{
    return includeTrailingSlash(QFile::encodeName(QCoreApplication::applicationDirPath()));
}

QByteArray commonAppDataFolder(const EnvLookup& env)
{
    const auto folder = env("ZENDRIK_COMMON_APPDATA");
    // A variable set to an empty text counts as not set.
    return includeTrailingSlash(folder.isEmpty() ? QByteArray("/opt") : folder);
}

QByteArray productDataFolder(const EnvLookup& env)
{
    return commonAppDataFolder(env) + "Quorval/Zendrik - Twinbane/";
}

QByteArray defaultVaultFolder(const EnvLookup& env)
{
    const auto folder = productDataFolder(env) + "Backups/";
    return folderExists(folder) ? folder : QByteArray();
}

}  // namespace zendrik::settings
