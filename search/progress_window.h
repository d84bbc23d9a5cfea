#pragma once
// The progress window on the Processing page: the state of the search, its elapsed time, the
// pair of files being compared, the overall bar with its percentage, a spinner, the three
// counters and the Pause, Stop and Next buttons. It holds no search logic: the search session
// writes into it; Pause and Resume act on the shared pause request here, the other buttons
// are signals.

#include <QWidget>

#include <cstdint>
#include <functional>
#include <string>

class QCheckBox;
class QLabel;
class QProgressBar;
class QPushButton;

namespace zendrik {
struct OperationState;
}
namespace zendrik::lang {
class LanguageNotifier;
}
namespace zendrik::settings {
class Options;
}

namespace zendrik::search {

struct SearchClock;

enum class BarStyle { pbstNormal, pbstMarquee };

class ProgressWindow : public QWidget {
    Q_OBJECT
public:
    // `now` is the monotonic millisecond clock the pauses are measured with; they are entered
    // on the running search's `clock`.
    ProgressWindow(OperationState& state, SearchClock& clock, settings::Options& options,
                   lang::LanguageNotifier& notifier, std::function<int64_t()> now, QWidget* parent = nullptr);

    // The state labels show language constants by name, so a language switch re-translates them.
    void ChangeStatusLabel1(std::string constant);
    void ChangeStatusLabel2(std::string constant);
    void UpdateStatusLabels();

    void SetProgressbarStyle(BarStyle style);
    BarStyle GetProgressbarStyle() const { return barStyle_; }
    void SetProgressBarPosition(int position);
    void SetSpinnerRunning(bool running);
    bool SpinnerRunning() const;
    // The Pause button back to "Pause", as a search starts or is stopped.
    void ShowPauseCaption();
    // How many places the search that ended could not read: a link to the log says so, hidden
    // for none.
    void ShowProblems(size_t count);
    // Whether the search that ended was stopped: a stopped search says so in the large state line
    // and on its bar, which stays where it stood. A new search clears it.
    void ShowStopped(bool stopped);
    // The box "Skip this screen..." changes a stored option; hovering it shows that option's hint.
    void setSkipScreenHint(std::function<QString()> hint);
    // Next is offered once a search has ended; Stop and Pause only while one runs.
    void ShowRunning(bool running);
    bool NextEnabled() const;
    // The advice to be patient, shown once a search has run for a while.
    void ShowPatienceNote(bool shown);
    void ShowComparedFiles(const QString& fileOne, const QString& fileTwo);
    void ShowElapsedTime(const QString& elapsed);
    // The percentage beside the bar: empty for none, hidden once the search has ended.
    void ShowPercent(const QString& percent);
    void ShowPercentLabel(bool shown);
    void ShowStatistics(const QString& allFiles, const QString& duplicates, const QString& duplicatesSize);

signals:
    void stopRequested();
    void nextRequested();
    void problemsRequested();
    void hintRequested(const QString& text);

private:
    void build();
    void watchHints();
    void registerTexts(lang::LanguageNotifier& notifier);
    void PauseButtonClick();
    void ShowBarStyle();

    OperationState& state_;
    SearchClock& clock_;
    settings::Options& options_;
    std::function<int64_t()> now_;
    std::function<QString()> skipScreenHint_;
    std::string statusConstant_ = "CONST_Preperation";
    std::string headlineConstant_ = "CONST_Preperation";
    BarStyle barStyle_ = BarStyle::pbstNormal;
    bool stopped_ = false;
    size_t problems_ = 0;

    QLabel* statusCaption_ = nullptr;
    QLabel* statusValue_ = nullptr;
    QLabel* statusHeadline_ = nullptr;
    QLabel* timeCaption_ = nullptr;
    QLabel* elapsedTime_ = nullptr;
    QLabel* fileOneCaption_ = nullptr;
    QLabel* fileOne_ = nullptr;
    QLabel* fileTwoCaption_ = nullptr;
    QLabel* fileTwo_ = nullptr;
    QProgressBar* overallBar_ = nullptr;
    QLabel* percentLabel_ = nullptr;
    QProgressBar* spinner_ = nullptr;
    QPushButton* pauseButton_ = nullptr;
    QPushButton* stopButton_ = nullptr;
    QPushButton* nextButton_ = nullptr;
    QLabel* allFilesCaption_ = nullptr;
    QLabel* allFilesCount_ = nullptr;
    QLabel* duplicatesCaption_ = nullptr;
    QLabel* duplicatesCount_ = nullptr;
    QLabel* duplicatesSizeCaption_ = nullptr;
    QLabel* duplicatesSize_ = nullptr;
    QPushButton* problemsLink_ = nullptr;  // opens the log with the places not read
    QLabel* patienceNote_ = nullptr;
    QLabel* patienceMark_ = nullptr;
    QCheckBox* skipScreenBox_ = nullptr;
    QLabel* returnNote_ = nullptr;
};

}  // namespace zendrik::search
