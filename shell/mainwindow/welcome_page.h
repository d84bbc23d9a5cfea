#pragma once
// The Welcome page: three rows, each an image button with its title and caption, for a
// new search, the product's web site and telling a friend. The rows keep together in
// the middle of the content card, whatever its size.

#include <QWidget>

#include <array>

class QAbstractButton;
class QLabel;

namespace zendrik::lang {
class LanguageController;
}
namespace zendrik::options {
class HintSource;
}

namespace zendrik::mainwindow {

class WelcomePage : public QWidget {
    Q_OBJECT
public:
    struct Row {
        QAbstractButton* button;
        QLabel* title;
        QLabel* caption;
    };

    // searchHint: the hint of the image button that starts a new search.
    WelcomePage(const QString& searchHint, QWidget* parent);

    const Row& searchRow() const { return search_; }
    const Row& webRow() const { return web_; }
    const Row& mailRow() const { return mail_; }

    // The mail row is off, and drawn so, while the mail window is missing.
    void setMailEnabled(bool enabled);

    // Numbers the texts from number + 1 on: the hints, the titles, the captions.
    void registerTexts(lang::LanguageController& controller, int& number);
    void watchHints(options::HintSource& hints);
    // Texts of another length after a language switch.
    void OnLanguageChange();

signals:
    void newSearchRequested();
    void webSiteRequested();
    void mailRequested();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeRows();
    std::array<const Row*, 3> rows() const { return {&search_, &web_, &mail_}; }

    Row search_;
    Row web_;
    Row mail_;
};

}  // namespace zendrik::mainwindow
