#include "options_ii_page.h"

#include "colour_button.h"
#include "hint_source.h"
#include "language_controller.h"
#include "setting_keys.h"
#include "settings_store.h"
#include "wrapping_button.h"

#include <QCheckBox>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace zendrik::options {

using namespace settings;

namespace {

constexpr int kPathRole = Qt::UserRole;  // the folder's bytes; the item shows its text

template <typename W>
W* named(W* widget, const char* name, const QString& hint = {})
{
    widget->setObjectName(QString::fromLatin1(name));
    if (!hint.isEmpty())
        setHint(widget, hint);
    return widget;
}

}  // namespace

OptionsIIPage::OptionsIIPage(SettingsStore& store, lang::LanguageNotifier& notifier, QWidget* parent)
    : QWidget(parent), store_(store), notifier_(notifier)
{
    setObjectName(QStringLiteral("OptionsIIPage"));
    build();
    registerTexts();
    connect(&notifier_, &lang::LanguageNotifier::languageChanged, this, &OptionsIIPage::retranslate);
    retranslate();
}

OptionsIIPage::~OptionsIIPage() = default;

void OptionsIIPage::build()
{
    securityPanel_ = named(new QGroupBox(QStringLiteral("Security settings: File Exclusion"), this),
                           "OPT_Panel_Security");
    protect_ = named(new WrappingCheckBox(QStringLiteral("Protect System Folders (recommended)"), securityPanel_),
                     "OPT_CheckBox_IgnoredDirs",
                     QStringLiteral("For safety reasons it is recommended not to interfere with system files."));
    protect_->setChecked(true);
    folderList_ = named(new QListWidget(securityPanel_), "OPT_CheckList_IgnoredDirs",
                        QStringLiteral("Files in these directories will not be searched (protection)."));
    folderList_->setAccessibleName(QStringLiteral("Protected Folders"));
    auto* security = new QVBoxLayout(securityPanel_);
    security->addWidget(protect_);
    security->addWidget(folderList_, 1);

    colourPanel_ = named(new QGroupBox(QStringLiteral("Results: Colors"), this), "OPT_Panel_Colors",
                         QStringLiteral("Change colors to customize results view"));
    groupLabel_ = named(new QLabel(QStringLiteral("Group Info"), colourPanel_), "OPT_Label_GroupInfo");
    fileLabel_ = named(new QLabel(QStringLiteral("Duplicate Files"), colourPanel_), "OPT_Label_DuplicateFiles");
    textColourLabel_ = named(new QLabel(QStringLiteral("Text Color"), colourPanel_), "OPT_Label_TextColor");
    backgroundLabel_ = named(new QLabel(QStringLiteral("Background"), colourPanel_), "OPT_Label_Background");
    const auto colourButton = [&](const char* name, SettingKey<QColor> key) {
        auto* button = named(new ColourButton(colourPanel_), name);
        button->setColour(QColor::fromRgb(static_cast<QRgb>(key.info().defaultNumber)));
        connect(button, &ColourButton::colourChosen, this, &OptionsIIPage::coloursChanged);
        return button;
    };
    groupText_ = colourButton("OPT_Color_Group", keys::GroupTextColour);
    groupBackground_ = colourButton("OPT_ColorBG_Group", keys::GroupBackgroundColour);
    fileText_ = colourButton("OPT_Color_File", keys::FileTextColour);
    fileBackground_ = colourButton("OPT_ColorBG_File", keys::FileBackgroundColour);
    auto* colours = new QGridLayout(colourPanel_);
    colours->addWidget(textColourLabel_, 0, 1, Qt::AlignHCenter);
    colours->addWidget(backgroundLabel_, 0, 2, Qt::AlignHCenter);
    colours->addWidget(groupLabel_, 1, 0);
    colours->addWidget(groupText_, 1, 1);
    colours->addWidget(groupBackground_, 1, 2);
    colours->addWidget(fileLabel_, 2, 0);
    colours->addWidget(fileText_, 2, 1);
    colours->addWidget(fileBackground_, 2, 2);

    previousOptions_ = named(new QPushButton(QStringLiteral("< Previous Options"), this), "PreviousOptionsButton");
    connect(previousOptions_, &QPushButton::clicked, this, &OptionsIIPage::previousOptionsRequested);
    auto* page = new QVBoxLayout(this);
    page->addWidget(securityPanel_, 1);
    page->addWidget(colourPanel_);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(previousOptions_);
    buttons->addStretch(1);
    page->addLayout(buttons);

    connect(protect_, &QCheckBox::clicked, this, &OptionsIIPage::protectToggled);
    connect(folderList_, &QListWidget::itemChanged, this, &OptionsIIPage::folderMarkChanged);

    hints_ = new HintSource(this);
    connect(hints_, &HintSource::hintRequested, this, &OptionsIIPage::hintRequested);
    hints_->watch(protect_);
    hints_->watch(folderList_);
    // Leaving a colour button clears the hint area.
    for (auto* button : {groupText_, groupBackground_, fileText_, fileBackground_})
        hints_->watch(button, true);
}

