#pragma once
// "Map network drive": asks for a network address (smb://, sftp://, ftp://, dav://) and
// mounts it with `gio mount`, run directly with the address as its one argument. A failure
// shows gio's own message; a mounted share then appears under "Network".

#include <QDialog>

class QDialogButtonBox;
class QLabel;
class QLineEdit;

namespace zendrik::search {

class NetworkMountDialog : public QDialog {
    Q_OBJECT
public:
    explicit NetworkMountDialog(QWidget* parent = nullptr);

    // The program that mounts; tests put a stand-in there.
    void setMountProgram(QString program) { program_ = std::move(program); }
    // Runs the mount; true when it succeeded, otherwise the message shows why.
    bool mount();

private:
    QLineEdit* address_ = nullptr;
    QLabel* message_ = nullptr;  // why the mount failed
    QDialogButtonBox* buttons_ = nullptr;
    QString program_ = QStringLiteral("gio");
};

}  // namespace zendrik::search
