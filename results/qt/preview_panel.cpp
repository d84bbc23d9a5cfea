#include "results/qt/preview_panel.h"

#include "base/accessibility/accessible_interfaces.h"
#include "base/lang/qt/language_controller.h"
#include "results/core/preview_size.h"

#include <QFile>
#include <QFileIconProvider>
#include <QLabel>
#include <QMimeDatabase>
#include <QMouseEvent>
#include <QProgressBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace zendrik::results {

namespace {

constexpr int kHandleHeight = 10;
constexpr QSize kLoadingSize{43, 11};
constexpr int kLargeIcon = 48;

// The large icon of the file's type, found by its name alone (the file is not opened).
QPixmap fileTypeIcon(const QByteArray& path)
{
    const QMimeType type = QMimeDatabase().mimeTypeForFile(QFile::decodeName(path), QMimeDatabase::MatchExtension);
    QIcon icon = QIcon::fromTheme(type.iconName(), QIcon::fromTheme(type.genericIconName()));
    if (icon.isNull())
        icon = QFileIconProvider().icon(QAbstractFileIconProvider::File);
    return icon.pixmap(kLargeIcon);
}

}  // namespace

PreviewPanel::PreviewPanel(QWidget* toolbarRow, QToolButton* previewButton, QWidget* parent)
    : QWidget(parent),
      PreviewPanelTopSubPanel(toolbarRow),
      PreviewButton(previewButton)
{
    setObjectName(QStringLiteral("PreviewPanel"));
    PreviewPanelResizeHandle = new QWidget(this);
    PreviewPanelResizeHandle->setObjectName(QStringLiteral("PreviewPanelResizeHandle"));
    PreviewPanelResizeHandle->setFixedHeight(kHandleHeight);
    PreviewPanelResizeHandle->setCursor(Qt::SizeVerCursor);
    PreviewPanelResizeHandle->setAccessibleName(QStringLiteral("Preview size"));
    accessibility::SetRole(PreviewPanelResizeHandle, QAccessible::Separator);
    PreviewPanelResizeHandle->setToolTip(QStringLiteral("Drag to change the size of the preview"));
    PreviewPanelResizeHandle->installEventFilter(this);

    PreviewPanelBottomSubPanel = new QWidget(this);
    PreviewPanelBottomSubPanel->setObjectName(QStringLiteral("PreviewPanelBottomSubPanel"));
    PreviewPanelBottomSubPanel->setBackgroundRole(QPalette::Base);
    PreviewPanelBottomSubPanel->setAutoFillBackground(true);
    PreviewPanelBottomSubPanel->installEventFilter(this);
    PreviewImage = new QLabel(PreviewPanelBottomSubPanel);
    PreviewImage->setObjectName(QStringLiteral("PreviewImage"));
    PreviewImage->setAlignment(Qt::AlignCenter);
    PreviewImage->setAccessibleName(QStringLiteral("Image preview"));
    PreviewImage->setContextMenuPolicy(Qt::CustomContextMenu);
    PreviewImage->setMinimumSize(1, 1);
    PreviewImage->installEventFilter(this);
    PreviewImage->hide();
    auto* fill = new QVBoxLayout(PreviewPanelBottomSubPanel);
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(PreviewImage);
    ImgLoadingPanel = new QProgressBar(PreviewPanelBottomSubPanel);
    ImgLoadingPanel->setObjectName(QStringLiteral("ImgLoadingPanel"));
    ImgLoadingPanel->setRange(0, 0);  // a looping animation
    ImgLoadingPanel->setTextVisible(false);
    ImgLoadingPanel->setFixedSize(kLoadingSize);
    ImgLoadingPanel->setAccessibleName(QStringLiteral("Loading the preview"));
    ImgLoadingPanel->hide();

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(PreviewPanelResizeHandle);
    column->addWidget(PreviewPanelTopSubPanel);
    column->addWidget(PreviewPanelBottomSubPanel, 1);

    PreviewButton->setCheckable(true);
    PreviewButton->setChecked(true);
    connect(&builders_, &PreviewBuilders::builderEnded, this, &PreviewPanel::showPendingResult);
    setFixedHeight(rowHeight());
}

void PreviewPanel::registerTexts(lang::LanguageNotifier& notifier)
{
    // The numbers are this panel's language file keys: never renumber, only append.
    auto* controller = new lang::LanguageController(this, QStringLiteral("PreviewPanel"), {}, notifier);
    controller->addProperty(1, PreviewImage, "accessibleName");
    controller->addProperty(2, ImgLoadingPanel, "accessibleName");
    controller->addProperty(3, PreviewPanelResizeHandle, "accessibleName");
    controller->addProperty(4, PreviewPanelResizeHandle, "toolTip");
}

