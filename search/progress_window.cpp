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
    StatusLabel = label(this, "StatusLabel", QStringLiteral("Status:"));
    StatusLabel1 = value(this, "StatusLabel1", StatusLabel);
    StatusLabel2 = value(this, "StatusLabel2", StatusLabel);
    QFont large = StatusLabel2->font();
    large.setBold(true);
    large.setPointSizeF(large.pointSizeF() * 1.4);
    StatusLabel2->setFont(large);
    StatusLabel2->setStyleSheet(QStringLiteral("color: #1e5aa8"));
    TimeLabel = label(this, "TimeLabel", QStringLiteral("Elapsed Time:"));
    TimeLabelContent = value(this, "TimeLabelContent", TimeLabel, QStringLiteral("00:00:00"));
    Label2 = label(this, "Label2", QStringLiteral("File No 1"));
    FileOneLabelContent = value(this, "FileOneLabelContent", Label2);
    FileTwoLabel = label(this, "FileTwoLabel", QStringLiteral("File No 2"));
    File2LabelContent = value(this, "File2LabelContent", FileTwoLabel);
    for (QLabel* name : {FileOneLabelContent, File2LabelContent}) {
        name->setTextFormat(Qt::PlainText);
        name->setMinimumWidth(1);  // a long name must not widen the window
    }
    Progressbar1 = named(new QProgressBar(this), "Progressbar1");
    Progressbar1->setRange(0, 100);
    Progressbar1->setTextVisible(false);
    Label5 = value(this, "Label5", Progressbar1, QString());
    Label5->setFont(large);
    // Room for "100%" from the start, so the bar beside it keeps its width as the figure grows.
    Label5->setMinimumWidth(QFontMetrics(large).horizontalAdvance(QStringLiteral("100%")));
    Label5->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    AdvCircularProgress1 = named(new QProgressBar(this), "AdvCircularProgress1");
    AdvCircularProgress1->setTextVisible(false);
    AdvCircularProgress1->setMaximumWidth(64);
    SetSpinnerRunning(false);

    PauseButton = named(new QPushButton(QStringLiteral("Pause"), this), "PauseButton");
    StopButton = named(new QPushButton(QStringLiteral("Stop"), this), "StopButton");
    CancelButton = named(new QPushButton(QStringLiteral("Next"), this), "CancelButton");

    Label3 = label(this, "Label3", QStringLiteral("All Files:"));
    Label_AllFilesCount = value(this, "Label_AllFilesCount", Label3, QStringLiteral("0"));
    Label_AllFilesCount->setTextFormat(Qt::RichText);
    Label6 = label(this, "Label6", QStringLiteral("Duplicate Files:"));
    Label_FilesOnListCount = value(this, "Label_FilesOnListCount", Label6, QStringLiteral("0"));
    Label7 = label(this, "Label7", QStringLiteral("Diskspace used:"));
    Label_FilesOnListFileSize = value(this, "Label_FilesOnListFileSize", Label7, QStringLiteral("0"));
    ProblemsButton = named(new QPushButton(this), "ProblemsButton");
    ProblemsButton->setFlat(true);
    ProblemsButton->setCursor(Qt::PointingHandCursor);
    // A warning's colour with the contrast of body text on white.
    ProblemsButton->setStyleSheet(QStringLiteral("QPushButton { color: #9a3412; text-decoration: underline; "
                                                 "text-align: left; border: none; padding: 0; }"));
    ProblemsButton->hide();

    Label_PleaseBePatientEx = label(this, "Label_PleaseBePatientEx", QStringLiteral("!"));
    HTMLabel_PleaseBePatient = label(
        this, "HTMLabel_PleaseBePatient",
        QStringLiteral("This process may take up to several minutes to complete<br>as high quantities of "
                       "directories and files are being compared.<br>Please be patient."));
    HTMLabel_PleaseBePatient->setTextFormat(Qt::RichText);
    HTMLabel_PleaseBePatient->setStyleSheet(QStringLiteral("color: grey; font-style: italic"));
    Label_PleaseBePatientEx->setStyleSheet(QStringLiteral("color: silver; font-style: italic; font-size: 24pt"));
    HTMLabel_PleaseBePatient->hide();
    Label_PleaseBePatientEx->hide();

    cxCheckBox1 = named(new QCheckBox(QStringLiteral("Skip this screen automatically when finished"), this),
                        "cxCheckBox1");
    Label1 = label(this, "Label1",
                   QStringLiteral("You can always return to this screen using the \"View Results\" button."));
    Label1->setWordWrap(true);

    auto* grid = new QGridLayout;
    int row = 0;
    const auto addRow = [&](QWidget* caption, QWidget* value) {
        grid->addWidget(caption, row, 0);
        grid->addWidget(value, row++, 1, 1, 2);
    };
    addRow(StatusLabel, StatusLabel1);
    addRow(TimeLabel, TimeLabelContent);
    addRow(Label2, FileOneLabelContent);
    addRow(FileTwoLabel, File2LabelContent);
    grid->addWidget(Progressbar1, row, 0, 1, 2);
    grid->addWidget(Label5, row++, 2);
    addRow(Label3, Label_AllFilesCount);
    addRow(Label6, Label_FilesOnListCount);
    addRow(Label7, Label_FilesOnListFileSize);
    grid->addWidget(ProblemsButton, row++, 0, 1, 3);
    grid->setColumnStretch(1, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(PauseButton);
    buttons->addWidget(StopButton);
    buttons->addWidget(CancelButton);
    buttons->addStretch(1);
    buttons->addWidget(AdvCircularProgress1);

    auto* patience = new QHBoxLayout;
    patience->addWidget(Label_PleaseBePatientEx);
    patience->addWidget(HTMLabel_PleaseBePatient, 1);

    auto* column = new QVBoxLayout(this);
    column->addLayout(buttons);
    column->addWidget(StatusLabel2);
    column->addLayout(grid);
    column->addLayout(patience);
    column->addStretch(1);
    column->addWidget(cxCheckBox1);
    column->addWidget(Label1);

    // The stored option decides whether the Results page follows a search; the box shows it.
    cxCheckBox1->setChecked(options_.value().skipResultsScreen);
    connect(&options_, &settings::Options::changed, this,
            [this] { cxCheckBox1->setChecked(options_.value().skipResultsScreen); });
    connect(cxCheckBox1, &QCheckBox::toggled, this,
            [this](bool on) { options_.edit([on](settings::OptionsValue& o) { o.skipResultsScreen = on; }); });
    connect(PauseButton, &QPushButton::clicked, this, &ProgressWindow::PauseButtonClick);
    connect(StopButton, &QPushButton::clicked, this, &ProgressWindow::stopRequested);
    connect(CancelButton, &QPushButton::clicked, this, &ProgressWindow::nextRequested);
    connect(ProblemsButton, &QPushButton::clicked, this, &ProgressWindow::problemsRequested);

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
    const auto hintOf = [](const QWidget* control) -> Compose {
        return [control] { return options::hintOf(control); };
    };
    const auto hintWith = [](const QWidget* control, const char* glue, const QLabel* value) -> Compose {
        return [=] { return options::hintOf(control) + QLatin1String(glue) + value->text(); };
    };
    struct Rule {
        std::initializer_list<QWidget*> controls;
        Compose text;
        bool clearOnLeave;
    };
    const Rule rules[] = {
        {{PauseButton}, hintOf(PauseButton), false},
        {{StopButton}, hintOf(StopButton), false},
        {{CancelButton}, hintOf(CancelButton), false},
        {{Label1}, hintOf(Label1), true},
        {{Label2, FileOneLabelContent, FileTwoLabel, File2LabelContent}, hintOf(Label2), false},
        {{StatusLabel, StatusLabel1, StatusLabel2, Label5}, hintWith(StatusLabel, "<br>", StatusLabel2), false},
        {{TimeLabel, TimeLabelContent}, hintWith(TimeLabel, "<br>", TimeLabelContent), false},
        {{Progressbar1}, hintWith(Progressbar1, ": ", Label5), false},
        {{Label3, Label_AllFilesCount},
         [this] { return options::hintOf(Label3) + QLatin1Char(' ') + WithoutTags(Label_AllFilesCount->text()); },
         true},
        {{Label6, Label_FilesOnListCount}, hintWith(Label6, " ", Label_FilesOnListCount), true},
        {{Label7, Label_FilesOnListFileSize}, hintWith(Label7, " ", Label_FilesOnListFileSize), true},
        {{cxCheckBox1}, [this] { return skipScreenHint_ ? skipScreenHint_() : QString(); }, false},
        {{this}, [] { return QString(); }, false},
    };
    for (const Rule& rule : rules)
        for (QWidget* control : rule.controls)
            hints->watch(control, rule.text, rule.clearOnLeave);
}

