#pragma once
// The skin pictures built into the program (resources/skin/).

#include <QImage>
#include <QPixmap>
#include <QString>

namespace zendrik::chrome {

// The three pictures a skinned window is built from.
struct SkinPictures {
    QImage background;
    QImage outline;   // white inside the window, black outside
    QImage dragBand;  // black where the window can be dragged
};

SkinPictures mainWindowSkin();
SkinPictures aboutBoxSkin();

// A picture of the skin by its file name without ".png", e.g. "logo" or
// "caption_close_hover"; a null image for a name the skin does not have.
QImage skinImage(const QString& name);
QPixmap skinPixmap(const QString& name);

}  // namespace zendrik::chrome
