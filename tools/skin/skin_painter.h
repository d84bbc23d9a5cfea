#pragma once
// Drawing helpers and the palette shared by the skin pictures.

#include <QColor>
#include <QImage>
#include <QLinearGradient>
#include <QPainterPath>
#include <QRect>
#include <QString>

namespace zendrik::skin_tool {

namespace palette {
inline const QColor kNight{0x0B, 0x1F, 0x3A};     // header, left
inline const QColor kDeepBlue{0x15, 0x3E, 0x75};  // header, right
inline const QColor kTeal{0x2D, 0xD4, 0xBF};
inline const QColor kSky{0x38, 0xBD, 0xF8};
inline const QColor kBlue{0x3B, 0x82, 0xF6};
inline const QColor kIndigo{0x63, 0x66, 0xF1};
inline const QColor kAmber{0xF5, 0x9E, 0x0B};
inline const QColor kRose{0xF4, 0x3F, 0x5E};
inline const QColor kColumn{0xEC, 0xF1, 0xF7};    // navigation column
inline const QColor kBackdrop{0xF4, 0xF6, 0xFA};  // behind the content card
inline const QColor kRule{0xD6, 0xDE, 0xE9};      // separators
inline const QColor kBorder{0x0A, 0x17, 0x2C};    // outermost pixel ring
inline const QColor kSlate{0x1E, 0x29, 0x3B};     // dark text
}  // namespace palette

// A transparent picture to draw on.
QImage transparentImage(int width, int height);

// The outline of a window picture: a rounded rectangle whose top row stays outside,
// so that the stretched mask, whose stretched part starts cleared, never gains a
// stray top row.
QPainterPath outlinePath(int width, int height, int radius);

// White inside the path, black outside, without smoothing.
QImage maskFromPath(const QPainterPath& path, int width, int height);

// Draws the edge of a mask onto a picture: its outermost ring of inside pixels in
// `outer`, the ring within it in `inner`.
void drawMaskEdge(QImage& picture, const QImage& mask, const QColor& outer, const QColor& inner);

// The header's gradient: from kNight at the left to kDeepBlue at x = `end`, flat after.
QLinearGradient headerGradient(int end);

// A soft round glow of the colour, fading out at the radius.
void drawGlow(QImage& picture, QPointF centre, qreal radius, QColor colour);

// Writes the picture as PNG (a name may hold folders, made where missing), throwing on failure.
void save(const QImage& picture, const QString& folder, const QString& name);

}  // namespace zendrik::skin_tool
