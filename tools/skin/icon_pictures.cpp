// Caption buttons, the product's logo, the Welcome page's image buttons, the help
// link's icon and the program's icon.

#include "tools/skin/pictures.h"
#include "shell/chrome/skin_layout.h"
#include "tools/skin/skin_painter.h"

#include <QFont>
#include <QPainter>

#include <functional>

namespace zendrik::skin_tool {
namespace {

using namespace zendrik::chrome::skin;

// The suffixes paired with the looks become the ends of picture names, as in caption_close_hover.
enum class Look { Normal, Hover, Down };
const std::pair<Look, QString> kLooks[] = {{Look::Normal, QStringLiteral("normal")},
                                           {Look::Hover, QStringLiteral("hover")},
                                           {Look::Down, QStringLiteral("down")}};

using Glyph = std::function<void(QPainter&)>;

// A caption button on the dark header: a light glyph, a soft plate under the mouse;
// the close button's plate is red.
QImage captionButton(const Glyph& glyph, Look look, bool danger)
{
    QImage picture = transparentImage(kCaptionButtonSize.width, kCaptionButtonSize.height);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    // At rest there is no plate, and the transparent picture lets the header show through.
    if (look != Look::Normal) {
        // The white plates are translucent: alpha 38 is about 15 percent, and 70, when pressed,
        // about 27.
        QColor plate = danger ? QColor(0xE1, 0x1D, 0x48) : QColor(255, 255, 255, 38);
        if (look == Look::Down)
            plate = danger ? QColor(0x9F, 0x12, 0x39) : QColor(255, 255, 255, 70);
        painter.setPen(Qt::NoPen);
        painter.setBrush(plate);
        painter.drawRoundedRect(QRectF(0, 0, kCaptionButtonSize.width, kCaptionButtonSize.height), 5, 5);
    }
    const QColor ink = look == Look::Normal ? QColor(0xCB, 0xD5, 0xE1) : QColor(Qt::white);
    painter.setPen(QPen(ink, 1.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // Without this reset the plate's brush would fill the square of the maximize and restore
    // glyphs.
    painter.setBrush(Qt::NoBrush);
    glyph(painter);
    return picture;
}

// The glyphs are drawn in the button's own pixels with no scaling, so a change of
// kCaptionButtonSize calls for new coordinates here.
void captionButtons(Pictures& out)
{
    const std::pair<QString, Glyph> glyphs[] = {
        {QStringLiteral("caption_minimize"), [](QPainter& p) { p.drawLine(QPointF(7.5, 10.5), QPointF(16.5, 10.5)); }},
        {QStringLiteral("caption_maximize"), [](QPainter& p) { p.drawRoundedRect(QRectF(7.5, 5.5, 9, 9), 1.5, 1.5); }},
        {QStringLiteral("caption_restore"),
         [](QPainter& p) {
             p.drawRoundedRect(QRectF(7.5, 7.5, 7, 7), 1.2, 1.2);
             // Only the top and right edges of the rear window, the parts that the front square
             // does not hide.
             p.drawPolyline(QPolygonF({QPointF(10, 5.5), QPointF(16.5, 5.5), QPointF(16.5, 12)}));
         }},
        {QStringLiteral("caption_close"),
         [](QPainter& p) {
             p.drawLine(QPointF(8, 6), QPointF(16, 14));
             p.drawLine(QPointF(16, 6), QPointF(8, 14));
         }},
    };
    for (const auto& [name, glyph] : glyphs) {
        // Four glyphs in three looks give twelve pictures. The red plate follows from the name
        // ending in "close", so a rename would change the colour too.
        for (const auto& [look, suffix] : kLooks)
            out.push_back(
                {name + QLatin1Char('_') + suffix, captionButton(glyph, look, name.endsWith(QLatin1String("close")))});
    }
}

// Spacing is in pixels and may be negative to tighten the text; 0 leaves the font's own spacing
// alone.
QFont font(int pixelSize, int weight, qreal spacing = 0)
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(pixelSize);
    f.setWeight(static_cast<QFont::Weight>(weight));
    if (spacing != 0)
        f.setLetterSpacing(QFont::AbsoluteSpacing, spacing);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

// The product's mark: two overlapping pages on a teal-to-blue tile, the front one ticked.
void drawMark(QPainter& painter, const QRectF& tile)
{
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient fill(tile.topLeft(), tile.bottomRight());
    fill.setColorAt(0.0, palette::kTeal);
    fill.setColorAt(1.0, palette::kBlue);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    // The radius follows the tile: 10.4 for a width of 40.
    painter.drawRoundedRect(tile, tile.width() * 0.26, tile.width() * 0.26);

    // The mark is laid out on a grid of 40 units, and u is one unit in pixels. The logo's tile
    // gives 1, while the 256-pixel icon, with a tile of 225.28, gives about 5.63.
    const qreal u = tile.width() / 40.0;
    const QPointF o = tile.topLeft();
    auto page = [&](qreal x, qreal y) { return QRectF(o.x() + x * u, o.y() + y * u, 15 * u, 19 * u); };
    // The rear page is about half transparent and is drawn first, so the opaque front page covers
    // the overlap.
    painter.setBrush(QColor(255, 255, 255, 120));
    painter.drawRoundedRect(page(9, 8), 2.5 * u, 2.5 * u);
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(page(16, 13), 2.5 * u, 2.5 * u);
    // The white brush can stay set, because drawPolyline strokes without filling.
    painter.setPen(QPen(palette::kBlue, 2.2 * u, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPolyline(
        QPolygonF({o + QPointF(19.5 * u, 23 * u), o + QPointF(22.5 * u, 26 * u), o + QPointF(28 * u, 19.5 * u)}));
}

QImage logo()
{
    QImage picture = transparentImage(kLogoArea.width, kLogoArea.height);
    QPainter painter(&picture);
    // A tile of 40 makes one grid unit one pixel. It ends at x = 42, ten pixels before the name.
    drawMark(painter, QRectF(2, 4, 40, 40));
    // drawMark leaves its own pen and brush on the painter, so the text sets its pen anew.
    painter.setPen(Qt::white);
    painter.setFont(font(23, QFont::Bold, -0.3));
    painter.drawText(QPointF(52, 26), QStringLiteral("Zendrik"));
    painter.setPen(QColor(0x99, 0xF6, 0xE4));
    painter.setFont(font(9, QFont::DemiBold, 2.6));
    painter.drawText(QPointF(53, 40), QStringLiteral("TWINBANE"));
    return picture;
}

// A Welcome page button: a rounded tile with a white glyph and a soft shadow.
QImage welcomeButton(QColor from, QColor to, const Glyph& glyph, Look look)
{
    // The width serves for both sides, so the picture is always square.
    const int size = kWelcomeImageSize.width;
    QImage picture = transparentImage(size, size);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    // Hover raises the tile by 1.5 pixels and a press lowers it by 0.5: its top lies at 3.5, 5.5
    // or, at rest, 5.
    const qreal lift = look == Look::Hover ? 1.5 : look == Look::Down ? -0.5 : 0;
    const QRectF tile(6, 5 - lift, size - 12, size - 12);
    painter.setPen(Qt::NoPen);
    const int shadowLayers = look == Look::Hover ? 5 : 3;
    // Faint layers go from the largest to the smallest, and their overlap makes the shadow darkest
    // near the tile. Layer 3 sticks out 2 pixels at each side and 5 below a resting tile.
    for (int i = shadowLayers; i >= 1; --i) {
        painter.setBrush(QColor(from.red() / 3, from.green() / 3, from.blue() / 3, 14));
        // Adding lift cancels the tile's own shift, so the shadow stays put while the tile moves
        // above it.
        painter.drawRoundedRect(tile.adjusted(-i + 1, -i + 3 + lift, i - 1, i + 2 + lift), 16 + i, 16 + i);
    }
    // The colours change only after the shadow is drawn, which keeps the shadow's tint the same in
    // all three looks.
    if (look == Look::Hover) {
        from = from.lighter(112);
        to = to.lighter(112);
    } else if (look == Look::Down) {
        from = from.darker(112);
        to = to.darker(112);
    }
    QLinearGradient fill(tile.topLeft(), tile.bottomRight());
    fill.setColorAt(0.0, from);
    fill.setColorAt(1.0, to);
    painter.setBrush(fill);
    painter.drawRoundedRect(tile, 15, 15);
    // A faint sheen over the top half.
    QLinearGradient sheen(tile.topLeft(), QPointF(tile.left(), tile.center().y()));
    // The gradient ends at the tile's centre and stays fully transparent beyond it, so filling the
    // whole tile brightens just the upper half.
    sheen.setColorAt(0.0, QColor(255, 255, 255, 60));
    sheen.setColorAt(1.0, QColor(255, 255, 255, 0));
    painter.setBrush(sheen);
    painter.drawRoundedRect(tile, 15, 15);

    // Glyphs are drawn on a 60 by 60 grid with its origin at the tile's corner. They scale with
    // the picture size, pen width included, and move with the tile when it lifts.
    painter.translate(tile.topLeft());
    painter.scale(tile.width() / 60.0, tile.height() / 60.0);
    painter.setPen(QPen(Qt::white, 3.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    glyph(painter);
    return picture;
}

void welcomeButtons(Pictures& out)
{
    struct Button {
        QString name;
        QColor from;
        QColor to;
        Glyph glyph;
    };
    const Button buttons[] = {
        {QStringLiteral("welcome_search"), palette::kTeal.darker(115), palette::kSky.darker(110),
         [](QPainter& p) {  // two pages under a magnifier
             // The rear page needs a fainter, thinner pen; restore brings back the white one for
             // the front page and the magnifier.
             p.save();
             p.setPen(QPen(QColor(255, 255, 255, 150), 2.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
             p.drawRoundedRect(QRectF(13, 12, 18, 23), 3, 3);
             p.restore();
             p.setBrush(QColor(255, 255, 255, 40));
             p.drawRoundedRect(QRectF(20, 18, 18, 23), 3, 3);
             // Otherwise the lens would be filled with the page's translucent white.
             p.setBrush(Qt::NoBrush);
             p.drawEllipse(QPointF(34, 33), 9.5, 9.5);
             p.drawLine(QPointF(41, 40), QPointF(48, 47));
         }},
        {QStringLiteral("welcome_web"), palette::kBlue, palette::kIndigo,
         [](QPainter& p) {  // a globe
             p.drawEllipse(QPointF(30, 30), 16, 16);
             // The narrow ellipse shares the circle's centre and height and reads as a meridian.
             p.drawEllipse(QPointF(30, 30), 7, 16);
             p.drawLine(QPointF(14.5, 30), QPointF(45.5, 30));
             p.setPen(QPen(Qt::white, 2.4, Qt::SolidLine, Qt::RoundCap));
             // At 8.5 above the centre the circle is about 13.6 wide on each side. The line runs
             // 12.5 each way, and its round cap of 1.2 carries it to the ring.
             p.drawLine(QPointF(17.5, 21.5), QPointF(42.5, 21.5));
             p.drawLine(QPointF(17.5, 38.5), QPointF(42.5, 38.5));
         }},
        {QStringLiteral("welcome_mail"), palette::kAmber, palette::kRose,
         [](QPainter& p) {  // an envelope with a heart
             p.drawRoundedRect(QRectF(12, 17, 36, 26), 4, 4);
             p.drawPolyline(QPolygonF({QPointF(13.5, 19.5), QPointF(30, 32), QPointF(46.5, 19.5)}));
             QPainterPath heart;
             // Starts at the lower tip, goes up the left lobe to the notch at (46, 41) and returns
             // by the right lobe, whose points mirror the left ones about x = 46.
             heart.moveTo(46, 52);
             heart.cubicTo(36, 45, 38, 37, 43, 38);
             heart.cubicTo(45, 38.4, 46, 40, 46, 41);
             heart.cubicTo(46, 40, 47, 38.4, 49, 38);
             heart.cubicTo(54, 37, 56, 45, 46, 52);
             p.setPen(QPen(QColor(0xF4, 0x3F, 0x5E), 1.6));
             // The solid fill hides the envelope's lower right corner behind the heart, which is
             // why the heart is drawn last.
             p.setBrush(Qt::white);
             p.drawPath(heart);
         }},
    };
    for (const auto& button : buttons) {
        // The stored colours are those of the resting look; welcomeButton derives the other two,
        // for nine pictures in all.
        for (const auto& [look, suffix] : kLooks)
            out.push_back(
                {button.name + QLatin1Char('_') + suffix, welcomeButton(button.from, button.to, button.glyph, look)});
    }
}

// A small round question mark for the "About & Help" link.
QImage helpIcon()
{
    QImage picture = transparentImage(18, 18);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient fill(0, 0, 18, 18);
    fill.setColorAt(0.0, palette::kTeal.darker(110));
    fill.setColorAt(1.0, palette::kBlue);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    // One pixel of margin leaves room for the smoothed rim.
    painter.drawEllipse(QRectF(1, 1, 16, 16));
    painter.setPen(QPen(Qt::white, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // drawPath fills open paths as well, so a brush would turn the hook into a solid blob.
    painter.setBrush(Qt::NoBrush);
    QPainterPath hook;
    // Arches from the left over the top to the right, then curls back to the middle at x = 9,
    // above the dot.
    hook.moveTo(6.6, 7.0);
    hook.cubicTo(6.6, 4.4, 11.4, 4.4, 11.4, 7.0);
    hook.cubicTo(11.4, 8.8, 9.0, 8.9, 9.0, 10.8);
    painter.drawPath(hook);
    // An outline of 1.8 would make the small dot nearly twice as wide.
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawEllipse(QPointF(9.0, 13.4), 1.1, 1.1);
    return picture;
}

// The program's icon for the window, the task bar and the desktop's menus: the mark alone,
// filling the square but for a small margin, as icon themes draw theirs.
QImage appIcon(int size)
{
    QImage picture = transparentImage(size, size);
    QPainter painter(&picture);
    // The margin is 6 percent on each side: at 256 pixels the tile starts at 15.36 and measures
    // 225.28.
    drawMark(painter, QRectF(size * 0.06, size * 0.06, size * 0.88, size * 0.88));
    return picture;
}

}  // namespace

// Collects 24 pictures: twelve caption buttons, nine Welcome buttons, the logo, the help icon and
// the program's icon.
Pictures iconPictures()
{
    Pictures out;
    captionButtons(out);
    out.push_back({QStringLiteral("logo"), logo()});
    welcomeButtons(out);
    out.push_back({QStringLiteral("help_icon"), helpIcon()});
    out.push_back({QStringLiteral("app_icon"), appIcon(256)});
    return out;
}

Pictures themeIcons()
{
    // Drawn at each size rather than scaled down, so that the small ones stay sharp.
    Pictures out;
    // One arg call replaces both %1 marks, so 16 gives hicolor/16x16/apps/zendrik.
    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256})
        out.push_back({QStringLiteral("hicolor/%1x%1/apps/zendrik").arg(size), appIcon(size)});
    return out;
}

}  // namespace zendrik::skin_tool