void ProgressWindow::setSkipScreenHint(std::function<QString()> hint)
{
    skipScreenHint_ = std::move(hint);
}

void ProgressWindow::registerTexts(lang::LanguageNotifier& notifier)
{
    const std::pair<QWidget*, const char*> hints[] = {
        {StatusLabel, "Current status"},
        {TimeLabel, "Time spent on search"},
        {Label2, "Currently compared Files"},
        {Progressbar1, "Overall Progress"},
        {PauseButton, "Pause / Resume Search"},
        {StopButton, "Abort Search"},
        {CancelButton, "Click here to display the duplicate files"},
        {Label3, "<b>All Files</b> in search destination (Size):"},
        {Label6, "Duplicate Files found:"},
        {Label7, "Diskspace used by duplicate files:"},
        {Label1, "You can always return to this screen using the <B>View Results</B> button!"},
    };
    for (const auto& [control, text] : hints)
        options::setHint(control, QString::fromLatin1(text));
    // The value labels are named by their captions and read with their values (ValueLabel);
    // the note reads as it stands. Numbers 40 to 52 of the language file named them once.
    const std::tuple<int, QWidget*, const char*> names[] = {
        {45, Progressbar1, "Overall Progress"},
        {47, AdvCircularProgress1, "Search running"},
        {52, Label_PleaseBePatientEx, "Note"},
    };
    for (const auto& [number, control, text] : names)
        control->setAccessibleName(QString::fromLatin1(text));

    // The numbers are this window's language file keys: never renumber, only append.
    auto* c = new lang::LanguageController(this, QStringLiteral("StatusForm"), kValueMasks, notifier);
    int number = 1;
    for (QWidget* control :
         std::initializer_list<QWidget*>{StatusLabel, TimeLabel, Label2, FileTwoLabel, StopButton, CancelButton, Label3,
                                         Label6, Label7, HTMLabel_PleaseBePatient, cxCheckBox1, Label1})
        c->addProperty(number++, control, "text");
    number = 20;
    for (const auto& [control, text] : hints)
        c->addProperty(number++, control, options::kHintProperty);
    for (const auto& [key, control, text] : names)
        c->addProperty(key, control, "accessibleName");
}

