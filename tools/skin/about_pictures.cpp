// The about box: the dark header of the main window over a white body and a light
// footer for the buttons; and the maker's logo that sits on the body.

#include "tools/skin/pictures.h"
#include "shell/chrome/skin_layout.h"
#include "tools/skin/skin_painter.h"

#include <QFont>
#include <QPainter>

namespace zendrik::skin_tool {
namespace {

using namespace zendrik::chrome::skin;

// Shapes the outline that the mask, the painted edge and the drag area share.
constexpr int kRadius = 12;

// Paints from back to front: header and glows, rings, white body, then accent line and footer.
// Later fills cover what earlier steps spilled over, so the order matters.
QImage background(const QImage& outline)
{
    const int w = kAboutSize.width;
    const int h = kAboutSize.height;
    QImage picture(w, h, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.fillRect(QRect(0, 0, w, kAboutHeaderHeight), headerGradient(w));
    // A QImage takes one active painter at a time, so this one lets go before the glow calls
    // receive the image.
    painter.end();
    drawGlow(picture, QPointF(60, 20), 170, QColor(0x2D, 0xD4, 0xBF, 70));
    drawGlow(picture, QPointF(w - 60, kAboutHeaderHeight), 150, QColor(0x38, 0xBD, 0xF8, 40));
    painter.begin(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    // Keeps the rings inside the header: the right one, of radius 52 around (w - 40, 40), reaches
    // 12 pixels past the right and top edges.
    painter.setClipRect(QRect(0, 0, w, kAboutHeaderHeight));
    painter.setPen(QPen(QColor(255, 255, 255, 24), 1.5));
    painter.drawEllipse(QPointF(w - 96, 40), 52, 52);
    painter.drawEllipse(QPointF(w - 40, 40), 52, 52);
    // With the clip still set, the fills below the header would have no effect.
    painter.setClipping(false);
    painter.fillRect(QRect(0, kAboutHeaderHeight, w, h - kAboutHeaderHeight), Qt::white);  // the glows stop here

    QLinearGradient accent(0, 0, w, 0);
    accent.setColorAt(0.0, palette::kTeal);
    accent.setColorAt(1.0, palette::kBlue);
    painter.fillRect(QRect(0, kAboutHeaderHeight, w, 2), accent);
    const int footer = h - kAboutFooterHeight;
    painter.fillRect(QRect(0, footer, w, kAboutFooterHeight), QColor(0xF1, 0xF5, 0xF9));
    // Drawn after the footer, since it lies on the footer's first row.
    painter.fillRect(QRect(0, footer, w, 1), palette::kRule);
    painter.end();

    // Comes last so that no fill paints over the edge. The conversion then drops the alpha
    // channel, as the picture is opaque.
    drawMaskEdge(picture, outline, palette::kBorder, QColor(255, 255, 255, 46));
    return picture.convertToFormat(QImage::Format_RGB32);
}

// Black marks the part of the header inside the outline; the body, the footer and the cut-off
// corners stay white.
QImage dragMask(const QPainterPath& outlineShape)
{
    QImage mask(kAboutSize.width, kAboutSize.height, QImage::Format_RGB32);
    mask.fill(Qt::white);
    QPainter painter(&mask);
    // Smoothing would leave grey pixels along the rounded corners, and the mask is to hold pure
    // black and white only.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setClipRect(QRect(0, 0, kAboutSize.width, kAboutHeaderHeight));
    painter.fillPath(outlineShape, Qt::black);
    return mask;
}

// "Quorval": a ring with a tail, and the name.
QImage makerLogo()
{
    QImage picture = transparentImage(128, 34);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient ink(0, 0, 30, 30);
    ink.setColorAt(0.0, palette::kTeal.darker(120));
    ink.setColorAt(1.0, palette::kBlue);
    painter.setPen(QPen(QBrush(ink), 4.2, Qt::SolidLine, Qt::RoundCap));
    // The pen adds 2.1 on each side of the radius, so the ring spans 3.4 to 28.6 and fits the
    // 34-pixel height.
    painter.drawEllipse(QPointF(16, 16), 10.5, 10.5);
    // Starts about 7 from the centre, inside the ring, and crosses it to end about 17.7 away.
    painter.drawLine(QPointF(21, 21), QPointF(28, 29));
    QFont font(QStringLiteral("DejaVu Sans"));
    // A size in pixels does not depend on the image's resolution setting.
    font.setPixelSize(19);
    font.setWeight(QFont::DemiBold);
    font.setHintingPreference(QFont::PreferNoHinting);
    painter.setFont(font);
    painter.setPen(palette::kSlate);
    painter.drawText(QPointF(36, 23), QStringLiteral("Quorval"));
    return picture;
}

}  // namespace

Pictures aboutPictures()
{
    // One path feeds both masks and the background's edge, so the three agree on the corners.
    const QPainterPath shape = outlinePath(kAboutSize.width, kAboutSize.height, kRadius);
    const QImage outline = maskFromPath(shape, kAboutSize.width, kAboutSize.height);
    return {
        {QStringLiteral("about_background"), background(outline)},
        {QStringLiteral("about_outline_mask"), outline},
        {QStringLiteral("about_drag_mask"), dragMask(shape)},
        {QStringLiteral("maker_logo"), makerLogo()},
    };
}

}  // namespace zendrik::skin_tool
