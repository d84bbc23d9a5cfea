#pragma once
// The backup (vault) folder: where removed files go in backup mode. The box holds the
// folder's text; VaultFolder is the folder in use, with a trailing '/', empty when none.

#include <QByteArray>
#include <QString>

namespace zendrik::settings {

// The box's text as bytes, and back.
QByteArray folderOfText(const QString& text);
QString textOfFolder(const QByteArray& folder);

// VaultFolder after the box's text changed: the text when it names an existing folder and
// the options are ready; otherwise the old folder stays.
QByteArray vaultFolderAfterEdit(const QByteArray& current, const QString& boxText, bool optionsReady);

struct VaultCheck {
    bool fillDefault = false;   // put the default backup folder into the (empty) box
    bool selectFolder = false;  // ask the user for a folder
};

// The check run before every backup and when the backup command is chosen: an empty box
// takes the default folder; in backup mode a box that names no existing folder asks for one.
VaultCheck checkVaultFolder(bool optionsReady, const QString& boxText, const QByteArray& defaultVault,
                            bool backupChosen);

}  // namespace zendrik::settings
