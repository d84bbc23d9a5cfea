/*
 * Shows problems as rows of a frameless modal dialog, newest on top, in one window shared by the
 * whole program. Rows come in two kinds: those of a search, flagged by kSearchRowRole, and those
 * of file runs. Clear removes only the run rows, and ShowLog opens the window only when there are
 * some, while ShowAllRows counts both kinds. Rows can be added while the window is hidden; its
 * columns are fitted as it is shown. Closing goes through done, which fades the window out before
 * the modal loop ends.
 */
#include "results/qt/error_log.h"

#include "base/widgets/fade.h"
#include "base/widgets/form_drag.h"
#include "base/lang/qt/lang_qt.h"
#include "base/lang/qt/language_controller.h"
#include "results/core/problem_rows.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QSizeGrip>
#include <QTime>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace zendrik::results {
namespace {

constexpr int kHeaderHeight = 40;  // the band the window is dragged by
constexpr int kTypeWidth = 80;
constexpr int kDateWidth = 70;
constexpr int kMessageSlack = 30;  // what the "Message" column leaves free of the list's width
constexpr int kSearchRowRole = Qt::UserRole;  // set on the rows of the search's problems

const char* const kStyle = R"(
QLabel#Label1 { background: transparent; color: #ffffff; font-weight: bold; }
QPushButton#JvBitmapButton4 { background: transparent; border: none; color: #ffffff; font-size: 15px; }
QPushButton#JvBitmapButton4:hover { background: #dc2626; border-radius: 4px; }
QPushButton#AdvGlowButton1 { color: #ffffff; border: 1px solid #1d4ed8; border-radius: 6px; padding: 5px 18px;
    background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #3b82f6, stop:1 #2563eb); }
QPushButton#AdvGlowButton1:hover { background: #3b82f6; }
QTreeWidget::item { border-right: 1px solid #e2e8f0; border-bottom: 1px solid #e2e8f0; }
QTreeWidget::item:selected { background: #2563eb; color: #ffffff; }
)";

// The QPointer turns null when the window is destroyed, for instance together with its owner, so
// the next ErrorLog call creates a new one instead of using a dead pointer.
QPointer<ErrorLogWindow>& programLog()
{
    static QPointer<ErrorLogWindow> log;
    return log;
}

}  // namespace

ErrorLogWindow::ErrorLogWindow(QWidget* owner, lang::LanguageNotifier& notifier)
    : QDialog(owner, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    // Name and title are set first: buildControls copies the title into the caption, and
    // registerTexts passes the name to the language controller.
    setObjectName(QStringLiteral("ErrorLog"));
    setWindowTitle(QStringLiteral("Error Messages"));
    setStyleSheet(QLatin1String(kStyle));
    setMinimumSize(400, 300);
    resize(500, 300);
    if (owner)
        setPalette(owner->palette());
    buildControls();
    registerTexts(notifier);
    // Created after the resize above, yet in time for resizeEvent, which uses it: Qt holds back
    // the resize event of a hidden widget until it is shown.
    drag_ = new chrome::FormDrag(this);
    drag_->setActive(true);
}

void ErrorLogWindow::buildControls()
{
    caption_ = new QLabel(windowTitle(), this);
    caption_->setObjectName(QStringLiteral("Label1"));
    caption_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    caption_->setAttribute(Qt::WA_TransparentForMouseEvents);  // the band under it drags the window
    cornerCloseButton_ = new QPushButton(QStringLiteral("\u2715"), this);
    cornerCloseButton_->setObjectName(QStringLiteral("JvBitmapButton4"));
    cornerCloseButton_->setAccessibleName(QStringLiteral("Close"));
    cornerCloseButton_->setFixedSize(24, 22);
    cornerCloseButton_->setFocusPolicy(Qt::NoFocus);
    connect(cornerCloseButton_, &QPushButton::clicked, this, &QDialog::reject);

    rows_ = new QTreeWidget(this);
    rows_->setObjectName(QStringLiteral("ListView"));
    rows_->setAccessibleName(windowTitle());
    rows_->setRootIsDecorated(false);
    rows_->setUniformRowHeights(true);
    rows_->setSelectionBehavior(QAbstractItemView::SelectRows);
    rows_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    rows_->setHeaderLabels({QStringLiteral("Type"), QStringLiteral("Date"), QStringLiteral("Message")});
    rows_->header()->setStretchLastSection(false);
    rows_->setColumnWidth(0, kTypeWidth);
    rows_->setColumnWidth(1, kDateWidth);
    // The message column depends on the list's own width, which the layout sets, so the list's
    // resize events are watched rather than the window's.
    rows_->installEventFilter(this);

    closeButton_ = new QPushButton(QStringLiteral("&Close"), this);
    closeButton_->setObjectName(QStringLiteral("AdvGlowButton1"));
    closeButton_->setAccessibleName(QStringLiteral("Close"));
    // Enter closes the window as well.
    closeButton_->setDefault(true);
    connect(closeButton_, &QPushButton::clicked, this, &QDialog::reject);

    auto* header = new QHBoxLayout;
    header->setContentsMargins(0, 0, 0, 0);
    header->addWidget(caption_, 1);
    header->addWidget(cornerCloseButton_);
    auto* footer = new QHBoxLayout;
    footer->addStretch(1);
    footer->addWidget(closeButton_);
    auto* grip = new QSizeGrip(this);
    grip->setAccessibleName(QStringLiteral("Resize"));
    footer->addWidget(grip, 0, Qt::AlignBottom | Qt::AlignRight);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(10, 8, 4, 4);
    column->addLayout(header);
    // 40 - 8 - 22 leaves 10: with the top margin of 8 and the button's 22 this fills the painted
    // band, so the list starts no higher than its lower edge.
    column->addSpacing(kHeaderHeight - 8 - cornerCloseButton_->height());
    column->addWidget(rows_, 1);
    column->addLayout(footer);
}

void ErrorLogWindow::registerTexts(lang::LanguageNotifier& notifier)
{
    auto* texts = new lang::LanguageController(this, objectName(), {}, notifier);
    texts->addProperty(1, this, "windowTitle");
    texts->addProperty(2, caption_, "text");
    // Items 3 to 5 are the list's three column headings, by column index.
    texts->addItem(3, rows_, 0);
    texts->addItem(4, rows_, 1);
    texts->addItem(5, rows_, 2);
    texts->addProperty(6, closeButton_, "text");
    texts->addProperty(7, closeButton_, "accessibleName");
    texts->addProperty(8, cornerCloseButton_, "accessibleName");
    texts->addProperty(9, rows_, "accessibleName");
}

void ErrorLogWindow::ErrorMessage(const QString& subject, const QString& text)
{
    auto* row = new QTreeWidgetItem({subject, QTime::currentTime().toString(QStringLiteral("hh:mm:ss")), text});
    // The column may cut a long message off; the tooltip has it in full.
    row->setToolTip(2, text);
    // Always inserted at the top; AddSearchProblems relies on finding its new row at index 0.
    rows_->insertTopLevelItem(0, row);
    rows_->setCurrentItem(row);
}

void ErrorLogWindow::Clear()
{
    // Goes from the bottom up, so taking a row out does not shift those still to be checked. A
    // taken row belongs to the caller, hence the delete.
    for (int row = RowCount() - 1; row >= 0; --row)
        if (!rows_->topLevelItem(row)->data(0, kSearchRowRole).toBool())
            delete rows_->takeTopLevelItem(row);
}

int ErrorLogWindow::RowCount() const
{
    return rows_->topLevelItemCount();
}

int ErrorLogWindow::RunRowCount() const
{
    int rows = 0;
    for (int row = 0; row < RowCount(); ++row)
        rows += !rows_->topLevelItem(row)->data(0, kSearchRowRole).toBool();
    return rows;
}

void ErrorLogWindow::ShowLog()
{
    // With three search rows and no run rows nothing opens here, while ShowAllRows would open.
    // Once open, the list shows both kinds.
    showModal(RunRowCount());
}

void ErrorLogWindow::ShowAllRows()
{
    showModal(RowCount());
}

void ErrorLogWindow::showModal(int rows)
{
    // An open log is not run a second time; rows added meanwhile simply appear in it.
    if (rows == 0 || isVisible())
        return;
    // Centres the log on its owner: an owner of 1000 by 700 at (100, 100) has its centre at (599,
    // 449), and less (249, 149) for a log of 500 by 300 this gives (350, 300).
    if (QWidget* owner = parentWidget())
        move(owner->geometry().center() - rect().center());
    setWindowOpacity(0.0);  // the fade-in brings it up as it is shown
    exec();
}

void ErrorLogWindow::done(int result)
{
    // Esc, "&Close" and the close button end here: the window fades out and is hidden by the
    // fade, which ends the modal showing.
    setResult(result);
    // The first close only starts the fade and returns, so exec keeps running until the window is
    // hidden. A further close during the fade passes both tests by and merely stores its result. A
    // hidden or fully transparent window has nothing to fade and ends at once.
    if (isVisible() && windowOpacity() > 0 && !chrome::FadingOut(this)) {
        chrome::FadeOut(this, kFadeMs);
        return;
    }
    if (!chrome::FadingOut(this))
        QDialog::done(result);
}

bool ErrorLogWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == rows_ && event->type() == QEvent::Resize)
        FitMessageColumn();
    return QDialog::eventFilter(watched, event);
}

