/*
 * Lists the given applications, one row each in the order received, and reports which one was
 * picked. The row number is the only link between the list and apps_, so the two must stay in the
 * same order: sorting the list widget would make Chosen() return the wrong entry. The Open button
 * and activating a row both accept the dialog.
 */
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

    prompt_ = new QLabel(lang::qLangConstFmt("CONST_OpenWith_Choose", {fileName.toStdString()}), this);
    prompt_->setObjectName(QStringLiteral("Label1"));
    prompt_->setWordWrap(true);
    appList_ = new QListWidget(this);
    appList_->setObjectName(QStringLiteral("AppList"));
    appList_->setAccessibleName(QStringLiteral("Applications"));
    prompt_->setBuddy(appList_);
    for (const auto& app : apps_) {
        auto* row = new QListWidgetItem(QIcon::fromTheme(QString::fromStdString(app.icon)),
                                        QString::fromStdString(app.name), appList_);
        row->setToolTip(QString::fromStdString(app.exec));
    }
    // Lets Open work at once on the first application. An empty list has no row 0, so its current
    // row stays -1.
    appList_->setCurrentRow(0);

    buttons_ = new QDialogButtonBox(QDialogButtonBox::Open | QDialogButtonBox::Cancel, this);
    buttons_->setObjectName(QStringLiteral("Buttons"));
    QPushButton* open = buttons_->button(QDialogButtonBox::Open);
    open->setEnabled(!apps_.empty());
    open->setAccessibleName(QStringLiteral("Open"));
    buttons_->button(QDialogButtonBox::Cancel)->setAccessibleName(QStringLiteral("Cancel"));
    connect(buttons_, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(appList_, &QListWidget::itemActivated, this, &QDialog::accept);

    auto* column = new QVBoxLayout(this);
    column->addWidget(prompt_);
    column->addWidget(appList_, 1);
    column->addWidget(buttons_);

    // Takes the object name set at the top of the constructor, so that name must be set before
    // this.
    auto* texts = new lang::LanguageController(this, objectName(), {}, notifier);
    texts->addProperty(1, this, "windowTitle");
    texts->addProperty(2, appList_, "accessibleName");
    texts->addProperty(3, open, "accessibleName");
    texts->addProperty(4, buttons_->button(QDialogButtonBox::Cancel), "accessibleName");
}

// The pointer leads into apps_ and is good only while the dialog lives.
const DesktopApp* OpenWithDialog::Chosen() const
{
    const int row = appList_->currentRow();
    // A cancelled dialog still has a current row, so the result code is checked as well.
    if (result() != QDialog::Accepted || row < 0 || row >= static_cast<int>(apps_.size()))
        return nullptr;
    return &apps_[static_cast<size_t>(row)];
}

}  // namespace zendrik::results