void OptionsIIPage::registerTexts()
{
    // The numbers are this page's language file keys: never renumber, only append.
    controller_ = new lang::LanguageController(this, QStringLiteral("OptionsIIPage"), {}, notifier_);
    auto& c = *controller_;
    c.addProperty(1, securityPanel_, "title");
    c.addProperty(2, protect_, "text");
    c.addProperty(3, protect_, kHintProperty);
    c.addProperty(4, folderList_, kHintProperty);
    c.addProperty(5, colourPanel_, "title");
    c.addProperty(6, colourPanel_, kHintProperty);
    c.addProperty(7, groupLabel_, "text");
    c.addProperty(8, fileLabel_, "text");
    c.addProperty(9, textColourLabel_, "text");
    c.addProperty(10, backgroundLabel_, "text");
    c.addProperty(11, previousOptions_, "text");
    c.addProperty(12, groupText_->otherAction(), "text");
    c.addProperty(13, groupBackground_->otherAction(), "text");
    c.addProperty(14, fileText_->otherAction(), "text");
    c.addProperty(15, fileBackground_->otherAction(), "text");
    c.addProperty(16, folderList_, "accessibleName");
}

void OptionsIIPage::retranslate()
{
    // "Change colors to customize results view (Group Info, Text Color)"
    const std::tuple<ColourButton*, QLabel*, QLabel*> buttons[] = {
        {groupText_, groupLabel_, textColourLabel_},
        {groupBackground_, groupLabel_, backgroundLabel_},
        {fileText_, fileLabel_, textColourLabel_},
        {fileBackground_, fileLabel_, backgroundLabel_},
    };
    for (const auto& [button, row, column] : buttons) {
        const auto hint = QStringLiteral("%1 (%2, %3)").arg(hintOf(colourPanel_), row->text(), column->text());
        setHint(button, hint);
        button->setToolTip(hint);
        // A screen reader says which colour the button sets.
        button->setAccessibleName(QStringLiteral("%1: %2").arg(row->text(), column->text()));
    }
}

void OptionsIIPage::loadSettings()
{
    protect_->setChecked(store_.value(keys::IgnoredDirs));
    folderList_->setEnabled(store_.value(keys::IgnoredDirsListEnabled));
    groupText_->setColour(store_.value(keys::GroupTextColour));
    groupBackground_->setColour(store_.value(keys::GroupBackgroundColour));
    fileText_->setColour(store_.value(keys::FileTextColour));
    fileBackground_->setColour(store_.value(keys::FileBackgroundColour));
}

void OptionsIIPage::firstActivation()
{
    folderList_->setEnabled(protect_->isChecked());
}

void OptionsIIPage::saveSettings()
{
    store_.setValue(keys::IgnoredDirs, protect_->isChecked());
    store_.setValue(keys::IgnoredDirsListEnabled, folderList_->isEnabled());
    store_.setValue(keys::GroupTextColour, groupText_->colour());
    store_.setValue(keys::GroupBackgroundColour, groupBackground_->colour());
    store_.setValue(keys::FileTextColour, fileText_->colour());
    store_.setValue(keys::FileBackgroundColour, fileBackground_->colour());
    store_.sync();
}

void OptionsIIPage::loadProtectedFolders()
{
    loadProtectedFolders(collectProtectedFolders(protectedFolderCandidates()));
}

void OptionsIIPage::loadProtectedFolders(const std::vector<QByteArray>& folders)
{
    {
        const QSignalBlocker quiet(folderList_);
        folderList_->clear();
        for (const auto& [path, checked] : markProtectedFolders(folders, readProtectedFolders(store_))) {
            auto* item = new QListWidgetItem(QFile::decodeName(path), folderList_);
            item->setData(kPathRole, path);
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
            item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
        }
    }
    applyProtectedFolders();
}

std::vector<ProtectedFolder> OptionsIIPage::protectedFolders() const
{
    std::vector<ProtectedFolder> folders;
    for (int i = 0; i < folderList_->count(); ++i) {
        const auto* item = folderList_->item(i);
        folders.push_back({item->data(kPathRole).toByteArray(), item->checkState() == Qt::Checked});
    }
    return folders;
}

bool OptionsIIPage::protectionOn() const
{
    return protect_->isChecked();
}

void OptionsIIPage::applyProtectedFolders()
{
    ignore_ = settings::applyProtectedFolders(protectedFolders(),
                                              {folderList_->isEnabled(), protect_->isChecked(), changed_}, store_);
    store_.sync();
    emit ignoreListChanged();
}

void OptionsIIPage::protectToggled(bool on)
{
    folderList_->setEnabled(on);
    changed_ = true;
    applyProtectedFolders();
}

void OptionsIIPage::folderMarkChanged(QListWidgetItem*)
{
    changed_ = true;
    applyProtectedFolders();
}

QColor OptionsIIPage::groupTextColour() const { return groupText_->colour(); }
QColor OptionsIIPage::groupBackgroundColour() const { return groupBackground_->colour(); }
QColor OptionsIIPage::fileTextColour() const { return fileText_->colour(); }
QColor OptionsIIPage::fileBackgroundColour() const { return fileBackground_->colour(); }

}  // namespace zendrik::options
