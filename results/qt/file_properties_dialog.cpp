/*
 * Reads a file's facts once, on construction, and lays them out as a form of caption and value
 * labels, leaving out rows without a value. The captions and accessible names are registered with
 * a language controller under fixed numbers. Value looks the labels up again, so it reports what
 * the dialog shows and not what the file is like now.
 */
#include "results/qt/file_properties_dialog.h"

#include "results/core/file_facts.h"
#include "results/core/file_uri.h"
#include "base/lang/qt/lang_qt.h"
#include "base/lang/qt/language_controller.h"
#include "results/core/shown_numbers.h"
#include "base/widgets/shown_path.h"

#include <QDateTime>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

namespace zendrik::results {
namespace {

QString DateText(std::time_t moment)
{
    return QLocale().toString(QDateTime::fromSecsSinceEpoch(moment), QLocale::LongFormat);
}

}  // namespace

FilePropertiesDialog::FilePropertiesDialog(const std::string& path, QWidget* parent, lang::LanguageNotifier& notifier)
    : QDialog(parent),
      rows_(new QFormLayout)
{
    setObjectName(QStringLiteral("FilePropertiesDialog"));
    setWindowTitle(QStringLiteral("Properties"));
    auto* texts = new lang::LanguageController(this, objectName(), {}, notifier);
    texts->addProperty(1, this, "windowTitle");

    const auto facts = ReadFileFacts(path);
    // When the facts could not be read, each value made here is empty and its row is dropped; name
    // and folder come from the path alone and can still show.
    const auto fact = [&facts](auto value) { return facts ? value(*facts) : QString(); };
    const auto date = [&fact](std::time_t FileFacts::*moment) {
        return fact([moment](const FileFacts& f) { return DateText(f.*moment); });
    };
    // Every caption keeps its place and numbers whether its row is shown or not.
    const std::pair<const char*, QString> shown[] = {
        {"Name:", ShownPath(NameOf(path))},
        {"Folder:", ShownPath(FolderOf(path))},
        {"Size:", fact([](const FileFacts& f) {
             return lang::qLangConstFmt("CONST_Size_Bytes", {ShownByteSize(f.size), ShownCount(f.size)});
         })},
        {"Modified:", date(&FileFacts::modified)},
        {"Accessed:", date(&FileFacts::accessed)},
        {"Changed:", date(&FileFacts::changed)},
        {"Created:", fact([](const FileFacts& f) { return f.created ? DateText(*f.created) : QString(); })},
        {"Owner:", fact([](const FileFacts& f) { return QString::fromStdString(f.owner); })},
        {"Group:", fact([](const FileFacts& f) { return QString::fromStdString(f.group); })},
        {"Permissions:", fact([](const FileFacts& f) { return QString::fromStdString(PermissionText(f.mode)); })},
    };
    int number = 0;
    for (const auto& [caption, value] : shown) {
        // Counted before a row is skipped: the window title has 1, "Name:" 2 and 3, "Owner:" 16
        // and 17 even when "Created:" (14 and 15) is missing, and "Permissions:" ends at 21, clear
        // of the button's 30.
        number += 2;
        if (value.isEmpty())
            continue;
        auto* name = new QLabel(QLatin1String(caption), this);
        auto* text = new QLabel(value, this);
        text->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        text->setAccessibleName(name->text());
        name->setBuddy(text);
        rows_->addRow(name, text);
        texts->addProperty(number, name, "text");
        texts->addProperty(number + 1, text, "accessibleName");
    }

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->button(QDialogButtonBox::Close)->setAccessibleName(QStringLiteral("Close"));
    texts->addProperty(30, buttons->button(QDialogButtonBox::Close), "accessibleName");
    // A Close button has the reject role, so its click arrives as rejected and not as accepted.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* column = new QVBoxLayout(this);
    column->addLayout(rows_);
    column->addWidget(buttons);
}

QString FilePropertiesDialog::Value(const QString& caption) const
{
    // Rows without a value were not added, so asking for one ends in the empty return. The caption
    // must match the label's current text, whatever language it is in.
    for (int row = 0; row < rows_->rowCount(); ++row) {
        const auto* name = qobject_cast<QLabel*>(rows_->itemAt(row, QFormLayout::LabelRole)->widget());
        if (name && name->text() == caption)
            return qobject_cast<QLabel*>(rows_->itemAt(row, QFormLayout::FieldRole)->widget())->text();
    }
    return {};
}

}  // namespace zendrik::results