void PreviewPanel::RequestPreview(const QByteArray& path)
{
    wanted_ = path;
    if (!isVisible() || !previewVisible_ || path.isEmpty() || path == lastPreviewOrder_)
        return;
    if (!opened_) {
        opened_ = true;
        return PreviewPanelResize();  // which asks for the preview at its open size
    }
    SetImgLoadingPanel();
    ImgLoadingPanel->show();
    ImgLoadingPanel->raise();
    lastPreviewOrder_ = path;
    builders_.RequestPreview(path, previewArea());
}

void PreviewPanel::HidePreview()
{
    wanted_.clear();
    lastPreviewOrder_.clear();
    builders_.cancel();
    ImgLoadingPanel->hide();
    PreviewImage->hide();
}

void PreviewPanel::CloseUntilFirstPreview()
{
    HidePreview();
    opened_ = false;
    PreviewPanelResize();
}

void PreviewPanel::SetPreviewVisible(bool value)
{
    previewVisible_ = value;
    PreviewButton->setChecked(value);
    QFont font = PreviewButton->font();
    font.setStrikeOut(!value);
    PreviewButton->setFont(font);
    if (!value) {
        builders_.cancel();
        ImgLoadingPanel->hide();
    }
    PreviewPanelResize();
}

void PreviewPanel::PreviewPanelResize()
{
    lastPreviewOrder_.clear();
    FitToolRow();
    RequestPreview(wanted_);
    SetImgLoadingPanel();
}

void PreviewPanel::FitToolRow()
{
    const QWidget* window = parentWidget() ? parentWidget() : this;
    setFixedHeight(previewVisible_ && opened_
                       ? std::max(rowHeight(), PreviewPanelOpenHeight(window->height(), this->window()->isMaximized()))
                       : rowHeight());
}

void PreviewPanel::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    PreviewPanelResize();
}

void PreviewPanel::showPendingResult()
{
    std::optional<PreviewResult> result = builders_.takeResult();
    if (!result)
        return;
    ImgLoadingPanel->hide();
    PreviewImage->setPixmap(result->bitmap.isNull() ? fileTypeIcon(result->Filename)
                                                    : QPixmap::fromImage(std::move(result->bitmap)));
    PreviewImage->show();
}

void PreviewPanel::SetImgLoadingPanel()
{
    ImgLoadingPanel->move(PreviewPanelBottomSubPanel->width() / 2 - ImgLoadingPanel->width() / 2,
                          PreviewPanelBottomSubPanel->height() / 2 - ImgLoadingPanel->height() / 2);
}

int PreviewPanel::rowHeight() const
{
    return kHandleHeight + PreviewPanelTopSubPanel->sizeHint().height();
}

QSize PreviewPanel::previewArea() const
{
    // From the height the panel is set to, which the layout may not have applied yet.
    return {width(), std::max(0, minimumHeight() - rowHeight())};
}

bool PreviewPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == PreviewPanelResizeHandle) {
        const auto mouse = [event] { return static_cast<const QMouseEvent*>(event); };
        if (event->type() == QEvent::MouseButtonPress && mouse()->button() == Qt::LeftButton)
            grabbedAt_ = int(mouse()->position().y());
        else if (event->type() == QEvent::MouseMove && grabbedAt_)
            dragTo(int(mouse()->globalPosition().y()));
        else if (event->type() == QEvent::MouseButtonRelease && grabbedAt_)
            endDrag();
    } else if (watched == PreviewImage && event->type() == QEvent::MouseButtonDblClick) {
        emit openRequested();
        return true;
    } else if (watched == PreviewPanelBottomSubPanel && event->type() == QEvent::Resize) {
        SetImgLoadingPanel();
    }
    return false;
}

void PreviewPanel::dragTo(int globalY)
{
    // The bottom edge stays; the top follows the mouse, keeping where the strip was grabbed.
    const int bottom = mapToGlobal(QPoint(0, height())).y();
    const int limit = parentWidget() ? parentWidget()->height() : bottom;
    setFixedHeight(std::clamp(bottom - (globalY - *grabbedAt_), 0, limit));
}

void PreviewPanel::endDrag()
{
    grabbedAt_.reset();
    const PreviewDragEnd end = PreviewPanelDragEnd(minimumHeight(), rowHeight(), previewVisible_);
    setFixedHeight(end.height);
    if (end.rebuild) {
        lastPreviewOrder_.clear();
        RequestPreview(wanted_);
    }
}

}  // namespace zendrik::results
