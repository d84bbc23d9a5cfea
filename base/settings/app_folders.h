#pragma once
// The program's folders. Paths are bytes; every folder ends with '/'.

#include <QByteArray>

#include <functional>

namespace zendrik::settings {

// Reads an environment variable (qgetenv, or a table in tests).
using EnvLookup = std::function<QByteArray(const char*)>;
QByteArray systemEnv(const char* name);

bool folderExists(const QByteArray& path);                // a folder, links followed
QByteArray includeTrailingSlash(const QByteArray& path);  // empty stays empty
QByteArray excludeTrailingSlash(const QByteArray& path);  // "/" stays "/"

QByteArray exeFolder();                                            // the program's folder
QByteArray commonAppDataFolder(const EnvLookup& env = systemEnv);  // $ZENDRIK_COMMON_APPDATA, else /opt
QByteArray productDataFolder(const EnvLookup& env = systemEnv);    // + "Quorval/Zendrik - Twinbane/"
// The product data folder's "Backups/" when it exists (it is not created), else empty.
QByteArray defaultVaultFolder(const EnvLookup& env = systemEnv);

}  // namespace zendrik::settings
