/*
 * Shows a small dialog with one address field and mounts what is typed there through an external
 * program. OK runs mount(), and the dialog closes as accepted only when that returns true. A
 * failure fills the message label and leaves the dialog open with the address still in the field,
 * ready for another try.
 */
#include "search/network_mount_dialog.h"

#include "base/lang/qt/language_controller.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QVBoxLayout>

namespace zendrik::search {

namespace {
constexpr int kMountTimeoutMs = 60000;
}

NetworkMountDialog::NetworkMountDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("NetworkMountDialog"));
    setWindowTitle(QStringLiteral("Map network drive"));
    auto* prompt = new QLabel(QStringLiteral("&Address (smb://, sftp://, ftp:// or dav://):"), this);
    prompt->setObjectName(QStringLiteral("AddressLabel"));
    address_ = new QLineEdit(this);
    address_->setObjectName(QStringLiteral("Address"));
    address_->setAccessibleName(QStringLiteral("Address"));
    address_->setPlaceholderText(QStringLiteral("smb://server/share"));
    prompt->setBuddy(address_);
    message_ = new QLabel(this);
    message_->setObjectName(QStringLiteral("Message"));
    message_->setAccessibleName(QStringLiteral("Message"));
    // The text comes from the mount program, so anything like a tag in it is shown literally.
    message_->setTextFormat(Qt::PlainText);
    message_->setWordWrap(true);
    message_->hide();
    buttons_ = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons_->setObjectName(QStringLiteral("Buttons"));
    auto* column = new QVBoxLayout(this);
    column->addWidget(prompt);
    column->addWidget(address_);
    column->addWidget(message_);
    column->addWidget(buttons_);
    auto* c = new lang::LanguageController(this, QStringLiteral("NetworkMountDialog"), {QStringLiteral("Message.*")});
    c->addProperty(1, this, "windowTitle");
    c->addProperty(2, prompt, "text");
    c->addProperty(3, address_, "accessibleName");
    connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(buttons_, &QDialogButtonBox::accepted, this, [this] {
        if (mount())
            accept();
    });
}

bool NetworkMountDialog::mount()
{
    const QString address = address_->text().trimmed();
    // A blank address ends here without starting the program, and an earlier message stays as it
    // is.
    if (address.isEmpty())
        return false;
    QProcess gio;
    gio.setProcessChannelMode(QProcess::MergedChannels);
    gio.setStandardInputFile(QProcess::nullDevice());  // a password prompt fails instead of hanging
    gio.start(program_, {QStringLiteral("mount"), address});
    // Both waits block the caller. A program still running after 60000 ms counts as failed, and
    // the destructor of `gio` kills it on return.
    const bool ran = gio.waitForStarted() && gio.waitForFinished(kMountTimeoutMs);
    if (ran && gio.exitStatus() == QProcess::NormalExit && gio.exitCode() == 0)
        return true;
    // Merged channels put error output here too; with no output, as when the program could not
    // start, Qt's error string is shown instead.
    const QString output = QString::fromLocal8Bit(gio.readAll()).trimmed();
    message_->setText(output.isEmpty() ? gio.errorString() : output);
    message_->show();
    return false;
}

}  // namespace zendrik::search
