#pragma once
// "Open With": the desktop's applications, those that say they open the file's type first,
// for the user to choose the one that opens a file without a default application.

#include <QDialog>

#include <vector>

#include "results/core/desktop_entry.h"
#include "base/lang/qt/language_notifier.h"

class QDialogButtonBox;
class QLabel;
class QListWidget;

namespace zendrik::results {

class OpenWithDialog : public QDialog {
    Q_OBJECT
public:
    // `fileName` is the name as it reads on the screen.
    OpenWithDialog(std::vector<DesktopApp> apps, const QString& fileName, QWidget* parent,
                   lang::LanguageNotifier& notifier = lang::LanguageNotifier::instance());

    // The chosen application, once the dialog was accepted.
    const DesktopApp* Chosen() const;

private:
    std::vector<DesktopApp> apps_;
    QLabel* prompt_ = nullptr;
    QListWidget* appList_ = nullptr;
    QDialogButtonBox* buttons_ = nullptr;
};

}  // namespace zendrik::results
