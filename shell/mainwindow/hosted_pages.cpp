/*
 * Keeps a fixed stack of empty pages and fills each one with a window obtained from the search
 * host or the update page. create() is the one place where a page is filled, whether the main
 * window asks for it or the staged start does. The staged start makes the progress window at once
 * and leaves the rest to a repeating timer, whose tick count stagedStartStep turns into the next
 * step.
 */
#include "shell/mainwindow/hosted_pages.h"

#include <QStackedLayout>

#include <algorithm>

namespace zendrik::mainwindow {

namespace {

constexpr int kStagedStartMs = 500;

QWidget* emptyPage(QStackedWidget* control, const char* name)
{
    auto* page = new QWidget(control);
    page->setObjectName(QLatin1String(name));
    control->addWidget(page);
    return page;
}

}  // namespace

// The QStackedWidget base is complete before pages_ is initialised, so emptyPage can already add
// pages to it here.
HostedPages::HostedPages(QWidget* parent)
    : QStackedWidget(parent),
      pages_{{{Page::Folders, emptyPage(this, "tsFolders")},
              {Page::Processing, emptyPage(this, "tsProcessing")},
              {Page::Results, emptyPage(this, "tsResults")},
              {Page::WebUpdate, emptyPage(this, "tsWebUpdate")}}}
{
    setObjectName(QStringLiteral("PageControl"));
    stagedTimer_.setInterval(kStagedStartMs);
    connect(&stagedTimer_, &QTimer::timeout, this, &HostedPages::stagedStartTick);
}

QWidget* HostedPages::page(Page which) const
{
    const auto* found = std::find_if(pages_.begin(), pages_.end(),
                                     [which](const Entry& entry) { return entry.page == which; });
    return found == pages_.end() ? nullptr : found->widget;
}

bool HostedPages::isBackground(const QWidget* widget) const
{
    return widget == this ||
           std::any_of(pages_.begin(), pages_.end(), [widget](const Entry& entry) { return entry.widget == widget; });
}

void HostedPages::showPage(Page which)
{
    if (QWidget* widget = page(which))
        setCurrentWidget(widget);
}

HostedWindow* HostedPages::window(Page which) const
{
    // The table is rebuilt on each call because the host can be replaced or destroyed meanwhile;
    // search_ is a QPointer and then reads as null.
    const std::pair<Page, HostedWindow*> windows[] = {
        {Page::Folders, search_ ? search_->folderPicker() : nullptr},
        {Page::Processing, search_ ? search_->progressWindow() : nullptr},
        {Page::Results, search_ ? search_->resultsWindow() : nullptr},
        {Page::WebUpdate, updatePage_},
    };
    const auto* found = std::find_if(std::begin(windows), std::end(windows),
                                     [which](const auto& entry) { return entry.first == which; });
    return found == std::end(windows) ? nullptr : found->second;
}

bool HostedPages::created(Page which) const
{
    // The layout that create() puts on a page is the mark that its window exists, so a page must
    // not be given a layout anywhere else.
    const QWidget* widget = page(which);
    return widget && widget->layout();
}

void HostedPages::create(Page which)
{
    HostedWindow* hosted = window(which);
    if (!hosted || created(which))
        return;
    if (which == Page::Folders)
        folderPickerNeedsReset_ = true;
    QWidget* pageWidget = page(which);
    QWidget* window = hosted->create(pageWidget);
    // Qt::Widget makes the window an embedded child even if it was built as a top-level one.
    // Changing the flags hides a widget, hence the show() at the end.
    window->setWindowFlags(Qt::Widget);
    window->setGeometry(pageWidget->rect());
    auto* layout = new QStackedLayout(pageWidget);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(window);
    window->show();
}

void HostedPages::resetFolderSelection()
{
    folderPickerNeedsReset_ = false;
    if (search_)
        search_->resetFolderSelection();
}

void HostedPages::startStaged()
{
    create(Page::Processing);
    stagedTick_ = 0;
    stagedTimer_.start();
}

void HostedPages::stagedStartTick()
{
    switch (stagedStartStep(stagedTick_)) {
    case StagedStep::CreateFolderPicker:
        create(Page::Folders);
        break;
    case StagedStep::Wait:
        break;
    case StagedStep::ResetFolderSelection:
        // The flag is already down if the choice was reset by another route since the picker was
        // made; marks set after that reset are then left alone.
        if (folderPickerNeedsReset_)
            resetFolderSelection();
        break;
    case StagedStep::CreateUpdatePage:
        create(Page::WebUpdate);
        break;
    case StagedStep::Stop:
        stagedTimer_.stop();
        break;
    }
    ++stagedTick_;
}

}  // namespace zendrik::mainwindow
