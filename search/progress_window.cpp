/*
 * Lays out the status display of a search and keeps it in step with the shared pause flag, the
 * stored options and the current language. The constructor creates the widgets first, then
 * attaches hints and language keys to them, then fills the labels. Afterwards callers push values
 * in through small setters. Texts that depend on state go through UpdateStatusLabels, which
 * derives them again from the stored constants, stopped_, problems_ and the pause flag, after a
 * change as well as after a language switch. A click on Pause flips that flag, enters the time on
 * the clock and redraws bar, spinner and labels.
 */
#include "search/progress_window.h"

#include "base/accessibility/accessible_interfaces.h"
#include "base/widgets/hint_source.h"
#include "base/lang/qt/lang_qt.h"
#include "base/lang/qt/language_controller.h"
#include "base/settings/options_value.h"
#include "results/core/problem_rows.h"
#include "base/accessibility/value_label.h"
#include "engine/project_state.h"
#include "search/search_clock.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <tuple>

namespace zendrik::search {

namespace {

// Returns the widget it was given, so creating and naming fit in one expression. The object names
// matter beyond this function: kValueMasks matches labels by them, so renaming a value label means
// changing its mask too.
template <typename Widget>
Widget* named(Widget* widget, const char* name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

QLabel* label(QWidget* parent, const char* name, const QString& text = QStringLiteral("..."))
{
    return named(new QLabel(text, parent), name);
}

// A value a screen reader reads together with the control that says what it is.
QLabel* value(QWidget* parent, const char* name, QWidget* caption, const QString& text = QStringLiteral("..."))
{
    auto* shown = named(new accessibility::ValueLabel(text, parent), name);
    shown->setCaption(caption);
    return shown;
}

// What a rich text reads as: every tag taken out (the counter's grey parentheses).
QString WithoutTags(QString text)
{
    // Each pass removes at least the '<' it found, so the loop ends. "5<b>x" has open = 1 and
    // close = 3, loses three characters and becomes "5x". A '<' without a '>' takes the rest of
    // the text with it: "a<b" becomes "a". Entities are left as they stand.
    for (qsizetype open; (open = text.indexOf(QLatin1Char('<'))) >= 0;) {
        const qsizetype close = text.indexOf(QLatin1Char('>'), open);
        text.remove(open, close < 0 ? text.size() - open : close - open + 1);
    }
    return text;
}

// The value labels show numbers, names and states, never translated text of their own.
const QStringList kValueMasks = {QStringLiteral("FileOneLabelContent*"), QStringLiteral("File2LabelContent*"),
                                 QStringLiteral("StatusLabel1*"),        QStringLiteral("StatusLabel2*"),
                                 QStringLiteral("TimeLabelContent*"),    QStringLiteral("Label5.*")};

}  // namespace

// state, clock and options are kept as references and must outlive the window. build() has to run
// before registerTexts(), which hands the finished widgets to the language controller. The
// connection to languageChanged covers the texts made from constants, such as the Pause caption,
// which have no key in that controller.
ProgressWindow::ProgressWindow(OperationState& state, SearchClock& clock, settings::Options& options,
                               lang::LanguageNotifier& notifier, std::function<int64_t()> now, QWidget* parent)
    : QWidget(parent),
      state_(state),
      clock_(clock),
      options_(options),
      now_(std::move(now))
{
    setObjectName(QStringLiteral("StatusForm"));
    build();
    registerTexts(notifier);
    connect(&notifier, &lang::LanguageNotifier::languageChanged, this, &ProgressWindow::UpdateStatusLabels);
    UpdateStatusLabels();
}

void ProgressWindow::build()
{
    statusCaption_ = label(this, "StatusLabel", QStringLiteral("Status:"));
    statusValue_ = value(this, "StatusLabel1", statusCaption_);
    statusHeadline_ = value(this, "StatusLabel2", statusCaption_);
    QFont large = statusHeadline_->font();
    large.setBold(true);
    // The headline and the percentage share this font; a 10 point default becomes 14 point.
    large.setPointSizeF(large.pointSizeF() * 1.4);
    statusHeadline_->setFont(large);
    statusHeadline_->setStyleSheet(QStringLiteral("color: #1e5aa8"));
    timeCaption_ = label(this, "TimeLabel", QStringLiteral("Elapsed Time:"));
    elapsedTime_ = value(this, "TimeLabelContent", timeCaption_, QStringLiteral("00:00:00"));
    fileOneCaption_ = label(this, "Label2", QStringLiteral("File No 1"));
    fileOne_ = value(this, "FileOneLabelContent", fileOneCaption_);
    fileTwoCaption_ = label(this, "FileTwoLabel", QStringLiteral("File No 2"));
    fileTwo_ = value(this, "File2LabelContent", fileTwoCaption_);
    for (QLabel* name : {fileOne_, fileTwo_}) {
        // A file name may contain '<' or '&', which must appear as typed and not be taken for
        // markup.
        name->setTextFormat(Qt::PlainText);
        name->setMinimumWidth(1);  // a long name must not widen the window
    }
    overallBar_ = named(new QProgressBar(this), "Progressbar1");
    overallBar_->setRange(0, 100);
    overallBar_->setTextVisible(false);
    percentLabel_ = value(this, "Label5", overallBar_, QString());
    percentLabel_->setFont(large);
    // Room for "100%" from the start, so the bar beside it keeps its width as the figure grows.
    percentLabel_->setMinimumWidth(QFontMetrics(large).horizontalAdvance(QStringLiteral("100%")));
    percentLabel_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    spinner_ = named(new QProgressBar(this), "AdvCircularProgress1");
    spinner_->setTextVisible(false);
    spinner_->setMaximumWidth(64);
    // Needs overallBar_ as well as spinner_, since the busy state is set on the bar; it cannot
    // move above the creation of either.
    SetSpinnerRunning(false);

    pauseButton_ = named(new QPushButton(QStringLiteral("Pause"), this), "PauseButton");
    stopButton_ = named(new QPushButton(QStringLiteral("Stop"), this), "StopButton");
    nextButton_ = named(new QPushButton(QStringLiteral("Next"), this), "CancelButton");

    allFilesCaption_ = label(this, "Label3", QStringLiteral("All Files:"));
    allFilesCount_ = value(this, "Label_AllFilesCount", allFilesCaption_, QStringLiteral("0"));
    // This counter's text may carry tags, which the hint for it strips again with WithoutTags().
    allFilesCount_->setTextFormat(Qt::RichText);
    duplicatesCaption_ = label(this, "Label6", QStringLiteral("Duplicate Files:"));
    duplicatesCount_ = value(this, "Label_FilesOnListCount", duplicatesCaption_, QStringLiteral("0"));
    duplicatesSizeCaption_ = label(this, "Label7", QStringLiteral("Diskspace used:"));
    duplicatesSize_ = value(this, "Label_FilesOnListFileSize", duplicatesSizeCaption_, QStringLiteral("0"));
    // Created without a caption: UpdateStatusLabels() sets its text and shows it once problems_ is
    // above zero.
    problemsLink_ = named(new QPushButton(this), "ProblemsButton");
    problemsLink_->setFlat(true);
    problemsLink_->setCursor(Qt::PointingHandCursor);
    // A warning's colour with the contrast of body text on white.
    problemsLink_->setStyleSheet(QStringLiteral("QPushButton { color: #9a3412; text-decoration: underline; "
                                                "text-align: left; border: none; padding: 0; }"));
    problemsLink_->hide();

    patienceMark_ = label(this, "Label_PleaseBePatientEx", QStringLiteral("!"));
    patienceNote_ = label(
        this, "HTMLabel_PleaseBePatient",
        QStringLiteral("This process may take up to several minutes to complete<br>as high quantities of "
                       "directories and files are being compared.<br>Please be patient."));
    patienceNote_->setTextFormat(Qt::RichText);
    patienceNote_->setStyleSheet(QStringLiteral("color: grey; font-style: italic"));
    patienceMark_->setStyleSheet(QStringLiteral("color: silver; font-style: italic; font-size: 24pt"));
    patienceNote_->hide();
    patienceMark_->hide();

    skipScreenBox_ = named(new QCheckBox(QStringLiteral("Skip this screen automatically when finished"), this),
                           "cxCheckBox1");
    returnNote_ = label(this, "Label1",
                        QStringLiteral("You can always return to this screen using the \"View Results\" button."));
    returnNote_->setWordWrap(true);

    auto* grid = new QGridLayout;
    int row = 0;
    // The grid has three columns. A caption takes column 0 and its value spans columns 1 and 2;
    // row advances only after the second widget, so both share a row. The overall bar below spans
    // columns 0 and 1 instead, leaving column 2 to the percentage.
    const auto addRow = [&](QWidget* caption, QWidget* value) {
        grid->addWidget(caption, row, 0);
        grid->addWidget(value, row++, 1, 1, 2);
    };
    addRow(statusCaption_, statusValue_);
    addRow(timeCaption_, elapsedTime_);
    addRow(fileOneCaption_, fileOne_);
    addRow(fileTwoCaption_, fileTwo_);
    grid->addWidget(overallBar_, row, 0, 1, 2);
    grid->addWidget(percentLabel_, row++, 2);
    addRow(allFilesCaption_, allFilesCount_);
    addRow(duplicatesCaption_, duplicatesCount_);
    addRow(duplicatesSizeCaption_, duplicatesSize_);
    grid->addWidget(problemsLink_, row++, 0, 1, 3);
    grid->setColumnStretch(1, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(pauseButton_);
    buttons->addWidget(stopButton_);
    buttons->addWidget(nextButton_);
    buttons->addStretch(1);
    buttons->addWidget(spinner_);

    auto* patience = new QHBoxLayout;
    patience->addWidget(patienceMark_);
    patience->addWidget(patienceNote_, 1);

    auto* column = new QVBoxLayout(this);
    column->addLayout(buttons);
    column->addWidget(statusHeadline_);
    column->addLayout(grid);
    column->addLayout(patience);
    column->addStretch(1);
    column->addWidget(skipScreenBox_);
    column->addWidget(returnNote_);

    // The stored option decides whether the Results page follows a search; the box shows it.
    skipScreenBox_->setChecked(options_.value().skipResultsScreen);
    // Connected after the box has its first value, so filling it does not write the option back.
    // The two connections cannot chase each other: toggled fires only when the check state really
    // changes, so setting the box to the value it already has ends the round.
    connect(&options_, &settings::Options::changed, this,
            [this] { skipScreenBox_->setChecked(options_.value().skipResultsScreen); });
    connect(skipScreenBox_, &QCheckBox::toggled, this,
            [this](bool on) { options_.edit([on](settings::OptionsValue& o) { o.skipResultsScreen = on; }); });
    connect(pauseButton_, &QPushButton::clicked, this, &ProgressWindow::PauseButtonClick);
    connect(stopButton_, &QPushButton::clicked, this, &ProgressWindow::stopRequested);
    connect(nextButton_, &QPushButton::clicked, this, &ProgressWindow::nextRequested);
    connect(problemsLink_, &QPushButton::clicked, this, &ProgressWindow::problemsRequested);

    watchHints();
}

// What the main window's hint area shows while the mouse is over a control. The pieces are read
// as the mouse enters, so values are current and texts in the current language; the form itself
// and leaving the advice or a counter clear the area.
void ProgressWindow::watchHints()
{
    auto* hints = new options::HintSource(this);
    connect(hints, &options::HintSource::hintRequested, this, &ProgressWindow::hintRequested);
    using Compose = std::function<QString()>;
    // Captures the widget and not its hint, so the text is looked up at each call. The pointers
    // stay good because the controls are children of this window.
    const auto hintOf = [](const QWidget* control) -> Compose {
        return [control] { return options::hintOf(control); };
    };
    // Joins a hint and a label's current text: with the English hint and a percentage of "45%",
    // the overall bar gives "Overall Progress: 45%". The closure keeps only the pointer `glue`, so
    // pass a string literal.
    const auto hintWith = [](const QWidget* control, const char* glue, const QLabel* value) -> Compose {
        return [=] { return options::hintOf(control) + QLatin1String(glue) + value->text(); };
    };
    // The control lists refer to arrays that live no longer than `rules`, so they must be walked
    // inside this function. The closures are handed on to the hint source and may capture only
    // things that outlive the call.
    struct Rule {
        std::initializer_list<QWidget*> controls;
        Compose text;
        bool clearOnLeave;
    };
    const Rule rules[] = {
        {{pauseButton_}, hintOf(pauseButton_), false},
        {{stopButton_}, hintOf(stopButton_), false},
        {{nextButton_}, hintOf(nextButton_), false},
        {{returnNote_}, hintOf(returnNote_), true},
        {{fileOneCaption_, fileOne_, fileTwoCaption_, fileTwo_}, hintOf(fileOneCaption_), false},
        {{statusCaption_, statusValue_, statusHeadline_, percentLabel_},
         hintWith(statusCaption_, "<br>", statusHeadline_),
         false},
        {{timeCaption_, elapsedTime_}, hintWith(timeCaption_, "<br>", elapsedTime_), false},
        {{overallBar_}, hintWith(overallBar_, ": ", percentLabel_), false},
        {{allFilesCaption_, allFilesCount_},
         [this] { return options::hintOf(allFilesCaption_) + QLatin1Char(' ') + WithoutTags(allFilesCount_->text()); },
         true},
        {{duplicatesCaption_, duplicatesCount_}, hintWith(duplicatesCaption_, " ", duplicatesCount_), true},
        {{duplicatesSizeCaption_, duplicatesSize_}, hintWith(duplicatesSizeCaption_, " ", duplicatesSize_), true},
        {{skipScreenBox_}, [this] { return skipScreenHint_ ? skipScreenHint_() : QString(); }, false},
        {{this}, [] { return QString(); }, false},
    };
    for (const Rule& rule : rules)
        for (QWidget* control : rule.controls)
            hints->watch(control, rule.text, rule.clearOnLeave);
}

// May be called at any time after construction, because the rule in watchHints() reads
// skipScreenHint_ when the mouse enters the box. Without a function, or with an empty one, the
// hint is an empty string.
void ProgressWindow::setSkipScreenHint(std::function<QString()> hint)
{
    skipScreenHint_ = std::move(hint);
}

// Next is always the opposite of Stop and Pause. Until the first call all three keep the enabled
// state they were created with.
void ProgressWindow::ShowRunning(bool running)
{
    nextButton_->setEnabled(!running);
    stopButton_->setEnabled(running);
    pauseButton_->setEnabled(running);
}

// Reads the widget itself, so it is also false while a parent of the button is disabled.
bool ProgressWindow::NextEnabled() const
{
    return nextButton_->isEnabled();
}

void ProgressWindow::ShowPatienceNote(bool shown)
{
    patienceNote_->setVisible(shown);
    patienceMark_->setVisible(shown);
}

void ProgressWindow::ShowComparedFiles(const QString& fileOne, const QString& fileTwo)
{
    fileOne_->setText(fileOne);
    fileTwo_->setText(fileTwo);
}

void ProgressWindow::ShowElapsedTime(const QString& elapsed)
{
    elapsedTime_->setText(elapsed);
}

void ProgressWindow::ShowPercent(const QString& percent)
{
    percentLabel_->setText(percent);
}

// Showing the label empties it first, so a figure from an earlier search does not reappear. Call
// this before ShowPercent(), or the new figure is lost. Hiding keeps the text, and the hints that
// include it go on reading it.
void ProgressWindow::ShowPercentLabel(bool shown)
{
    if (shown)
        percentLabel_->clear();
    percentLabel_->setVisible(shown);
}

void ProgressWindow::ShowStatistics(const QString& allFiles, const QString& duplicates, const QString& duplicatesSize)
{
    allFilesCount_->setText(allFiles);
    duplicatesCount_->setText(duplicates);
    duplicatesSize_->setText(duplicatesSize);
}

void ProgressWindow::registerTexts(lang::LanguageNotifier& notifier)
{
    // The order counts: the second loop over this table below numbers the hints by their position.
    // New entries go at the end.
    const std::pair<QWidget*, const char*> hints[] = {
        {statusCaption_, "Current status"},
        {timeCaption_, "Time spent on search"},
        {fileOneCaption_, "Currently compared Files"},
        {overallBar_, "Overall Progress"},
        {pauseButton_, "Pause / Resume Search"},
        {stopButton_, "Abort Search"},
        {nextButton_, "Click here to display the duplicate files"},
        {allFilesCaption_, "<b>All Files</b> in search destination (Size):"},
        {duplicatesCaption_, "Duplicate Files found:"},
        {duplicatesSizeCaption_, "Diskspace used by duplicate files:"},
        {returnNote_, "You can always return to this screen using the <B>View Results</B> button!"},
    };
    for (const auto& [control, text] : hints)
        options::setHint(control, QString::fromLatin1(text));
    // The value labels are named by their captions and read with their values (ValueLabel);
    // the note reads as it stands. Numbers 40 to 52 of the language file named them once.
    const std::tuple<int, QWidget*, const char*> names[] = {
        {45, overallBar_, "Overall Progress"},
        {47, spinner_, "Search running"},
        {52, patienceMark_, "Note"},
    };
    for (const auto& [number, control, text] : names)
        control->setAccessibleName(QString::fromLatin1(text));

    // The numbers are this window's language file keys: never renumber, only append.
    auto* c = new lang::LanguageController(this, QStringLiteral("StatusForm"), kValueMasks, notifier);
    // Texts take keys 1 to 12 in list order, from statusCaption_ to returnNote_. The hints start
    // at 20, so seven more texts fit. The Pause button is left out because its caption switches
    // between two constants in UpdateStatusLabels().
    int number = 1;
    for (QWidget* control : std::initializer_list<QWidget*>{
             statusCaption_, timeCaption_, fileOneCaption_, fileTwoCaption_, stopButton_, nextButton_, allFilesCaption_,
             duplicatesCaption_, duplicatesSizeCaption_, patienceNote_, skipScreenBox_, returnNote_})
        c->addProperty(number++, control, "text");
    // The eleven hints take keys 20 to 30. The accessible names bring their own numbers, starting
    // at 45, so hints can grow up to 44 before they collide.
    number = 20;
    for (const auto& [control, text] : hints)
        c->addProperty(number++, control, options::kHintProperty);
    for (const auto& [key, control, text] : names)
        c->addProperty(key, control, "accessibleName");
}

void ProgressWindow::ChangeStatusLabel1(std::string constant)
{
    statusConstant_ = std::move(constant);
    statusValue_->setText(lang::qLangConst(statusConstant_));
}

// Writes the headline at once, whatever the stopped or paused state. The next UpdateStatusLabels()
// puts the stopped or paused text back over it if that state still holds.
void ProgressWindow::ChangeStatusLabel2(std::string constant)
{
    headlineConstant_ = std::move(constant);
    statusHeadline_->setText(lang::qLangConst(headlineConstant_));
}

// Can be called at any time and repeatedly, since it rebuilds the texts from stored state. The
// headline has a fixed precedence: a pause during psScanning wins over stopped_, which wins over
// headlineConstant_. That is why the pause check comes last; moved above the first headline
// assignment, its text would be overwritten.
void ProgressWindow::UpdateStatusLabels()
{
    statusValue_->setText(lang::qLangConst(statusConstant_));
    statusHeadline_->setText(lang::qLangConst(stopped_ ? "CONST_SearchStopped" : headlineConstant_));
    overallBar_->setTextVisible(stopped_);
    problemsLink_->setText(QString::fromStdString(results::UnreadPlacesText(problems_)));
    problemsLink_->setVisible(problems_ > 0);
    if (stopped_)
        overallBar_->setFormat(lang::qLangConstFmt("CONST_StoppedAt", {overallBar_->value()}));
    pauseButton_->setText(lang::qLangConst(state_.Pause ? "CONST_RESUME" : "CONST_PAUSE"));
    if (state_.Pause && state_.Status == psScanning)
        statusHeadline_->setText(lang::qLangConst("CONST_Process_Paused"));
}

// Keeps the requested style apart from what the bar shows, so a pause can halt the marquee and
// resuming can bring it back without the caller. GetProgressbarStyle() therefore still reports the
// marquee while paused.
void ProgressWindow::SetProgressbarStyle(BarStyle style)
{
    barStyle_ = style;
    ShowBarStyle();
}

// A marquee moves only while the search does: paused, it stands still.
void ProgressWindow::ShowBarStyle()
{
    // QProgressBar draws its moving busy indicator when minimum and maximum are both 0. Switching
    // to that range resets a position above 0, such as 40, so the position has to be set again
    // after returning to 0 to 100.
    const bool moving = barStyle_ == BarStyle::pbstMarquee && !state_.Pause;
    overallBar_->setRange(0, moving ? 0 : 100);
}

// With the range 0 to 100, QProgressBar ignores a value outside it and keeps the old position.
void ProgressWindow::SetProgressBarPosition(int position)
{
    overallBar_->setValue(position);
}

// Running is the range 0 to 0, which Qt animates; stopped is 0 to 1 at value 0, an empty bar, and
// hidden. The busy state for accessibility goes to the overall bar, not to the spinner.
void ProgressWindow::SetSpinnerRunning(bool running)
{
    accessibility::SetBusy(overallBar_, running);
    spinner_->setRange(0, running ? 0 : 1);
    spinner_->setValue(0);
    spinner_->setVisible(running);
}

// The maximum set in SetSpinnerRunning() serves as the flag. Visibility would not do, as the
// spinner also counts as invisible while the window around it is hidden.
bool ProgressWindow::SpinnerRunning() const
{
    return spinner_->maximum() == 0;
}

void ProgressWindow::ShowProblems(size_t count)
{
    problems_ = count;
    UpdateStatusLabels();
}

// Set the final bar position before calling this with true: the "stopped at" text takes
// overallBar_->value() at that moment and does not follow later moves until the labels are updated
// again.
void ProgressWindow::ShowStopped(bool stopped)
{
    stopped_ = stopped;
    UpdateStatusLabels();
}

// Changes only the caption, not state_.Pause. The next UpdateStatusLabels() chooses by the flag
// again, so the caption lasts only if the flag is cleared too.
void ProgressWindow::ShowPauseCaption()
{
    pauseButton_->setText(lang::qLangConst("CONST_PAUSE"));
}

// Never waits: the worker rests at its next pause point, the window goes on painting, and the
// paused time is taken out of the elapsed time when the search resumes.
void ProgressWindow::PauseButtonClick()
{
    // exchange() returns the old value, which tells what the click meant: false before means this
    // click pauses, true means it resumes. A pause clicked at 5000 and ended at 8000 reaches the
    // clock as PauseAt(5000) and ResumeAt(8000), 3000 ms apart.
    const bool wasPaused = state_.Pause.exchange(!state_.Pause);
    if (wasPaused) {
        clock_.ResumeAt(now_());
        SetSpinnerRunning(true);
    } else {
        clock_.PauseAt(now_());
        SetSpinnerRunning(false);
    }
    // Both calls read state_.Pause, so they must follow the exchange; before it, the marquee and
    // the button caption would show the previous state.
    ShowBarStyle();
    UpdateStatusLabels();
}

}  // namespace zendrik::search
