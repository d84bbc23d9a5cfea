/*
 * Shows the progress of one command at a time in a frame that stays hidden between commands.
 * ShowSmallProgress starts a run by resetting the bar, the text and the cancel callback; the
 * setters then update it, and HideSmallProgress ends it. The maximum is kept apart from the bar
 * because the marquee style overwrites the bar's range.
 */
#include "results/qt/small_progress_panel.h"

#include "base/accessibility/accessible_interfaces.h"
#include "base/lang/qt/language_controller.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QStyle>
#include <QToolButton>

namespace zendrik::results {

SmallProgressPanel::SmallProgressPanel(QWidget* parent)
    : QFrame(parent),
      bar_(new QProgressBar(this)),
      stepText_(new QLabel(this)),
      cancelButton_(new QToolButton(this))
{
    setObjectName(QStringLiteral("SmallLoadingPanel"));
    setFrameShape(QFrame::StyledPanel);
    bar_->setObjectName(QStringLiteral("SmallProgressBar"));
    bar_->setTextVisible(false);
    bar_->setAccessibleName(QStringLiteral("Progress"));
    stepText_->setObjectName(QStringLiteral("SmallLoadingLabel"));
    // Text with angle brackets in it, such as a file name, is shown as it is and not read as
    // markup.
    stepText_->setTextFormat(Qt::PlainText);
    cancelButton_->setObjectName(QStringLiteral("JvBitmapButton1"));
    cancelButton_->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
    cancelButton_->setAutoRaise(true);
    cancelButton_->setAccessibleName(QStringLiteral("Cancel"));
    cancelButton_->setToolTip(cancelButton_->accessibleName());

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(2, 2, 2, 2);
    row->addWidget(cancelButton_);
    auto* column = new QVBoxLayout;
    column->setSpacing(1);
    column->addWidget(bar_);
    column->addWidget(stepText_);
    row->addLayout(column, 1);

    connect(cancelButton_, &QToolButton::clicked, this, &SmallProgressPanel::cancelClicked);
    hide();
}

void SmallProgressPanel::ShowSmallProgress(int maximum, std::function<void()> cancel)
{
    if (maximum < 0)
        return;
    maximum_ = maximum;
    // A maximum of 0 makes the range 0 to 0, which Qt draws as a marquee.
    bar_->setRange(0, maximum);
    bar_->setValue(0);
    stepText_->clear();
    onCancel_ = std::move(cancel);
    cancelButton_->setVisible(static_cast<bool>(onCancel_));
    accessibility::SetBusy(bar_, true);
    show();
}

void SmallProgressPanel::SetSmallProgressPos(int value)
{
    // With a maximum of 10, 11 is ignored; during a marquee the range is 0 to 0, so only 0 gets
    // through.
    if (value >= bar_->minimum() && value <= bar_->maximum())
        bar_->setValue(value);
}

void SmallProgressPanel::SetSmallProgressStyle(SmallProgressStyle style)
{
    // A bar without a range is Qt's marquee.
    bar_->setRange(0, style == SmallProgressStyle::Marquee ? 0 : maximum_);
}

void SmallProgressPanel::SetSmallProgressText(const QString& text)
{
    stepText_->setText(text);
}

void SmallProgressPanel::HideSmallProgress()
{
    // The callback and the text stay as they are until the next ShowSmallProgress replaces them.
    accessibility::SetBusy(bar_, false);
    hide();
}

void SmallProgressPanel::registerTexts(lang::LanguageController& controller)
{
    controller.addProperty(40, cancelButton_, "accessibleName");
    controller.addProperty(41, cancelButton_, "toolTip");
    controller.addProperty(42, bar_, "accessibleName");
}

void SmallProgressPanel::cancelClicked()
{
    // Calling an empty std::function would throw. The click itself does not hide the panel; that
    // is left to HideSmallProgress.
    if (onCancel_)
        onCancel_();
}

}  // namespace zendrik::results
