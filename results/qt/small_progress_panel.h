#pragma once
// The small progress panel that every long results command reports to: a cancel button at
// its left (shown only when the command can be cancelled), a bar and a line of text. Hidden
// unless a command runs.

#include <QFrame>

#include <functional>

class QLabel;
class QProgressBar;
class QToolButton;

namespace zendrik::lang {
class LanguageController;
}

namespace zendrik::results {

enum class SmallProgressStyle { Normal = 0, Marquee = 1 };

class SmallProgressPanel : public QFrame {
    Q_OBJECT
public:
    explicit SmallProgressPanel(QWidget* parent = nullptr);

    // A negative maximum does nothing; otherwise the panel shows at position 0 with an empty
    // text, and the cancel button runs `cancel` (no button without one).
    void ShowSmallProgress(int maximum, std::function<void()> cancel = {});
    // Values outside the bar's range leave the bar where it is.
    void SetSmallProgressPos(int value);
    void SetSmallProgressStyle(SmallProgressStyle style);
    void SetSmallProgressText(const QString& text);
    void HideSmallProgress();

    // The panel's texts, under the results window's language file keys 40 to 42.
    void registerTexts(lang::LanguageController& controller);

private:
    void cancelClicked();

    QProgressBar* bar_ = nullptr;
    QLabel* stepText_ = nullptr;  // what the command does now
    QToolButton* cancelButton_ = nullptr;

    int maximum_ = 0;
    std::function<void()> onCancel_;  // none: no cancel button
};

}  // namespace zendrik::results
