#pragma once
// The preview panel at the bottom of the results window: a strip across its top for resizing
// it, the window's toolbar row, and below it the picture of the selected file, built off the
// main thread (a small animation runs meanwhile). A file that cannot be shown as a picture
// shows its file type's large icon. Closed, the panel keeps only the toolbar row; the "Image
// Preview" button opens and closes it. A double click on the picture asks to open the file.

#include "results/qt/preview_builder.h"

#include <QWidget>

#include <optional>

class QLabel;
class QProgressBar;
class QToolButton;

namespace zendrik::lang {
class LanguageNotifier;
}

namespace zendrik::results {

class PreviewPanel : public QWidget {
    Q_OBJECT
public:
    // `toolbarRow` and `previewButton` stay the window's; the panel holds the row and keeps the
    // button's look in step with its state.
    PreviewPanel(QWidget* toolbarRow, QToolButton* previewButton, QWidget* parent);

    void registerTexts(lang::LanguageNotifier& notifier);

    // The preview of the file at `path` (bytes); asking again for the same file does nothing.
    void RequestPreview(const QByteArray& path);
    // No existing file is selected: the picture is hidden and nothing is built.
    void HidePreview();
    // A new list is shown: the preview area stays closed, the toolbar row alone, until a file is
    // first to be previewed, so that no empty band lies under the row; then it stays open, so that
    // the tree does not move as the selection goes from file to group.
    void CloseUntilFirstPreview();

    bool PreviewVisible() const { return previewVisible_; }
    void SetPreviewVisible(bool value);
    // The panel's height from the window's (or the toolbar row alone when closed or not yet
    // opened), and the preview built again for the new size.
    void PreviewPanelResize();
    // The same height for a tool row that changed (the small progress panel came or went),
    // without building the preview again.
    void FitToolRow();

    const PreviewBuilders& builders() const { return builders_; }

    // The picture, whose hint the window's hint line shows.
    QWidget* picture() const;

signals:
    void openRequested();
    // The picture's context menu was asked for at `globalPosition`.
    void menuRequested(const QPoint& globalPosition);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // Shows the result a builder left, if any.
    void showPendingResult();
    void SetImgLoadingPanel();
    // The toolbar row with the resize strip: the least the panel is ever tall.
    int rowHeight() const;
    QSize previewArea() const;
    void dragTo(int globalY);
    void endDrag();

    QWidget* resizeHandle_ = nullptr;
    QWidget* toolbarRow_ = nullptr;
    QWidget* pictureArea_ = nullptr;
    QLabel* picture_ = nullptr;
    QProgressBar* loadingAnimation_ = nullptr;  // while the picture is built
    QToolButton* previewButton_ = nullptr;
    PreviewBuilders builders_;
    QByteArray wanted_;            // the selected file's path, whether built yet or not
    QByteArray lastPreviewOrder_;  // the file of the last request
    bool previewVisible_ = true;
    bool opened_ = false;           // a file was to be previewed since the list was shown
    std::optional<int> grabbedAt_;  // while the strip is dragged: where it was grabbed
};

}  // namespace zendrik::results
