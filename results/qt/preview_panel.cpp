/*
 * Lays out a preview area that is resized by dragging and drives the background building of its
 * picture. A request is remembered in wanted_ even when it cannot be served yet; RequestPreview
 * hands it to builders_ once the panel is visible and open, and the builderEnded signal brings the
 * result back through showPendingResult. Changes of size or state go through PreviewPanelResize,
 * which forgets the last order, sets the height and asks again, in that order. The fixed height is
 * shared state: the area sent to the builders is computed from it, so it has to be set before a
 * request.
 */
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
    // Reached when the icon theme has neither the specific nor the generic icon of the type.
    if (icon.isNull())
        icon = QFileIconProvider().icon(QAbstractFileIconProvider::File);
    return icon.pixmap(kLargeIcon);
}

}  // namespace

PreviewPanel::PreviewPanel(QWidget* toolbarRow, QToolButton* previewButton, QWidget* parent)
    : QWidget(parent),
      toolbarRow_(toolbarRow),
      previewButton_(previewButton)
{
    setObjectName(QStringLiteral("PreviewPanel"));
    resizeHandle_ = new QWidget(this);
    resizeHandle_->setObjectName(QStringLiteral("PreviewPanelResizeHandle"));
    resizeHandle_->setFixedHeight(kHandleHeight);
    resizeHandle_->setCursor(Qt::SizeVerCursor);
    resizeHandle_->setAccessibleName(QStringLiteral("Preview size"));
    accessibility::SetRole(resizeHandle_, QAccessible::Separator);
    resizeHandle_->setToolTip(QStringLiteral("Drag to change the size of the preview"));
    resizeHandle_->installEventFilter(this);

    pictureArea_ = new QWidget(this);
    pictureArea_->setObjectName(QStringLiteral("PreviewPanelBottomSubPanel"));
    pictureArea_->setBackgroundRole(QPalette::Base);
    pictureArea_->setAutoFillBackground(true);
    pictureArea_->installEventFilter(this);
    picture_ = new QLabel(pictureArea_);
    picture_->setObjectName(QStringLiteral("PreviewImage"));
    picture_->setAlignment(Qt::AlignCenter);
    picture_->setAccessibleName(QStringLiteral("Image preview"));
    picture_->setContextMenuPolicy(Qt::CustomContextMenu);
    // An explicit minimum overrides the one the label takes from its pixmap; without it a large
    // picture would keep the layout from shrinking the area.
    picture_->setMinimumSize(1, 1);
    picture_->installEventFilter(this);
    picture_->hide();
    auto* fill = new QVBoxLayout(pictureArea_);
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(picture_);
    // The bar is a child of the area but not in its layout, so SetImgLoadingPanel has to place it
    // by hand.
    loadingAnimation_ = new QProgressBar(pictureArea_);
    loadingAnimation_->setObjectName(QStringLiteral("ImgLoadingPanel"));
    loadingAnimation_->setRange(0, 0);  // a looping animation
    loadingAnimation_->setTextVisible(false);
    loadingAnimation_->setFixedSize(kLoadingSize);
    loadingAnimation_->setAccessibleName(QStringLiteral("Loading the preview"));
    loadingAnimation_->hide();

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(resizeHandle_);
    column->addWidget(toolbarRow_);
    column->addWidget(pictureArea_, 1);

    previewButton_->setCheckable(true);
    previewButton_->setChecked(true);
    connect(&builders_, &PreviewBuilders::builderEnded, this, &PreviewPanel::showPendingResult);
    connect(picture_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& position) { emit menuRequested(picture_->mapToGlobal(position)); });
    setFixedHeight(rowHeight());
}

QWidget* PreviewPanel::picture() const
{
    return picture_;
}

void PreviewPanel::registerTexts(lang::LanguageNotifier& notifier)
{
    // The numbers are this panel's language file keys: never renumber, only append.
    auto* controller = new lang::LanguageController(this, QStringLiteral("PreviewPanel"), {}, notifier);
    controller->addProperty(1, picture_, "accessibleName");
    controller->addProperty(2, loadingAnimation_, "accessibleName");
    controller->addProperty(3, resizeHandle_, "accessibleName");
    controller->addProperty(4, resizeHandle_, "toolTip");
}

void PreviewPanel::RequestPreview(const QByteArray& path)
{
    // Stored before the checks, so that a file asked for while the panel is hidden or closed is
    // built later, when showEvent or SetPreviewVisible asks again with wanted_.
    wanted_ = path;
    if (!isVisible() || !previewVisible_ || path.isEmpty() || path == lastPreviewOrder_)
        return;
    if (!opened_) {
        // Set before the resize, which calls back into this method: the second pass finds the
        // panel open and goes on to the builders instead of coming here again.
        opened_ = true;
        return PreviewPanelResize();  // which asks for the preview at its open size
    }
    SetImgLoadingPanel();
    loadingAnimation_->show();
    loadingAnimation_->raise();
    lastPreviewOrder_ = path;
    builders_.RequestPreview(path, previewArea());
}

