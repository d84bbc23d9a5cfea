/*
 * Converts the vault box's text to file name bytes and back, and decides from that text which
 * folder is in use and what a check asks for. Until the options are ready, both decisions change
 * nothing.
 */
#include "base/settings/vault_folder.h"

#include "base/settings/app_folders.h"

#include <QFile>

namespace zendrik::settings {

QByteArray folderOfText(const QString& text)
{
    return QFile::encodeName(text);
}

QString textOfFolder(const QByteArray& folder)
{
    return QFile::decodeName(folder);
}

QByteArray vaultFolderAfterEdit(const QByteArray& current, const QString& boxText, bool optionsReady)
{
    const auto folder = folderOfText(boxText);
    return optionsReady && folderExists(folder) ? includeTrailingSlash(folder) : current;
}

VaultCheck checkVaultFolder(bool optionsReady, const QString& boxText, const QByteArray& defaultVault,
                            bool backupChosen)
{
    VaultCheck check;
    if (!optionsReady)
        return check;
    auto text = boxText;
    if (text.isEmpty()) {
        check.fillDefault = true;
        text = textOfFolder(defaultVault);
    }
    // Tests the text after the default was filled in, so an empty box can set both flags when the
    // default folder does not exist either.
    check.selectFolder = backupChosen && !folderExists(folderOfText(text));
    return check;
}

}  // namespace zendrik::settings
