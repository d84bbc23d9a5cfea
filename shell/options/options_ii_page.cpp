/*
 * Connects the protected-folder list and the four result colours to the run's shared options. User
 * input goes into options_ through edit, and the changed signal brings the values back to the
 * controls through showOptions. The folder list takes a further step: applyProtectedFolders hands
 * its check marks and the store to the settings code and puts the resulting prefixes into the
 * options. The constructor creates the widgets before it registers their texts, since registration
 * takes pointers to them. changed_ records that the user, not the loading code, altered the
 * protection.
 */
#include "shell/options/options_ii_page.h"

#include "shell/options/colour_button.h"
#include "base/widgets/hint_source.h"
#include "base/lang/qt/language_controller.h"
#include "base/settings/options_value.h"
#include "base/settings/settings_store.h"
#include "shell/options/wrapping_button.h"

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

// Returns the widget it was given, so creation, object name and hint fit into one expression. An
// empty hint leaves the property unset.
template <typename W>
W* named(W* widget, const char* name, const QString& hint = {})
{
    widget->setObjectName(QString::fromLatin1(name));
    if (!hint.isEmpty())
        setHint(widget, hint);
    return widget;
}

}  // namespace

OptionsIIPage::OptionsIIPage(Options& options, SettingsStore& store, lang::LanguageNotifier& notifier, QWidget* parent)
    : QWidget(parent),
      options_(options),
      store_(store),
      notifier_(notifier)
{
    setObjectName(QStringLiteral("OptionsIIPage"));
    build();
    registerTexts();
    connect(&notifier_, &lang::LanguageNotifier::languageChanged, this, &OptionsIIPage::retranslate);
    connect(&options_, &Options::changed, this, &OptionsIIPage::showOptions);
    retranslate();
    showOptions();
}

OptionsIIPage::~OptionsIIPage() = default;

void OptionsIIPage::build()
{
    securityPanel_ = named(new QGroupBox(QStringLiteral("Security settings: File Exclusion"), this),
                           "OPT_Panel_Security");
    protect_ = named(new WrappingCheckBox(QStringLiteral("Protect System Folders (recommended)"), securityPanel_),
                     "OPT_CheckBox_IgnoredDirs",
                     QStringLiteral("For safety reasons it is recommended not to interfere with system files."));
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
    // One handler serves the four buttons; the member pointer says which field of ResultColours a
    // button edits. showOptions puts colours back with setColour, which emits nothing, so an edit
    // does not start another one.
    const auto colourButton = [&](const char* name, QColor ResultColours::*colour) {
        auto* button = named(new ColourButton(colourPanel_), name);
        connect(button, &ColourButton::colourChosen, this, [this, colour](const QColor& chosen) {
            options_.edit([&](OptionsValue& o) { o.colours.*colour = chosen; });
        });
        return button;
    };
    groupText_ = colourButton("OPT_Color_Group", &ResultColours::groupText);
    groupBackground_ = colourButton("OPT_ColorBG_Group", &ResultColours::groupBackground);
    fileText_ = colourButton("OPT_Color_File", &ResultColours::fileText);
    fileBackground_ = colourButton("OPT_ColorBG_File", &ResultColours::fileBackground);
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

    // clicked comes from the user's action and not from setChecked, so showOptions can set the box
    // without marking the folders as changed.
    connect(protect_, &QCheckBox::clicked, this, &OptionsIIPage::protectToggled);
    // itemChanged also fires when code alters an item, which is why loadProtectedFolders blocks
    // the list's signals while it fills it.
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
    // Each colour button has its own menu and so its own "Other" action. The same caption is
    // therefore registered four times, under 12 to 15.
    c.addProperty(12, groupText_->otherAction(), "text");
    c.addProperty(13, groupBackground_->otherAction(), "text");
    c.addProperty(14, fileText_->otherAction(), "text");
    c.addProperty(15, fileBackground_->otherAction(), "text");
    c.addProperty(16, folderList_, "accessibleName");
}

// Rebuilds the texts that are put together from registered ones. The colour buttons have no hint
// number of their own, so their hints would stay in the previous language if this did not run
// after a switch.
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
        // The three texts go in with a single arg call, which replaces the markers in one pass. A
        // "%1" inside a translated text is then left as it is.
        const auto hint = QStringLiteral("%1 (%2, %3)").arg(hintOf(colourPanel_), row->text(), column->text());
        setHint(button, hint);
        button->setToolTip(hint);
        // A screen reader says which colour the button sets.
        button->setAccessibleName(QStringLiteral("%1: %2").arg(row->text(), column->text()));
    }
}