void ProgressWindow::ChangeStatusLabel1(std::string constant)
{
    StatusLabel1DefConst = std::move(constant);
    StatusLabel1->setText(lang::qLangConst(StatusLabel1DefConst));
}

void ProgressWindow::ChangeStatusLabel2(std::string constant)
{
    StatusLabel2DefConst = std::move(constant);
    StatusLabel2->setText(lang::qLangConst(StatusLabel2DefConst));
}

void ProgressWindow::UpdateStatusLabels()
{
    StatusLabel1->setText(lang::qLangConst(StatusLabel1DefConst));
    StatusLabel2->setText(lang::qLangConst(stopped_ ? "CONST_SearchStopped" : StatusLabel2DefConst));
    Progressbar1->setTextVisible(stopped_);
    ProblemsButton->setText(QString::fromStdString(results::UnreadPlacesText(problems_)));
    ProblemsButton->setVisible(problems_ > 0);
    if (stopped_)
        Progressbar1->setFormat(lang::qLangConstFmt("CONST_StoppedAt", {Progressbar1->value()}));
    PauseButton->setText(lang::qLangConst(state_.Pause ? "CONST_RESUME" : "CONST_PAUSE"));
    if (state_.Pause && state_.Status == psScanning)
        StatusLabel2->setText(lang::qLangConst("CONST_Process_Paused"));
}

void ProgressWindow::SetProgressbarStyle(BarStyle style)
{
    barStyle_ = style;
    ShowBarStyle();
}

// A marquee moves only while the search does: paused, it stands still.
void ProgressWindow::ShowBarStyle()
{
    const bool moving = barStyle_ == BarStyle::pbstMarquee && !state_.Pause;
    Progressbar1->setRange(0, moving ? 0 : 100);
}

void ProgressWindow::SetProgressBarPosition(int position)
{
    Progressbar1->setValue(position);
}

void ProgressWindow::SetSpinnerRunning(bool running)
{
    accessibility::SetBusy(Progressbar1, running);
    AdvCircularProgress1->setRange(0, running ? 0 : 1);
    AdvCircularProgress1->setValue(0);
    AdvCircularProgress1->setVisible(running);
}

bool ProgressWindow::SpinnerRunning() const
{
    return AdvCircularProgress1->maximum() == 0;
}

void ProgressWindow::ShowProblems(size_t count)
{
    problems_ = count;
    UpdateStatusLabels();
}

void ProgressWindow::ShowStopped(bool stopped)
{
    stopped_ = stopped;
    UpdateStatusLabels();
}

void ProgressWindow::ShowPauseCaption()
{
    PauseButton->setText(lang::qLangConst("CONST_PAUSE"));
}

// Never waits: the worker rests at its next pause point, the window goes on painting, and the
// paused time is taken out of the elapsed time when the search resumes.
void ProgressWindow::PauseButtonClick()
{
    const bool wasPaused = state_.Pause.exchange(!state_.Pause);
    if (wasPaused) {
        clock_.ResumeAt(now_());
        SetSpinnerRunning(true);
    } else {
        clock_.PauseAt(now_());
        SetSpinnerRunning(false);
    }
    ShowBarStyle();
    UpdateStatusLabels();
}

}  // namespace zendrik::search
