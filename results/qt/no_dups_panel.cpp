#include "results/qt/no_dups_panel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace zendrik::results {

NoDuplicatesPanel::NoDuplicatesPanel(QWidget* parent)
    : QFrame(parent),
      Caption(new QLabel(QStringLiteral("Information"), this)),
      Message(new QLabel(QStringLiteral("No Duplicate Files found."), this)),
      AdvGlowButton1(new QPushButton(QStringLiteral("New Search"), this)),
      NoDupesPanelCloseButton(new QToolButton(this))
{
    setObjectName(QStringLiteral("NoDupsPanel"));
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    setAccessibleName(QStringLiteral("Information"));
    Caption->setObjectName(QStringLiteral("NoDupsPanelCaption"));
    Caption->setForegroundRole(QPalette::HighlightedText);
    Caption->setMargin(4);
    Caption->setCursor(Qt::SizeAllCursor);
    Caption->installEventFilter(this);
    Message->setObjectName(QStringLiteral("NoDupsPanelMessage"));
    Message->setWordWrap(true);
    AdvGlowButton1->setObjectName(QStringLiteral("AdvGlowButton1"));
    NoDupesPanelCloseButton->setObjectName(QStringLiteral("NoDupesPanelCloseButton"));
    // A light cross that stands out on the caption bar.
    NoDupesPanelCloseButton->setText(QStringLiteral("\u00D7"));
    NoDupesPanelCloseButton->setAutoRaise(true);
    NoDupesPanelCloseButton->setForegroundRole(QPalette::HighlightedText);
    QPalette light = NoDupesPanelCloseButton->palette();
    light.setColor(QPalette::ButtonText, light.color(QPalette::HighlightedText));
    NoDupesPanelCloseButton->setPalette(light);
    QFont bold = NoDupesPanelCloseButton->font();
    bold.setBold(true);
    NoDupesPanelCloseButton->setFont(bold);
    NoDupesPanelCloseButton->setAccessibleName(QStringLiteral("Close"));
    NoDupesPanelCloseButton->setToolTip(NoDupesPanelCloseButton->accessibleName());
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
    captionRow->addWidget(Caption, 1);
    captionRow->addWidget(NoDupesPanelCloseButton);
    auto* messageRow = new QHBoxLayout;
    messageRow->setContentsMargins(12, 8, 12, 0);
    messageRow->addWidget(picture);
    messageRow->addWidget(Message, 1);
    auto* buttonRow = new QHBoxLayout;
    buttonRow->setContentsMargins(12, 0, 12, 12);
    buttonRow->addStretch(1);
    buttonRow->addWidget(AdvGlowButton1);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(1, 1, 1, 1);
    column->addWidget(captionBar);
    column->addLayout(messageRow, 1);
    column->addLayout(buttonRow);

    connect(AdvGlowButton1, &QPushButton::clicked, this, &NoDuplicatesPanel::newSearchRequested);
    connect(NoDupesPanelCloseButton, &QToolButton::clicked, this, &NoDuplicatesPanel::close);
    hide();
}

void NoDuplicatesPanel::close()
{
    hide();
    resize(0, 0);
    emit closed();
}

bool NoDuplicatesPanel::eventFilter(QObject* watched, QEvent* event)
{
    // Dragging the caption moves the panel, kept inside its parent.
    if (watched != Caption)
        return false;
    const auto* mouse = static_cast<QMouseEvent*>(event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        dragging_ = mouse->button() == Qt::LeftButton;
        dragOffset_ = Caption->mapTo(this, mouse->position().toPoint());
        return dragging_;
    case QEvent::MouseMove:
        if (dragging_ && parentWidget()) {
            const QPoint wanted = parentWidget()->mapFromGlobal(mouse->globalPosition().toPoint()) - dragOffset_;
            const QRect room = parentWidget()->rect();
            move(std::clamp(wanted.x(), 0, std::max(0, room.width() - width())),
                 std::clamp(wanted.y(), 0, std::max(0, room.height() - height())));
        }
        return dragging_;
    case QEvent::MouseButtonRelease:
        return std::exchange(dragging_, false);
    default:
        return false;
    }
}

}  // namespace zendrik::results
