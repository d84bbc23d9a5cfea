#pragma once
// The properties of one file, for desktops whose file manager offers no properties window:
// name, folder, size, dates, owner, group and permissions. Paths are the file's bytes.

#include <QDialog>

#include <string>

#include "base/lang/qt/language_notifier.h"

class QFormLayout;
class QLabel;

namespace zendrik::results {

class FilePropertiesDialog : public QDialog {
    Q_OBJECT
public:
    FilePropertiesDialog(const std::string& path, QWidget* parent,
                         lang::LanguageNotifier& notifier = lang::LanguageNotifier::instance());

    // The value shown in the row of this caption ("Name:", "Size:", ...); empty without the row.
    QString Value(const QString& caption) const;

private:
    QFormLayout* rows_;
};

}  // namespace zendrik::results