void ErrorLogWindow::showEvent(QShowEvent* event)
{
    // Rows may have been added while the window was hidden, so the widths are measured again at
    // each showing.
    FitColumns();
    QDialog::showEvent(event);
    chrome::FadeIn(this, kFadeMs);
}

void ErrorLogWindow::resizeEvent(QResizeEvent* event)
{
    // The drag mask is an image as wide as the window, so every new width needs a new one.
    QImage band(width(), kHeaderHeight, QImage::Format_RGB32);
    band.fill(Qt::black);
    drag_->setMask(band);
    QDialog::resizeEvent(event);
}

void ErrorLogWindow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    QLinearGradient band(0, 0, 0, kHeaderHeight);
    band.setColorAt(0, QColor(0x33, 0x55, 0x99));
    band.setColorAt(1, QColor(0x1e, 0x3a, 0x70));
    painter.fillRect(QRect(0, 0, width(), kHeaderHeight), band);
    painter.setPen(QColor(0x1e, 0x3a, 0x70));
    // The frame is painted last, over the band. A one-pixel pen draws a rectangle one pixel wider
    // and higher than its size, so without the -1 the right and bottom edges would fall outside
    // the window.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

// The type and time show whole, never narrower than designed; the message takes the rest.
void ErrorLogWindow::FitColumns()
{
    for (const auto& [column, designed] : {std::pair{0, kTypeWidth}, std::pair{1, kDateWidth}}) {
        rows_->resizeColumnToContents(column);
        // Contents 95 wide give the type column 95, contents 60 wide leave it at 80. The message
        // column is fitted after the loop because it takes what these two leave.
        rows_->setColumnWidth(column, std::max(designed, rows_->columnWidth(column)));
    }
    FitMessageColumn();
}

