#include "tools/skin/skin_painter.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QRadialGradient>

#include <stdexcept>

namespace zendrik::skin_tool {

QImage transparentImage(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    // QImage leaves new pixels uninitialised, so the fill is needed.
    image.fill(Qt::transparent);
    return image;
}

QPainterPath outlinePath(int width, int height, int radius)
{
    QPainterPath path;
    // For 100 x 50 the rectangle spans y 1 to 50: row 49 is filled, row 0 is not.
    path.addRoundedRect(QRectF(0, 1, width, height - 1), radius, radius);
    return path;
}

QImage maskFromPath(const QPainterPath& path, int width, int height)
{
    QImage mask(width, height, QImage::Format_RGB32);
    mask.fill(Qt::black);
    QPainter painter(&mask);
    // Smoothing would leave grey pixels along the curve, and inside() would count them as inside.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillPath(path, Qt::white);
    return mask;
}

namespace {

bool inside(const QImage& mask, int x, int y)
{
    // Positions beyond the image count as outside, so a shape touching the border gets its ring
    // there too. Alpha is masked off because opaque black is 0xFF000000, not 0.
    return mask.valid(x, y) && (mask.pixel(x, y) & 0xFFFFFF) != 0;
}

// Inside pixels with a 4-neighbour that is not in `region`.
QImage ring(const QImage& region)
{
    QImage result(region.size(), QImage::Format_RGB32);
    result.fill(Qt::black);
    for (int y = 0; y < region.height(); ++y) {
        for (int x = 0; x < region.width(); ++x) {
            if (inside(region, x, y) && (!inside(region, x - 1, y) || !inside(region, x + 1, y) ||
                                         !inside(region, x, y - 1) || !inside(region, x, y + 1)))
                result.setPixel(x, y, 0xFFFFFFFF);
        }
    }
    return result;
}

}  // namespace

void drawMaskEdge(QImage& picture, const QImage& mask, const QColor& outer, const QColor& inner)
{
    // A 5 x 5 block gives an outer ring of 16 pixels; peeling it leaves 3 x 3, whose ring is 8,
    // and the centre stays undrawn.
    const QImage outerRing = ring(mask);
    QImage rest = mask.copy();
    for (int y = 0; y < mask.height(); ++y)
        for (int x = 0; x < mask.width(); ++x)
            if (inside(outerRing, x, y))
                rest.setPixel(x, y, 0xFF000000);
    const QImage innerRing = ring(rest);
    QPainter painter(&picture);
    for (int y = 0; y < mask.height(); ++y) {
        for (int x = 0; x < mask.width(); ++x) {
            if (inside(outerRing, x, y))
                painter.fillRect(x, y, 1, 1, outer);
            else if (inside(innerRing, x, y))
                painter.fillRect(x, y, 1, 1, inner);
        }
    }
}

QLinearGradient headerGradient(int end)
{
    QLinearGradient gradient(0, 0, end, 0);
    gradient.setColorAt(0.0, palette::kNight);
    gradient.setColorAt(1.0, palette::kDeepBlue);
    return gradient;
}

void drawGlow(QImage& picture, QPointF centre, qreal radius, QColor colour)
{
    QRadialGradient gradient(centre, radius);
    // Only the opacity falls: alpha 200 at the centre is about 100 halfway out.
    QColor clear = colour;
    clear.setAlpha(0);
    gradient.setColorAt(0.0, colour);
    gradient.setColorAt(1.0, clear);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(gradient);
    painter.drawEllipse(centre, radius, radius);
}

void save(const QImage& picture, const QString& folder, const QString& name)
{
    const QString file = QDir(folder).filePath(name + QStringLiteral(".png"));
    if (!QDir().mkpath(QFileInfo(file).path()) || !picture.save(file, "PNG"))
        throw std::runtime_error("cannot write " + file.toStdString());
}

}  // namespace zendrik::skin_tool
