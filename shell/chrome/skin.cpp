/*
 * Loads the skin pictures from the resources compiled into the program. All loading passes through
 * skinImage, which registers the resources on its first call, so callers need no set-up step.
 */
#include "shell/chrome/skin.h"

#include <QDir>

// Resources of a static library are registered by hand, outside any namespace.
static void initSkinResources()
{
    Q_INIT_RESOURCE(skin);
}

namespace zendrik::chrome {

QImage skinImage(const QString& name)
{
    // A static local is initialised once, so the registration runs before the first picture is
    // read and is not repeated.
    static const bool registered = (initSkinResources(), true);
    (void)registered;
    return QImage(QStringLiteral(":/skin/%1.png").arg(name));
}

QPixmap skinPixmap(const QString& name)
{
    // A QPixmap needs the application object to exist; the QImage functions here do not depend on
    // it.
    return QPixmap::fromImage(skinImage(name));
}

SkinPictures mainWindowSkin()
{
    // The order must follow the fields of SkinPictures: background, outline, drag band.
    return {skinImage(QStringLiteral("background")), skinImage(QStringLiteral("outline_mask")),
            skinImage(QStringLiteral("drag_mask"))};
}

SkinPictures aboutBoxSkin()
{
    return {skinImage(QStringLiteral("about_background")), skinImage(QStringLiteral("about_outline_mask")),
            skinImage(QStringLiteral("about_drag_mask"))};
}

}  // namespace zendrik::chrome