// Runs at creation and whenever the options report a change, whoever made it. It must not count as
// user input, so it relies on setters that do not trigger this page's own edit handlers.
void OptionsIIPage::showOptions()
{
    const OptionsValue& options = options_.value();
    protect_->setChecked(options.protectFolders);
    // The list follows its own flag and not the check box directly. protectToggled sets the two
    // flags together, and firstActivation brings them in line at the start.
    folderList_->setEnabled(options.protectedListEnabled);
    const std::pair<ColourButton*, QColor ResultColours::*> buttons[] = {
        {groupText_, &ResultColours::groupText},
        {groupBackground_, &ResultColours::groupBackground},
        {fileText_, &ResultColours::fileText},
        {fileBackground_, &ResultColours::fileBackground},
    };
    for (const auto& [button, colour] : buttons)
        button->setColour(options.colours.*colour);
}

void OptionsIIPage::firstActivation()
{
    // Copies the loaded protection setting to the list's flag, so a list whose protection is off
    // starts out disabled.
    options_.edit([](OptionsValue& o) { o.protectedListEnabled = o.protectFolders; });
}

void OptionsIIPage::loadProtectedFolders()
{
    // Collects this system's folders and leaves filling, checking and applying to the overload
    // that takes a list.
    loadProtectedFolders(collectProtectedFolders(protectedFolderCandidates()));
}

void OptionsIIPage::loadProtectedFolders(const std::vector<QByteArray>& folders)
{
    {
        // Without the blocker, setting the data and check state of an item already in the list
        // would call folderMarkChanged. That would set changed_ and apply a half-filled list. The
        // inner block ends the blocking before the folders are applied.
        const QSignalBlocker quiet(folderList_);
        folderList_->clear();
        for (const auto& [path, checked] : markProtectedFolders(folders, readProtectedFolders(store_))) {
            // Naming the list as parent adds the item to it and makes the list its owner.
            auto* item = new QListWidgetItem(QFile::decodeName(path), folderList_);
            // The bytes are kept beside the text because a file name that is not valid in the
            // system's encoding may not survive the way to text and back. protectedFolders reads
            // these bytes, not the text.
            item->setData(kPathRole, path);
            // The item can be checked, but neither selected nor edited, so the shown text cannot
            // drift away from the stored path.
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
            item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
        }
    }
    // The signals were blocked while filling, so the new list has to be applied here. changed_ is
    // still false unless the user altered something before.
    applyProtectedFolders();
}

// Reads the folders back in list order with their present marks. The list widget is the one place
// where this page holds them.
std::vector<ProtectedFolder> OptionsIIPage::protectedFolders() const
{
    std::vector<ProtectedFolder> folders;
    for (int i = 0; i < folderList_->count(); ++i) {
        const auto* item = folderList_->item(i);
        folders.push_back({item->data(kPathRole).toByteArray(), item->checkState() == Qt::Checked});
    }
    return folders;
}

void OptionsIIPage::applyProtectedFolders()
{
    const OptionsValue& options = options_.value();
    // The namespace must be written out: inside the class the plain name finds the member
    // function, which hides the free one. changed_ goes along with the two flags, so a mere load
    // can be told from a user's change.
    auto prefixes = settings::applyProtectedFolders(
        protectedFolders(), {options.protectedListEnabled, options.protectFolders, changed_}, store_);
    store_.sync();
    // The prefixes are moved into the options last, after the store has been dealt with, and are
    // not used here again.
    options_.edit([&](OptionsValue& o) { o.protectedPrefixes = std::move(prefixes); });
}

void OptionsIIPage::protectToggled(bool on)
{
    // Set before applying, because applyProtectedFolders passes it on. No method of this class
    // sets it back to false.
    changed_ = true;
    // Both flags change in a single edit, so a listener does not see the protection on with the
    // list still off, or the other way round.
    options_.edit([on](OptionsValue& o) { o.protectFolders = o.protectedListEnabled = on; });
    applyProtectedFolders();
}

// The item is not needed, because applying reads the marks of the whole list again.
void OptionsIIPage::folderMarkChanged(QListWidgetItem*)
{
    changed_ = true;
    applyProtectedFolders();
}

}  // namespace zendrik::options
