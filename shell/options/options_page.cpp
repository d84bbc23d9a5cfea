/*
 * Builds the first options page and keeps its controls and the run's shared options in step.
 * Controls write through options_.edit, and the changed signal calls showOptions, which sets just
 * what differs, so the round trip comes to rest. The sound and backup boxes are read-only: code
 * sets their text, and their textChanged signal carries it into the options. Construction runs in
 * a fixed order, widgets first, then text numbers, connections and hints, then the first
 * translation and display. firstActivation later settles the sound and backup folder and sets
 * optionsReady_, which the backup checks take into account.
 */
#include "shell/options/options_page.h"

#include "base/accessibility/accessible_interfaces.h"
#include "base/settings/app_folders.h"
#include "base/widgets/hint_source.h"
#include "base/lang/qt/lang_qt.h"
#include "base/lang/qt/language_controller.h"
#include "shell/sound/notification_sound.h"
#include "base/settings/options_value.h"
#include "base/settings/setting_keys.h"
#include "base/settings/settings_store.h"
#include "base/settings/sound_choice.h"
#include "base/settings/vault_folder.h"
#include "shell/options/wrapping_button.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace zendrik::options {

using namespace settings;

namespace {

constexpr auto kAudioFilesText = "audioFilesText";  // LCONST_AUDIO_FILES
constexpr auto kAllFilesText = "allFilesText";      // LCONST_ALL_FILES
constexpr auto kNoPlaybackText = "noPlaybackText";  // why the Play button is off

// Hands back the same widget, so it can be created, named and given its hint in one expression.
// With an empty hint the property is not set.
template <typename W>
W* named(W* widget, const char* name, const QString& hint = {})
{
    widget->setObjectName(QString::fromLatin1(name));
    if (!hint.isEmpty())
        setHint(widget, hint);
    return widget;
}

// The caption is not drawn on the button: it becomes the accessible name, from which retranslate
// also makes the tooltip.
QToolButton* iconButton(QWidget* parent, const char* name, QStyle::StandardPixmap icon, const QString& caption,
                        const QString& hint)
{
    auto* button = named(new QToolButton(parent), name, hint);
    button->setIcon(parent->style()->standardIcon(icon));
    button->setAccessibleName(caption);
    return button;
}

// Sets the text only when it differs, so that the cursor and the change signal stay put.
void showText(QLineEdit* box, const QString& text)
{
    // This also ends the round trip of a change: when the box's own signal leads back here by way
    // of the options, the texts are equal and nothing more is sent.
    if (box->text() != text)
        box->setText(text);
}

// A read-only box that acts like a button when clicked.
class ClickableBox : public QObject {
public:
    // The box becomes the parent, so this object is deleted with it and the caller need not keep
    // the pointer.
    ClickableBox(QLineEdit* box, std::function<void()> action) : QObject(box), action_(std::move(action))
    {
        box->setReadOnly(true);
        box->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonRelease)
            action_();
        // The event is passed on, so the line edit still handles the mouse itself, for instance to
        // finish a text selection.
        return false;
    }

private:
    std::function<void()> action_;
};

}  // namespace

OptionsPage::OptionsPage(Options& options, SettingsStore& store, QByteArray exeFolder, QByteArray defaultVaultFolder,
                         lang::LanguageNotifier& notifier, QWidget* parent)
    : QWidget(parent),
      options_(options),
      store_(store),
      notifier_(notifier),
      sound_(new sound::NotificationSound(this)),
      exeFolder_(std::move(exeFolder)),
      defaultVaultFolder_(std::move(defaultVaultFolder)),
      chooseFolder_([](QWidget* owner, const QString& title, const QString& folder) {
          return QFileDialog::getExistingDirectory(owner, title, folder, QFileDialog::ShowDirsOnly);
      }),
      chooseFile_([](QWidget* owner, const QString& folder, const QString& filter) {
          return QFileDialog::getOpenFileName(owner, QString(), folder, filter);
      }),
      openFolder_(
          [](const QByteArray& folder) { QDesktopServices::openUrl(QUrl::fromLocalFile(QFile::decodeName(folder))); })
{
    setObjectName(QStringLiteral("OptionsPage"));
    // build must come first, since the following steps use the widgets it creates. retranslate
    // comes after registerTexts and before showOptions, so the derived names and hints are in
    // place when the values appear.
    build();
    registerTexts();
    connectControls();
    watchHints();
    retranslate();
    showOptions();
    // At creation the box shows the default backup folder; a stored one replaces it later.
    setVaultFolder(textOfFolder(defaultVaultFolder_));
    // setVaultFolder changes the folder alone. Setting the box raises textChanged, through which
    // vaultTextChanged brings vaultText in line as well.
    vaultBox_->setText(textOfFolder(options_.value().vaultFolder));
}

