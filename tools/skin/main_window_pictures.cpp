// The main window: a dark header band to drag by, a light navigation column on the
// left and a white content card. Everything in the stretched columns (535..570) is
// the same from column to column, and everything in the stretched rows (362..387)
// from row to row, so the window stretches without seams.

#include "tools/skin/pictures.h"
#include "shell/chrome/skin_layout.h"
#include "tools/skin/skin_painter.h"

#include <QPainter>

namespace zendrik::skin_tool {
namespace {

using namespace zendrik::chrome::skin;

void drawHeader(QImage& picture, int width, int height, int flatFrom)
{
    QPainter painter(&picture);
    painter.fillRect(QRect(0, 0, width, height), headerGradient(flatFrom));
    painter.end();

    // Soft light behind the logo and a faint pair of rings, the product's mark.
    QImage light = transparentImage(width, height);
    drawGlow(light, QPointF(70, 18), 150, QColor(0x2D, 0xD4, 0xBF, 70));
    drawGlow(light, QPointF(300, 72), 210, QColor(0x38, 0xBD, 0xF8, 30));
    QPainter rings(&light);
    rings.setRenderHint(QPainter::Antialiasing);
    rings.setPen(QPen(QColor(255, 255, 255, 22), 1.5));
    rings.drawEllipse(QPointF(430, 36), 44, 44);
    rings.drawEllipse(QPointF(478, 36), 44, 44);
    rings.end();
    // Nothing of it may reach the stretched columns.
    QPainter onto(&picture);
    onto.setClipRect(QRect(0, 0, flatFrom, height));
    onto.drawImage(0, 0, light);
}

// A horizontal rule from colour a to colour b, flat from `flatFrom` on.
void drawAccent(QPainter& painter, int y, int width, int flatFrom)
{
    QLinearGradient accent(0, 0, flatFrom, 0);
    accent.setColorAt(0.0, palette::kTeal);
    accent.setColorAt(1.0, palette::kBlue);
    painter.fillRect(QRect(0, y, width, 2), accent);
}

void drawCard(QPainter& painter, const QRectF& card)
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    for (int i = 6; i >= 1; --i) {  // a soft shadow, a little lower than the card
        painter.setBrush(QColor(15, 23, 42, 5));
        painter.drawRoundedRect(card.adjusted(-i, -i + 2, i, i + 2), 10 + i, 10 + i);
    }
    painter.setBrush(Qt::white);
    painter.setPen(QPen(QColor(15, 23, 42, 28), 1));
    painter.drawRoundedRect(card.adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
}

QImage background(const QImage& outline)
{
    const int w = kDesignSize.width;
    const int h = kDesignSize.height;
    QImage picture(w, h, QImage::Format_ARGB32_Premultiplied);
    picture.fill(palette::kBackdrop);
    drawHeader(picture, w, kHeaderHeight, kBackgroundSplitX);

    QPainter painter(&picture);
    drawAccent(painter, kHeaderHeight, w, kBackgroundSplitX);
    const int below = kHeaderHeight + 2;
    painter.fillRect(QRect(0, below, kColumnWidth, h - below), palette::kColumn);
    painter.fillRect(QRect(kColumnWidth - 1, below, 1, h - below), palette::kRule);
    // A short shade under the header, over the whole width.
    QLinearGradient shade(0, below, 0, below + 8);
    shade.setColorAt(0.0, QColor(10, 23, 44, 40));
    shade.setColorAt(1.0, QColor(10, 23, 44, 0));
    painter.fillRect(QRect(0, below, w, 8), shade);
    // The rule above the column's bottom links.
    painter.fillRect(QRect(16, h - 72, kColumnWidth - 32, 1), palette::kRule);
    painter.fillRect(QRect(16, h - 71, kColumnWidth - 32, 1), QColor(255, 255, 255));
    drawCard(painter, QRectF(kContentCard.x, kContentCard.y, kContentCard.width, kContentCard.height));
    painter.end();

    drawMaskEdge(picture, outline, palette::kBorder, QColor(255, 255, 255, 46));
    return picture.convertToFormat(QImage::Format_RGB32);
}

QImage dragMask()
{
    const int w = kDragBandSize.width;
    const int h = kDragBandSize.height;
    QImage mask(w, h, QImage::Format_RGB32);
    mask.fill(Qt::white);
    QPainter painter(&mask);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setClipRect(QRect(0, 0, w, kHeaderHeight));
    painter.fillPath(outlinePath(w, kDesignSize.height, kOutlineRadius), Qt::black);
    return mask;
}

}  // namespace

Pictures mainWindowPictures()
{
    const QPainterPath outlineShape = outlinePath(kDesignSize.width, kDesignSize.height, kOutlineRadius);
    const QImage outline = maskFromPath(outlineShape, kDesignSize.width, kDesignSize.height);
    return {
        {QStringLiteral("background"), background(outline)},
        {QStringLiteral("outline_mask"), outline},
        {QStringLiteral("drag_mask"), dragMask()},
    };
}

}  // namespace zendrik::skin_tool