void PreviewPanel::HidePreview()
{
    wanted_.clear();
    lastPreviewOrder_.clear();
    builders_.cancel();
    loadingAnimation_->hide();
    picture_->hide();
}

void PreviewPanel::CloseUntilFirstPreview()
{
    // Clears wanted_ first; otherwise the resize below would request that file again and set
    // opened_ back to true.
    HidePreview();
    opened_ = false;
    PreviewPanelResize();
}

void PreviewPanel::SetPreviewVisible(bool value)
{
    previewVisible_ = value;
    previewButton_->setChecked(value);
    QFont font = previewButton_->font();
    font.setStrikeOut(!value);
    previewButton_->setFont(font);
    if (!value) {
        // wanted_ survives the cancel, so opening the panel again rebuilds the selected file's
        // preview.
        builders_.cancel();
        loadingAnimation_->hide();
    }
    PreviewPanelResize();
}

void PreviewPanel::PreviewPanelResize()
{
    // Without this, RequestPreview would take the same path for a repeat and keep the picture
    // built for the old size.
    lastPreviewOrder_.clear();
    FitToolRow();
    RequestPreview(wanted_);
    SetImgLoadingPanel();
}

void PreviewPanel::FitToolRow()
{
    const QWidget* window = parentWidget() ? parentWidget() : this;
    // A fixed height sets the minimum and the maximum together, which is why previewArea and
    // endDrag can read it back as minimumHeight.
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
    loadingAnimation_->hide();
    // A null bitmap means there is no picture to show, so the file type's icon takes its place.
    picture_->setPixmap(result->bitmap.isNull() ? fileTypeIcon(result->Filename)
                                                : QPixmap::fromImage(std::move(result->bitmap)));
    picture_->show();
}

void PreviewPanel::SetImgLoadingPanel()
{
    // Centres the bar: in an area 400 wide, its width of 43 gives 200 - 21 = 179 for the left
    // edge.
    loadingAnimation_->move(pictureArea_->width() / 2 - loadingAnimation_->width() / 2,
                            pictureArea_->height() / 2 - loadingAnimation_->height() / 2);
}

int PreviewPanel::rowHeight() const
{
    return kHandleHeight + toolbarRow_->sizeHint().height();
}

QSize PreviewPanel::previewArea() const
{
    // From the height the panel is set to, which the layout may not have applied yet.
    return {width(), std::max(0, minimumHeight() - rowHeight())};
}

bool PreviewPanel::eventFilter(QObject* watched, QEvent* event)
{
    // The events of the strip are watched but not consumed. A drag exists only while grabbedAt_
    // holds a value, so moves without a left press before them change nothing.
    if (watched == resizeHandle_) {
        const auto mouse = [event] { return static_cast<const QMouseEvent*>(event); };
        if (event->type() == QEvent::MouseButtonPress && mouse()->button() == Qt::LeftButton)
            grabbedAt_ = int(mouse()->position().y());
        else if (event->type() == QEvent::MouseMove && grabbedAt_)
            dragTo(int(mouse()->globalPosition().y()));
        else if (event->type() == QEvent::MouseButtonRelease && grabbedAt_)
            endDrag();
    } else if (watched == picture_ && event->type() == QEvent::MouseButtonDblClick) {
        emit openRequested();
        return true;
    } else if (watched == pictureArea_ && event->type() == QEvent::Resize) {
        SetImgLoadingPanel();
    }
    return false;
}

void PreviewPanel::dragTo(int globalY)
{
    // The bottom edge stays; the top follows the mouse, keeping where the strip was grabbed.
    const int bottom = mapToGlobal(QPoint(0, height())).y();
    const int limit = parentWidget() ? parentWidget()->height() : bottom;
    // With the bottom at 900, the mouse at 600 and the strip grabbed at 4, the height becomes 900
    // - 596 = 304. It may fall below the toolbar row during the drag; endDrag settles the final
    // height.
    setFixedHeight(std::clamp(bottom - (globalY - *grabbedAt_), 0, limit));
}

void PreviewPanel::endDrag()
{
    grabbedAt_.reset();
    const PreviewDragEnd end = PreviewPanelDragEnd(minimumHeight(), rowHeight(), previewVisible_);
    setFixedHeight(end.height);
    if (end.rebuild) {
        // Asks directly rather than through PreviewPanelResize, whose FitToolRow would replace the
        // dragged height with the computed one.
        lastPreviewOrder_.clear();
        RequestPreview(wanted_);
    }
}

}  // namespace zendrik::results
