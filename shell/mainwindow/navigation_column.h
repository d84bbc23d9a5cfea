#pragma once
// The navigation column on the left of the main window: the logo, which leads back to
// the Welcome page, the four navigation buttons, the hint area and the "About & Help"
// link with its menu. It says what was clicked; the main window decides where to go.

#include "shell/mainwindow/main_window_decisions.h"

#include <QWidget>

#include <array>

class QAction;
class QLabel;
class QMenu;
class QPushButton;
class QToolButton;

namespace zendrik::lang {
class LanguageController;
}
namespace zendrik::options {
class HintSource;
}

namespace zendrik::mainwindow {

class NavigationColumn : public QWidget {
    Q_OBJECT
public:
    explicit NavigationColumn(QWidget* parent);

    // nullptr for NavButton::None.
    QPushButton* button(NavButton which) const;
    // The button of the page shown is drawn pressed; None releases them all.
    void setDown(NavButton which);
    void setHintText(const QString& html);
    // The menu's "Mail to a Friend" is off while the mail window is missing.
    void setMailEnabled(bool enabled);

    QPushButton* logo() const { return logo_; }
    QLabel* hintLabel() const { return hintLabel_; }
    QMenu* helpMenu() const { return helpMenu_; }
    QAction* aboutAction() const { return aboutAction_; }

    // Numbers the texts from number + 1 on: the buttons, the link and the logo; the
    // menu's separately, for they come later in the window's list.
    void registerTexts(lang::LanguageController& controller, int& number);
    void registerMenuTexts(lang::LanguageController& controller, int& number);
    void watchHints(options::HintSource& hints);
    // Texts built by code, and texts of another length, after a language switch.
    void OnLanguageChange();

signals:
    void clicked(NavButton which);
    void logoClicked();
    void mailRequested();
    void aboutRequested();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildHelpMenu();
    void placeControls();

    QPushButton* logo_;
    std::array<QPushButton*, 4> buttons_;  // in the order of NavButton, None left out
    QLabel* hintLabel_;
    QToolButton* aboutLink_;
    QMenu* helpMenu_ = nullptr;
    QAction* mailAction_ = nullptr;
    QAction* aboutAction_ = nullptr;
};

}  // namespace zendrik::mainwindow
