/*
 * Shows the current colour as the button's icon and offers a grid of fixed colours plus a dialog
 * in a drop-down menu. Both ways of picking end in choose, which stores the colour, redraws the
 * icon and emits colourChosen. setColour does the first two without the signal, so an owner can
 * refresh the button without being told of its own change.
 */
#include "shell/options/colour_button.h"

#include <QColorDialog>
#include <QGridLayout>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QWidgetAction>

namespace zendrik::options {
namespace {

constexpr int kPaletteColumns = 6;
const QSize kSwatchSize(18, 18);
const QSize kButtonIconSize(48, 16);

QIcon swatch(const QColor& colour, QSize size)
{
    QPixmap pixmap(size);
    pixmap.fill(colour);
    QPainter painter(&pixmap);
    painter.setPen(Qt::darkGray);
    // QPainter's one-pixel outline reaches one pixel past the rectangle's width and height. An 18
    // by 18 swatch therefore needs a 17 by 17 rectangle, or its right and bottom edges would be
    // cut off.
    painter.drawRect(pixmap.rect().adjusted(0, 0, -1, -1));
    return QIcon(pixmap);
}

}  // namespace

const QList<QColor>& ColourButton::paletteColours()
{
    // Built at the first call and kept for the life of the program, so the returned reference
    // stays valid.
    static const QList<QColor> colours = [] {
        QList<QColor> list;
        for (const QRgb rgb : {0x000000u, 0x404040u, 0x808080u, 0xC0C0C0u, 0xD4D4D4u, 0xFFFFFFu, 0x800000u, 0xFF0000u,
                               0x808000u, 0xFFFF00u, 0x008000u, 0x00FF00u, 0x008080u, 0x00FFFFu, 0x000080u, 0x0000FFu,
                               0x800080u, 0xFF00FFu, 0xFFF0E0u, 0xE0F0FFu, 0xE0FFE0u, 0xFFFFE0u, 0xF0E0FFu, 0xFFE0E0u})
            list.append(QColor::fromRgb(rgb));
        return list;
    }();
    return colours;
}

ColourButton::ColourButton(QWidget* parent)
    : QToolButton(parent),
      dialog_([](const QColor& start, QWidget* owner) { return QColorDialog::getColor(start, owner); })
{
    setPopupMode(QToolButton::InstantPopup);
    setIconSize(kButtonIconSize);
    auto* menu = new QMenu(this);
    auto* palette = new QWidget(menu);
    auto* grid = new QGridLayout(palette);
    grid->setSpacing(2);
    const auto& colours = paletteColours();
    for (int i = 0; i < colours.size(); ++i) {
        auto* button = new QToolButton(palette);
        button->setObjectName(QStringLiteral("swatch%1").arg(i));
        button->setAutoRaise(true);
        button->setIconSize(kSwatchSize);
        button->setIcon(swatch(colours[i], kSwatchSize));
        button->setToolTip(colours[i].name());
        // The colour is copied into the handler, so a swatch does not depend on its place in the
        // list later.
        connect(button, &QToolButton::clicked, this, [this, menu, colour = colours[i]] {
            menu->close();
            choose(colour);
        });
        // Fills the grid row by row: colour 8 goes to row 8 / 6 = 1, column 8 % 6 = 2.
        grid->addWidget(button, i / kPaletteColumns, i % kPaletteColumns);
    }
    auto* paletteAction = new QWidgetAction(menu);
    paletteAction->setDefaultWidget(palette);
    menu->addAction(paletteAction);
    menu->addSeparator();
    other_ = menu->addAction(QStringLiteral("&Other..."));
    other_->setObjectName(QStringLiteral("OtherColour"));
    connect(other_, &QAction::triggered, this, [this] {
        // dialog_ is read at the moment of the click, so one set after construction is used too. A
        // cancelled dialog returns an invalid colour, and the button then keeps its present one
        // without a signal.
        const auto colour = dialog_(colour_, this);
        if (colour.isValid())
            choose(colour);
    });
    setMenu(menu);
    setColour(Qt::black);
}

void ColourButton::setColour(const QColor& colour)
{
    colour_ = colour;
    setIcon(swatch(colour, kButtonIconSize));
}

void ColourButton::choose(const QColor& colour)
{
    // Stored before the signal goes out, so a receiver that asks for colour() already gets the new
    // one.
    setColour(colour);
    emit colourChosen(colour);
}

}  // namespace zendrik::options
