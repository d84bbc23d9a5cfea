/*
 * Builds a framed notice from child widgets and layouts, hidden until someone shows it. A click on
 * the search button goes straight out as newSearchRequested, while the close button first hides
 * the panel and then emits closed. The caption is a plain label: the panel filters its events and
 * turns a left-button drag into moves, with dragging_ and dragOffset_ carrying the state from
 * press to release. The English texts set in the constructor are starting values of properties
 * that registerTexts hands to a language controller.
 */
#include "results/qt/no_dups_panel.h"

#include "base/lang/qt/language_controller.h"
#include "base/widgets/hint_source.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSinglePointEvent>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace zendrik::results {

NoDuplicatesPanel::NoDuplicatesPanel(QWidget* parent)
    : QFrame(parent),
      caption_(new QLabel(QStringLiteral("Information"), this)),
      message_(new QLabel(QStringLiteral("No Duplicate Files found."), this)),
      newSearchButton_(new QPushButton(QStringLiteral("New Search"), this)),
      closeButton_(new QToolButton(this))
{
    setObjectName(QStringLiteral("NoDupsPanel"));
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    setAccessibleName(QStringLiteral("Information"));
    // The hint of the main window's New Search button.
    options::setHint(newSearchButton_, QStringLiteral("Start <B>New Search</B>. Find Duplicate Files"));
    caption_->setObjectName(QStringLiteral("NoDupsPanelCaption"));
    caption_->setForegroundRole(QPalette::HighlightedText);
    caption_->setMargin(4);
    caption_->setCursor(Qt::SizeAllCursor);
    // The label's events pass through eventFilter first, which makes it a drag handle without a
    // QLabel subclass.
    caption_->installEventFilter(this);
    message_->setObjectName(QStringLiteral("NoDupsPanelMessage"));
    message_->setWordWrap(true);
    newSearchButton_->setObjectName(QStringLiteral("AdvGlowButton1"));
    closeButton_->setObjectName(QStringLiteral("NoDupesPanelCloseButton"));
    // A light cross that stands out on the caption bar.
    closeButton_->setText(QStringLiteral("\u00D7"));
    closeButton_->setAutoRaise(true);
    closeButton_->setForegroundRole(QPalette::HighlightedText);
    QPalette light = closeButton_->palette();
    // Styles commonly paint a tool button's text in ButtonText whatever its foreground role, so
    // that colour is replaced too. The palette is a copy and takes effect only through setPalette.
    light.setColor(QPalette::ButtonText, light.color(QPalette::HighlightedText));
    closeButton_->setPalette(light);
    QFont bold = closeButton_->font();
    bold.setBold(true);
    closeButton_->setFont(bold);
    closeButton_->setAccessibleName(QStringLiteral("Close"));
    closeButton_->setToolTip(closeButton_->accessibleName());
    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("NoDupsPanelPicture"));
    picture->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(48, 48));
    picture->setAccessibleName(QStringLiteral("Information"));

    // The caption bar runs under the close button too.
    auto* captionBar = new QWidget(this);
    captionBar->setObjectName(QStringLiteral("NoDupsPanelCaptionBar"));
    captionBar->setAutoFillBackground(true);
    captionBar->setBackgroundRole(QPalette::Highlight);
    auto* captionRow = new QHBoxLayout(captionBar);
    captionRow->setContentsMargins(0, 0, 0, 0);
    captionRow->setSpacing(0);
    captionRow->addWidget(caption_, 1);
    captionRow->addWidget(closeButton_);
    auto* messageRow = new QHBoxLayout;
    messageRow->setContentsMargins(12, 8, 12, 0);
    messageRow->addWidget(picture);
    messageRow->addWidget(message_, 1);
    auto* buttonRow = new QHBoxLayout;
    buttonRow->setContentsMargins(12, 0, 12, 12);
    buttonRow->addStretch(1);
    buttonRow->addWidget(newSearchButton_);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(1, 1, 1, 1);
    column->addWidget(captionBar);
    column->addLayout(messageRow, 1);
    column->addLayout(buttonRow);

    connect(newSearchButton_, &QPushButton::clicked, this, &NoDuplicatesPanel::newSearchRequested);
    connect(closeButton_, &QToolButton::clicked, this, &NoDuplicatesPanel::close);
    // An explicitly hidden child stays hidden when its parent is shown, so the panel needs a
    // show() of its own.
    hide();
}

void NoDuplicatesPanel::registerTexts(lang::LanguageController& controller)
{
    controller.addProperty(33, caption_, "text");
    controller.addProperty(34, message_, "text");
    controller.addProperty(35, newSearchButton_, "text");
    controller.addProperty(36, newSearchButton_, options::kHintProperty);
    controller.addProperty(37, closeButton_, "accessibleName");
    // The constructor copied the accessible name into the tool tip just once, so the tool tip
    // needs its own key to change with the language.
    controller.addProperty(38, closeButton_, "toolTip");
    controller.addProperty(39, this, "accessibleName");
}

QWidget* NoDuplicatesPanel::newSearchButton() const
{
    return newSearchButton_;
}

// Hides QWidget::close(), which is not virtual: a call through a QWidget pointer runs the base
// version and emits no closed().
void NoDuplicatesPanel::close()
{
    hide();
    // The size is given up as well, so the panel must be given one again before it is next shown.
    resize(0, 0);
    emit closed();
}

bool NoDuplicatesPanel::eventFilter(QObject* watched, QEvent* event)
{
    // Dragging the caption moves the panel, kept inside its parent.
    // The caption also gets paint, enter and other events that are no pointer events.
    if (watched != caption_ || !event->isSinglePointEvent())
        return false;
    const auto* mouse = static_cast<QSinglePointEvent*>(event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        // A press of another button clears the flag, which also ends a drag under way, and goes on
        // to the label.
        dragging_ = mouse->button() == Qt::LeftButton;
        // The grabbed point in panel coordinates. Grabbed at (50, 10) with the pointer now at
        // (200, 100) in the parent, the panel's corner belongs at (150, 90).
        dragOffset_ = caption_->mapTo(this, mouse->position().toPoint());
        return dragging_;
    case QEvent::MouseMove:
        if (dragging_ && parentWidget()) {
            // Global coordinates, because the caption moves along with the panel and positions
            // relative to it would shift with each move.
            const QPoint wanted = parentWidget()->mapFromGlobal(mouse->globalPosition().toPoint()) - dragOffset_;
            const QRect room = parentWidget()->rect();
            // std::clamp needs its upper bound no lower than its lower one, hence the max with 0:
            // a panel 327 wide may go to x = 673 in a parent 1000 wide, and stays at 0 in one 300
            // wide.
            move(std::clamp(wanted.x(), 0, std::max(0, room.width() - width())),
                 std::clamp(wanted.y(), 0, std::max(0, room.height() - height())));
        }
        return dragging_;
    case QEvent::MouseButtonRelease:
        // Clears the flag and returns its old value, so a release is swallowed only when it ended
        // a drag.
        return std::exchange(dragging_, false);
    default:
        return false;
    }
}

}  // namespace zendrik::results
