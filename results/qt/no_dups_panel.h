#pragma once
// The panel that tells a search found nothing: a caption bar "Information" that moves the
// panel within its parent, a picture, the message, a "New Search" button and a close button.

#include <QFrame>
#include <QPoint>

class QLabel;
class QPushButton;
class QToolButton;

namespace zendrik::lang {
class LanguageController;
}

namespace zendrik::results {

class NoDuplicatesPanel : public QFrame {
    Q_OBJECT
public:
    static constexpr QSize kSize{327, 166};

    explicit NoDuplicatesPanel(QWidget* parent = nullptr);

    // The panel's texts, under the results window's language file keys 33 to 39.
    void registerTexts(lang::LanguageController& controller);
    // The button whose hint the results window's hint line shows.
    QWidget* newSearchButton() const;

signals:
    void newSearchRequested();
    // The close button hid the panel.
    void closed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void close();

    QLabel* caption_ = nullptr;
    QLabel* message_ = nullptr;
    QPushButton* newSearchButton_ = nullptr;
    QToolButton* closeButton_ = nullptr;
    QPoint dragOffset_;
    bool dragging_ = false;
};

}  // namespace zendrik::results
