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
    Address = new QLineEdit(this);
    Address->setObjectName(QStringLiteral("Address"));
    Address->setAccessibleName(QStringLiteral("Address"));
    Address->setPlaceholderText(QStringLiteral("smb://server/share"));
    prompt->setBuddy(Address);
    Message = new QLabel(this);
    Message->setObjectName(QStringLiteral("Message"));
    Message->setAccessibleName(QStringLiteral("Message"));
    Message->setTextFormat(Qt::PlainText);
    Message->setWordWrap(true);
    Message->hide();
    Buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    Buttons->setObjectName(QStringLiteral("Buttons"));
    auto* column = new QVBoxLayout(this);
    column->addWidget(prompt);
    column->addWidget(Address);
    column->addWidget(Message);
    column->addWidget(Buttons);
    auto* c = new lang::LanguageController(this, QStringLiteral("NetworkMountDialog"), {QStringLiteral("Message.*")});
    c->addProperty(1, this, "windowTitle");
    c->addProperty(2, prompt, "text");
    c->addProperty(3, Address, "accessibleName");
    connect(Buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(Buttons, &QDialogButtonBox::accepted, this, [this] {
        if (mount())
            accept();
    });
}

bool NetworkMountDialog::mount()
{
    const QString address = Address->text().trimmed();
    if (address.isEmpty())
        return false;
    QProcess gio;
    gio.setProcessChannelMode(QProcess::MergedChannels);
    gio.setStandardInputFile(QProcess::nullDevice());  // a password prompt fails instead of hanging
    gio.start(program_, {QStringLiteral("mount"), address});
    const bool ran = gio.waitForStarted() && gio.waitForFinished(kMountTimeoutMs);
    if (ran && gio.exitStatus() == QProcess::NormalExit && gio.exitCode() == 0)
        return true;
    const QString output = QString::fromLocal8Bit(gio.readAll()).trimmed();
    Message->setText(output.isEmpty() ? gio.errorString() : output);
    Message->show();
    return false;
}

}  // namespace zendrik::search
