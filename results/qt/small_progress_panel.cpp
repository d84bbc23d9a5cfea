#include "results/qt/small_progress_panel.h"

#include "base/accessibility/accessible_interfaces.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QStyle>
#include <QToolButton>

namespace zendrik::results {

SmallProgressPanel::SmallProgressPanel(QWidget* parent)
    : QFrame(parent),
      SmallProgressBar(new QProgressBar(this)),
      SmallLoadingLabel(new QLabel(this)),
      JvBitmapButton1(new QToolButton(this))
{
    setObjectName(QStringLiteral("SmallLoadingPanel"));
    setFrameShape(QFrame::StyledPanel);
    SmallProgressBar->setObjectName(QStringLiteral("SmallProgressBar"));
    SmallProgressBar->setTextVisible(false);
    SmallProgressBar->setAccessibleName(QStringLiteral("Progress"));
    SmallLoadingLabel->setObjectName(QStringLiteral("SmallLoadingLabel"));
    SmallLoadingLabel->setTextFormat(Qt::PlainText);
    JvBitmapButton1->setObjectName(QStringLiteral("JvBitmapButton1"));
    JvBitmapButton1->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
    JvBitmapButton1->setAutoRaise(true);
    JvBitmapButton1->setAccessibleName(QStringLiteral("Cancel"));
    JvBitmapButton1->setToolTip(JvBitmapButton1->accessibleName());

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(2, 2, 2, 2);
    row->addWidget(JvBitmapButton1);
    auto* column = new QVBoxLayout;
    column->setSpacing(1);
    column->addWidget(SmallProgressBar);
    column->addWidget(SmallLoadingLabel);
    row->addLayout(column, 1);

    connect(JvBitmapButton1, &QToolButton::clicked, this, &SmallProgressPanel::cancelClicked);
    hide();
}

void SmallProgressPanel::ShowSmallProgress(int maximum, std::function<void()> cancel)
{
    if (maximum < 0)
        return;
    maximum_ = maximum;
    SmallProgressBar->setRange(0, maximum);
    SmallProgressBar->setValue(0);
    SmallLoadingLabel->clear();
    onCancel_ = std::move(cancel);
    JvBitmapButton1->setVisible(static_cast<bool>(onCancel_));
    accessibility::SetBusy(SmallProgressBar, true);
    show();
}

void SmallProgressPanel::SetSmallProgressPos(int value)
{
    if (value >= SmallProgressBar->minimum() && value <= SmallProgressBar->maximum())
        SmallProgressBar->setValue(value);
}

void SmallProgressPanel::SetSmallProgressStyle(SmallProgressStyle style)
{
    // A bar without a range is Qt's marquee.
    SmallProgressBar->setRange(0, style == SmallProgressStyle::Marquee ? 0 : maximum_);
}

void SmallProgressPanel::SetSmallProgressText(const QString& text)
{
    SmallLoadingLabel->setText(text);
}

void SmallProgressPanel::HideSmallProgress()
{
    accessibility::SetBusy(SmallProgressBar, false);
    hide();
}

void SmallProgressPanel::cancelClicked()
{
    if (onCancel_)
        onCancel_();
}

}  // namespace zendrik::results