OptionsPage::~OptionsPage() = default;

void OptionsPage::build()
{
    // These three texts belong to no visible control. Kept as properties of the page, they can be
    // translated by number like a caption, and are read back where they are needed.
    setProperty(kAudioFilesText, QStringLiteral("Audio Files"));
    setProperty(kAllFilesText, QStringLiteral("All Files"));
    setProperty(kNoPlaybackText, QStringLiteral("Sounds cannot be played: the GStreamer plugins are missing."));

    generalPanel_ = named(new QGroupBox(QStringLiteral("General Settings"), this), "OPT_Panel_General");
    languageLabel_ = named(new QLabel(QStringLiteral("Interface Language:"), generalPanel_), "LangLabel",
                           QStringLiteral("Select your <b>Preferred Language</b>."));
    languageCombo_ = named(new QComboBox(generalPanel_), "LangCombo");
    // A shortcut letter in the label's text moves the focus to the list, as a label cannot take it
    // usefully itself.
    languageLabel_->setBuddy(languageCombo_);
    accessibility::ReadAsNamedCombo(languageCombo_);
    // Creates its boxes in the general panel. The two check boxes of the deletion panel are made
    // separately further down because they need another parent.
    const auto check = [&](const char* name, const char* caption, const char* hint) {
        return named(new WrappingCheckBox(QString::fromUtf8(caption), generalPanel_), name, QString::fromUtf8(hint));
    };
    autoUpdate_ = check("OPT_CheckBox_AutoUpdate", "Check for Updates on Application Start.",
                        "Check this Option to automatically search for <b>Updates</b> on start. ");
    disableScreensaver_ = check("OPT_CheckBox_DisableScreensaver", "Disable screensaver during search.",
                                "Screensaver will not work during search.");
    minimizeOnSearch_ = check("OPT_CheckBox_MinimizeOnSearch", "Minimize on search.",
                              "Application will be minimized when search is running.");
    bringToFront_ = check("OPT_CheckBox_BringToFront", "Bring to front when search is done.",
                          "Application will pop up to the top when search is done");
    skipResScreen_ = check("OPT_CheckBox_SkipResScreen", "Go to screen with results automatically when search is done.",
                           "List with duplicate files will be displayed immediately after search is done.");
    playSound_ = check("OPT_CheckBox_PlaySoundWhenSearchDone", "Play sound when search is done.",
                       "A sound will be played as notification when search is done.");
    soundBox_ = named(new QLineEdit(generalPanel_), "OPT_Edit_SoundToPlay");
    soundBox_->setAccessibleName(QStringLiteral("Notification sound"));
    selectSound_ = iconButton(generalPanel_, "OPT_Button_SelectSound", QStyle::SP_DialogOpenButton,
                              QStringLiteral("Select"),
                              QStringLiteral("<b>Select</b> sound to play when search is done."));
    playButton_ = iconButton(generalPanel_, "OPT_Button_PlaySound", QStyle::SP_MediaPlay, QStringLiteral("Play"),
                             QStringLiteral("<b>Play</b> selected sound."));
    stopButton_ = iconButton(generalPanel_, "OPT_Button_StopSound", QStyle::SP_MediaStop, QStringLiteral("Stop"),
                             QStringLiteral("<b>Stop</b> Playback"));

    auto* general = new QVBoxLayout(generalPanel_);
    auto* languageRow = new QHBoxLayout;
    languageRow->addWidget(languageLabel_);
    languageRow->addWidget(languageCombo_, 1);
    general->addLayout(languageRow);
    for (auto* box : {autoUpdate_, disableScreensaver_, minimizeOnSearch_, bringToFront_, skipResScreen_, playSound_})
        general->addWidget(box);
    auto* soundRow = new QHBoxLayout;
    soundRow->addWidget(soundBox_, 1);
    for (auto* button : {selectSound_, playButton_, stopButton_})
        soundRow->addWidget(button);
    general->addLayout(soundRow);

    deletionPanel_ = named(new QGroupBox(QStringLiteral("File Deletion Behavior"), this), "OPT_Panel_Deletion");
    // The three radio buttons share deletionPanel_ as parent, which makes them exclusive by Qt's
    // default: checking one unchecks the others without a button group.
    const auto radio = [&](const char* name, const char* caption, const char* hint) {
        return named(new WrappingRadioButton(QString::fromUtf8(caption), deletionPanel_), name,
                     QString::fromUtf8(hint));
    };
    moveToBin_ = radio("OPT_RadioButton_MoveToBin", "Move deleted files to Trash (recommended)",
                       "Deleted Files will be sent to your Trash upon deletion");
    permaDel_ = radio("OPT_RadioButton_PermaDel", "Delete files permanently",
                      "Deleted Files will be permanently removed from your disk");
    moveToVault_ = radio("OPT_RadioButton_MoveToVault",
                         "Backup deleted files to:", "Deleted Files will be moved to a specified directory");
    vaultBox_ = named(new QLineEdit(deletionPanel_), "OPT_Edit_VaultDir");
    vaultBox_->setAccessibleName(QStringLiteral("Backup folder"));
    selectVault_ = iconButton(deletionPanel_, "OPT_Button_SelectVault", QStyle::SP_DirOpenIcon,
                              QStringLiteral("Select backup directory"), QStringLiteral("Select backup directory"));
    openVault_ = iconButton(deletionPanel_, "OPT_Button_OpenVault", QStyle::SP_DirLinkIcon,
                            QStringLiteral("Open selected backup directory"),
                            QStringLiteral("Open selected backup directory"));
    protectLastFile_ = named(
        new WrappingCheckBox(QStringLiteral("Prevent deletion of last file in any group of duplicates (recommended)"),
                             deletionPanel_),
        "OPT_HTMLCheckBox_ProtectLastFileInGroup",
        QStringLiteral("If this is checked it will not be possible to delete all instances of a file by mistake or "
                       "accident."));
    keepFilePaths_ = named(
        new WrappingCheckBox(QStringLiteral("Preserve file paths when copying / moving files"), deletionPanel_),
        "OPT_KeepFilePathWhenMoving",
        QStringLiteral("When moving/copying files, paths will be recreated in the destination "
                       "location."));

    auto* deletion = new QVBoxLayout(deletionPanel_);
    for (auto* button : {moveToBin_, permaDel_, moveToVault_})
        deletion->addWidget(button);
    auto* vaultRow = new QHBoxLayout;
    vaultRow->addWidget(vaultBox_, 1);
    vaultRow->addWidget(selectVault_);
    vaultRow->addWidget(openVault_);
    deletion->addLayout(vaultRow);
    deletion->addWidget(protectLastFile_);
    deletion->addWidget(keepFilePaths_);

    moreOptions_ = named(new QPushButton(QStringLiteral("More Options >"), this), "MoreOptionsButton");
    // The panels scroll when the page is too small for them (a large font, a long
    // translation); the button below stays in view.
    auto* panels = new QWidget;
    panels->setObjectName(QStringLiteral("OptionsPanels"));
    auto* column = new QVBoxLayout(panels);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(generalPanel_);
    column->addWidget(deletionPanel_);
    // The stretch takes up spare height, so on a tall page the panels stay at the top in their
    // natural size.
    column->addStretch(1);
    auto* scroller = named(new QScrollArea(this), "OptionsScroller");
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The panels take on the width of the visible area. As the horizontal bar is off, long
    // captions have to wrap to stay readable, which is what the wrapping buttons are for.
    scroller->setWidgetResizable(true);
    // Tab goes to the controls themselves; the area scrolls to the one with the focus.
    scroller->setFocusPolicy(Qt::NoFocus);
    scroller->verticalScrollBar()->setAccessibleName(QStringLiteral("Settings"));
    // The scroll area takes ownership of panels here, which was created without a parent.
    scroller->setWidget(panels);
    scroller->viewport()->setAutoFillBackground(false);
    // This has to follow setWidget, which turns the background filling of its widget on. With both
    // fills off, the page's own background shows through.
    panels->setAutoFillBackground(false);
    auto* page = new QVBoxLayout(this);
    page->addWidget(scroller, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(moreOptions_);
    page->addLayout(buttons);
}

void OptionsPage::registerTexts()
{
    // The numbers are this page's language file keys: never renumber, only append.
    controller_ = new lang::LanguageController(this, QStringLiteral("OptionsPage"), {}, notifier_);
    auto& c = *controller_;
    c.addProperty(1, generalPanel_, "title");
    c.addProperty(2, languageLabel_, "text");
    c.addProperty(3, languageLabel_, kHintProperty);
    int number = 4;  // 4 to 25: the check boxes and radio buttons, caption and hint
    // Eleven buttons take two numbers apiece: autoUpdate_ gets 4 and 5, keepFilePaths_ gets 24 and
    // 25. The place in this list decides the number, so an entry added in the middle would shift
    // the later ones onto other texts. A new control needs a number after 43 instead.
    for (QAbstractButton* button : std::initializer_list<QAbstractButton*>{
             autoUpdate_, disableScreensaver_, minimizeOnSearch_, bringToFront_, skipResScreen_, playSound_, moveToBin_,
             permaDel_, moveToVault_, protectLastFile_, keepFilePaths_}) {
        c.addProperty(number++, button, "text");
        c.addProperty(number++, button, kHintProperty);
    }
    // 26 to 35: the icon buttons, name and hint
    for (QToolButton* button : {selectSound_, playButton_, stopButton_, selectVault_, openVault_}) {
        // The count carries on from the loop above: selectSound_ gets 26 and 27, openVault_ gets
        // 34 and 35, which leads up to the fixed 36 below.
        c.addProperty(number++, button, "accessibleName");
        c.addProperty(number++, button, kHintProperty);
    }
    c.addProperty(36, deletionPanel_, "title");
    c.addProperty(37, moreOptions_, "text");
    // The target is the page itself, since build stored these texts as its properties.
    c.addProperty(38, this, kAudioFilesText);
    c.addProperty(39, this, kAllFilesText);
    c.addProperty(40, this, kNoPlaybackText);
    c.addProperty(41, vaultBox_, "accessibleName");
    c.addProperty(42, soundBox_, "accessibleName");
    // The scroll area is not kept in a member, so it is looked up by its object name. The name
    // must stay the same as the one given in build, and build must have run.
    c.addProperty(43, findChild<QScrollArea*>(QStringLiteral("OptionsScroller"))->verticalScrollBar(),
                  "accessibleName");
}

void OptionsPage::connectControls()
{
    connect(&notifier_, &lang::LanguageNotifier::languageChanged, this, &OptionsPage::retranslate);
    // activated reports a choice by the user and not a call of setCurrentIndex, so pickLanguage
    // can reset the list without being called again.
    connect(languageCombo_, &QComboBox::activated, this, &OptionsPage::pickLanguage);
    connect(&options_, &Options::changed, this, &OptionsPage::showOptions);
    // toggled also fires when code checks a box, so a change made by selectSound reaches the
    // options too. The member pointer is copied into the handler under the same name because,
    // before C++20, a structured binding cannot be captured directly.
    for (const auto& [box, flag] : flagBoxes())
        connect(box, &QCheckBox::toggled, this,
                [this, flag = flag](bool on) { options_.edit([&](OptionsValue& o) { o.*flag = on; }); });
    const auto modes = modeButtons();
    // The position of a button is its DeleteMode value, here and in showOptions. The order of
    // modeButtons() must therefore match the enumeration.
    for (std::size_t mode = 0; mode < modes.size(); ++mode)
        connect(modes[mode], &QRadioButton::toggled, this, [this, mode](bool on) {
            // A switch between two buttons raises toggled twice, once for the one going off and
            // once for the one coming on. Just the second carries the new mode.
            if (on)
                options_.edit([&](OptionsValue& o) { o.deleteMode = static_cast<DeleteMode>(mode); });
        });
    // This is the way a sound file gets from the box into the options. initSoundSettings and
    // selectSound set the box and rely on it.
    connect(soundBox_, &QLineEdit::textChanged, this,
            [this](const QString& text) { options_.edit([&](OptionsValue& o) { o.soundFile = text; }); });

    connect(selectSound_, &QToolButton::clicked, this, &OptionsPage::selectSound);
    // The new object looks unowned, but the box is its parent. A click in the box then does the
    // same as the Select button.
    new ClickableBox(soundBox_, [this] { selectSound(); });
    connect(playButton_, &QToolButton::clicked, this, &OptionsPage::playSound);
    connect(stopButton_, &QToolButton::clicked, this, &OptionsPage::stopSound);

    connect(selectVault_, &QToolButton::clicked, this, &OptionsPage::selectVaultFolder);
    new ClickableBox(vaultBox_, [this] { selectVaultFolder(); });
    connect(openVault_, &QToolButton::clicked, this, &OptionsPage::openVaultFolder);
    connect(vaultBox_, &QLineEdit::textChanged, this, &OptionsPage::vaultTextChanged);
    connect(moreOptions_, &QPushButton::clicked, this, &OptionsPage::moreOptionsRequested);
}

void OptionsPage::watchHints()
{
    // One source serves the whole page, and its signal is passed on as the page's own, so the
    // receiver needs no knowledge of the single controls.
    hints_ = new HintSource(this);
    connect(hints_, &HintSource::hintRequested, this, &OptionsPage::hintRequested);
    for (QWidget* control : std::initializer_list<QWidget*>{
             autoUpdate_, disableScreensaver_, minimizeOnSearch_, bringToFront_, skipResScreen_, playSound_,
             selectSound_, playButton_, stopButton_, moveToBin_, permaDel_, moveToVault_, selectVault_, openVault_,
             protectLastFile_, keepFilePaths_})
        hints_->watch(control);
    // Leaving the language label or the two boxes clears the hint area.
    for (QWidget* control : std::initializer_list<QWidget*>{languageLabel_, soundBox_, vaultBox_})
        hints_->watch(control, true);
}

// Brings the texts derived from translated ones up to date: accessible names, borrowed hints,
// tooltips and the copies the options hold. The list's name drops the shortcut mark and the colon,
// so "Interface Language:" is read as "Interface Language".
void OptionsPage::retranslate()
{
    // The list is named by its label, not by the language it shows.
    languageCombo_->setAccessibleName(
        languageLabel_->text().remove(QLatin1Char('&')).remove(QLatin1Char(':')).trimmed());
    // The boxes show the hints of their Select buttons.
    setHint(soundBox_, hintOf(selectSound_));
    // The box has no hint number of its own, so the copy must be renewed after each switch or it
    // would keep the previous language.
    setHint(vaultBox_, hintOf(selectVault_));
    // Runs before the check for playback, which replaces the tooltips of Play and Stop with the
    // reason they are off.
    for (auto* button : {selectSound_, playButton_, stopButton_, selectVault_, openVault_})
        button->setToolTip(button->accessibleName());
    // Without the media plugins the Play and Stop buttons stay off and say why.
    if (!sound_->available()) {
        for (auto* button : {playButton_, stopButton_}) {
            button->setEnabled(false);
            // The reason takes the place of the button's usual hint. It is set again on each run,
            // because a language switch can put the registered hint back.
            setHint(button, property(kNoPlaybackText).toString());
            button->setToolTip(hintOf(button));
        }
    }
    // Reads the captions straight from the controls, so this must run after they have been
    // translated. The three captions follow the order bin, permanent, backup.
    options_.setTexts({hintOf(skipResScreen_), {moveToBin_->text(), permaDel_->text(), moveToVault_->text()}});
}

void OptionsPage::pickLanguage(int index)
{
    auto& manager = notifier_.manager();
    // A negative index, which Qt uses for no selection, is treated as the first entry.
    const auto id = manager.languageId(index < 0 ? 0 : index);
    try {
        // The switch is tried before anything is stored. If it throws, the handler restores the
        // list, reports the error text and returns, so neither the setting nor languagePicked
        // follows.
        manager.setCurrentLanguageId(id);
    } catch (const lang::LangError& error) {
        // Nothing changed: the list goes back to the language on screen, nothing is stored.
        languageCombo_->setCurrentIndex(manager.indexOfLanguageId(manager.currentLanguageId()));
        emit languageFailed(lang::languageErrorText(error));
        return;
    }
    // Reached after a successful switch. The choice is stored and synced before the signal, so a
    // receiver already finds it in the store.
    store_.setValue(keys::LanguageID, static_cast<int>(id));
    store_.sync();
    emit languagePicked(static_cast<int>(id));
}

// One table serves both directions: connectControls uses it to write a box into its flag,
// showOptions to read the flag back. A further box needs a row here and a larger array size, and
// separately its text numbers and its hint.
auto OptionsPage::flagBoxes() const -> std::array<std::pair<QCheckBox*, bool OptionsValue::*>, 8>
{
    return {{
        {autoUpdate_, &OptionsValue::autoUpdate},
        {disableScreensaver_, &OptionsValue::disableScreensaver},
        {minimizeOnSearch_, &OptionsValue::minimizeOnSearch},
        {bringToFront_, &OptionsValue::bringToFront},
        {skipResScreen_, &OptionsValue::skipResultsScreen},
        {playSound_, &OptionsValue::playSoundWhenDone},
        {protectLastFile_, &OptionsValue::protectLastFileInGroup},
        {keepFilePaths_, &OptionsValue::preservePaths},
    }};
}

// Runs once at creation and again whenever the options change. The setters report a change of
// state or text and stay silent when nothing differs, so calling this from the page's own edits
// does not go on forever.
void OptionsPage::showOptions()
{
    const OptionsValue& options = options_.value();
    for (const auto& [box, flag] : flagBoxes())
        box->setChecked(options.*flag);
    // The stored mode is used as an index without a check, so it must be one of the values
    // modeButtons() has a button for. Checking that button unchecks the other two.
    modeButtons()[options.deleteMode]->setChecked(true);
    showText(soundBox_, options.soundFile);
    showText(vaultBox_, options.vaultText);
    // Comes last and reads the flag from the options, so the sound row appears or disappears
    // together with the state of its check box.
    updateSoundControls();
}

void OptionsPage::firstActivation()
{
    // Fills the sound box, and through its textChanged signal the sound file in the options.
    initSoundSettings();
    // The box's folder is taken as it stands, even when it no longer exists.
    setVaultFolder(options_.value().vaultText);
    // Until now vaultTextChanged and checkBackupFolder have told the settings functions that the
    // options are not ready. It is set at the end, once the backup folder has been taken from the
    // box's text.
    optionsReady_ = true;
}

// Changes the folder the program works with, not the text in the box. The text is turned into a
// folder in bytes, and the trailing slash is added if it is missing.
void OptionsPage::setVaultFolder(const QString& text)
{
    options_.edit([&](OptionsValue& o) { o.vaultFolder = includeTrailingSlash(folderOfText(text)); });
}

void OptionsPage::vaultTextChanged(const QString& text)
{
    // The text as shown and the folder in use are two separate options. Both are written in one
    // edit, so a listener does not meet a new text with an old folder. The present folder goes
    // into the calculation, which may depend on it and on optionsReady_.
    options_.edit([&](OptionsValue& o) {
        o.vaultText = text;
        o.vaultFolder = vaultFolderAfterEdit(o.vaultFolder, text, optionsReady_);
    });
}

void OptionsPage::selectVaultFolder()
{
    // The chooser starts in the current backup folder, else in the home folder (an empty
    // start would be the program's working folder).
    const QByteArray& current = options_.value().vaultFolder;
    const QString start = folderExists(current) ? textOfFolder(current) : QDir::homePath();
    const auto folder = chooseFolder_(this, lang::qLangConst("CONST_NewVaultDir"), start);
    // An empty answer means the chooser was cancelled, and the present folder stays. Otherwise
    // setting the box is enough, as its signal updates the options.
    if (!folder.isEmpty())
        vaultBox_->setText(folder);
}

void OptionsPage::openVaultFolder()
{
    const QByteArray& folder = options_.value().vaultFolder;
    // A folder that does not exist is not passed to the opener; the click then has no effect.
    if (folderExists(folder))
        openFolder_(folder);
}

// Makes sure there is a backup folder to work with and tells the caller whether there is one.
// Depending on the check, it fills in the default folder, asks the user, does both in that order,
// or does neither.
bool OptionsPage::checkBackupFolder()
{
    const auto check = checkVaultFolder(optionsReady_, options_.value().vaultText, defaultVaultFolder_,
                                        options_.value().deleteMode == dmBackup);
    if (check.fillDefault)
        vaultBox_->setText(textOfFolder(defaultVaultFolder_));
    if (check.selectFolder)
        selectVaultFolder();
    // The options are read again here, because the steps above may have changed the folder. If the
    // user cancelled the chooser and the folder is still missing, the result is false.
    return folderExists(options_.value().vaultFolder);
}

void OptionsPage::initSoundSettings()
{
    // The program's folder and the stored file go in; out come the folder where the file chooser
    // will start and the file to show.
    const auto choice = initialSoundChoice(exeFolder_, options_.value().soundFile);
    soundFolder_ = choice.soundFolder;
    // Not written to the options directly: the box's textChanged handler does that, so the box and
    // the option cannot differ.
    soundBox_->setText(choice.soundFile);
}

void OptionsPage::updateSoundControls()
{
    const bool on = options_.value().playSoundWhenDone;
    // The controls are hidden rather than disabled. This leaves alone the enabled state of Play
    // and Stop, which retranslate uses to show that playback is missing.
    for (QWidget* control : std::initializer_list<QWidget*>{soundBox_, selectSound_, playButton_, stopButton_})
        control->setVisible(on);
}

void OptionsPage::selectSound()
{
    const auto filter = soundFileFilter(property(kAudioFilesText).toString(), property(kAllFilesText).toString());
    // The folder is kept as bytes and turned into text just for the dialog; the file's folder is
    // encoded again below.
    const auto file = chooseFile_(this, QFile::decodeName(soundFolder_), filter);
    // Cancelled: the file, the remembered folder and the check box stay as they were.
    if (file.isEmpty())
        return;
    // For /music/done.ogg the absolute path is /music, so the next choice starts in the folder of
    // this one.
    soundFolder_ = includeTrailingSlash(QFile::encodeName(QFileInfo(file).absolutePath()));
    soundBox_->setText(file);
    // Choosing a sound also turns the notification on. Going through the box lets its toggled
    // handler write the flag; if it is checked already, nothing happens.
    playSound_->setChecked(true);
}

// Lets a caller get the chosen sound ready ahead of playing it, and passes on whether that worked.
bool OptionsPage::prepareSound()
{
    return sound_->prepare(options_.value().soundFile);
}

void OptionsPage::playSound()
{
    // The file comes from the options and not from the box. The two agree, because each change of
    // the box's text is copied into soundFile.
    sound_->play(options_.value().soundFile);
}

void OptionsPage::stopSound()
{
    sound_->stop();
}

}  // namespace zendrik::options
