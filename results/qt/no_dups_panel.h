#pragma once
// The panel that tells a search found nothing: a caption bar "Information" that moves the
// panel within its parent, a picture, the message, a "New Search" button and a close button.

#include <QFrame>
#include <QPoint>

class QLabel;
class QPushButton;
class QToolButton;

namespace zendrik::results {

class NoDuplicatesPanel : public QFrame {
    Q_OBJECT
public:
    static constexpr QSize kSize{327, 166};

    explicit NoDuplicatesPanel(QWidget* parent = nullptr);

    QLabel* Caption = nullptr;
    QLabel* Message = nullptr;
    QPushButton* AdvGlowButton1 = nullptr;  // New Search
    QToolButton* NoDupesPanelCloseButton = nullptr;

signals:
    void newSearchRequested();
    // The close button hid the panel.
    void closed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void close();

    QPoint dragOffset_;
    bool dragging_ = false;
};

}  // namespace zendrik::results
