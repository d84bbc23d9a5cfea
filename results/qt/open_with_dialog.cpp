#include "results/qt/open_with_dialog.h"

#include "base/lang/qt/lang_qt.h"
#include "base/lang/qt/language_controller.h"

#include <QDialogButtonBox>
#include <QIcon>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace zendrik::results {

OpenWithDialog::OpenWithDialog(std::vector<DesktopApp> apps, const QString& fileName, QWidget* parent,
                               lang::LanguageNotifier& notifier)
    : QDialog(parent),
      apps_(std::move(apps))
{
    setObjectName(QStringLiteral("OpenWithDialog"));
    setWindowTitle(QStringLiteral("Open With"));
    resize(420, 420);

    Label1 = new QLabel(lang::qLangConstFmt("CONST_OpenWith_Choose", {fileName.toStdString()}), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    AppList = new QListWidget(this);
    AppList->setObjectName(QStringLiteral("AppList"));
    AppList->setAccessibleName(QStringLiteral("Applications"));
    Label1->setBuddy(AppList);
    for (const auto& app : apps_) {
        auto* row = new QListWidgetItem(QIcon::fromTheme(QString::fromStdString(app.icon)),
                                        QString::fromStdString(app.name), AppList);
        row->setToolTip(QString::fromStdString(app.exec));
    }
    AppList->setCurrentRow(0);

    Buttons = new QDialogButtonBox(QDialogButtonBox::Open | QDialogButtonBox::Cancel, this);
    Buttons->setObjectName(QStringLiteral("Buttons"));
    QPushButton* open = Buttons->button(QDialogButtonBox::Open);
    open->setEnabled(!apps_.empty());
    open->setAccessibleName(QStringLiteral("Open"));
    Buttons->button(QDialogButtonBox::Cancel)->setAccessibleName(QStringLiteral("Cancel"));
    connect(Buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(Buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(AppList, &QListWidget::itemActivated, this, &QDialog::accept);

    auto* column = new QVBoxLayout(this);
    column->addWidget(Label1);
    column->addWidget(AppList, 1);
    column->addWidget(Buttons);

    auto* texts = new lang::LanguageController(this, objectName(), {}, notifier);
    texts->addProperty(1, this, "windowTitle");
    texts->addProperty(2, AppList, "accessibleName");
    texts->addProperty(3, open, "accessibleName");
    texts->addProperty(4, Buttons->button(QDialogButtonBox::Cancel), "accessibleName");
}

const DesktopApp* OpenWithDialog::Chosen() const
{
    const int row = AppList->currentRow();
    if (result() != QDialog::Accepted || row < 0 || row >= static_cast<int>(apps_.size()))
        return nullptr;
    return &apps_[static_cast<size_t>(row)];
}

}  // namespace zendrik::results