void ErrorLogWindow::FitMessageColumn()
{
    // In a window 500 wide the margins leave the list 486, and 486 - 80 - 70 - 30 gives the
    // message 306.
    rows_->setColumnWidth(2, rows_->width() - rows_->columnWidth(0) - rows_->columnWidth(1) - kMessageSlack);
}

ErrorLogWindow& ErrorLog(QWidget* owner)
{
    // The owner matters only in the call that creates the window; later calls get the existing one
    // whatever they pass.
    QPointer<ErrorLogWindow>& log = programLog();
    if (!log) {
        log = new ErrorLogWindow(owner);
        if (!owner)  // nobody else frees it
            QObject::connect(qApp, &QCoreApplication::aboutToQuit, log, &QObject::deleteLater);
    }
    return *log;
}

void ErrorMessage(const QString& subject, const QString& text)
{
    ErrorLog().ErrorMessage(subject, text);
}

void FileOperationProblem(const std::string& text)
{
    // The subject is looked up as the row is added and stored as plain text, so existing rows keep
    // their language after a switch.
    ErrorMessage(lang::qLangConst("CONST_DeleteSelection"), QString::fromStdString(text));
}

void AddSearchProblems(ErrorLogWindow& log, const std::vector<Problem>& problems)
{
    // Empties the whole list, run rows included: a new search starts the log afresh.
    log.rows_->clear();
    const QString subject = QString::fromStdString(SearchProblemSubject());
    for (const Problem& problem : problems) {
        log.ErrorMessage(subject, QString::fromStdString(SearchProblemText(problem)));
        // ErrorMessage has just put the row at index 0. The flag makes it survive Clear and keeps
        // it out of RunRowCount. Problems A, B, C end up listed as C, B, A.
        log.rows_->topLevelItem(0)->setData(0, kSearchRowRole, true);
    }
}

}  // namespace zendrik::results
