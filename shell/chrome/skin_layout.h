#pragma once
// Where things sit on the skin pictures. The picture generator draws by these numbers
// and the windows place their controls by them, so the two always agree.

#include <array>

namespace zendrik::chrome::skin {

struct Size {
    int width;
    int height;
};
struct Rect {
    int x;
    int y;
    int width;
    int height;
};

// The main window's background and outline mask, its minimum size too.
inline constexpr Size kDesignSize{617, 462};
// The drag-band mask; its black pixels are the band by which the window is moved.
inline constexpr Size kDragBandSize{616, 95};

// How the pictures stretch: columns left of the split stay, the columns from the
// split on move with the right edge, and a strip after the split is repeated to fill.
inline constexpr int kBackgroundSplitX = 535;
inline constexpr int kBackgroundStripWidth = 35;
inline constexpr int kBottomRows = 100;  // the bottom rows move with the bottom edge
inline constexpr int kBackgroundStripHeight = 25;
inline constexpr int kDragBandSplitX = 525;
inline constexpr int kDragBandStripWidth = 10;

// The header band (dragged by) and the columns below it.
inline constexpr int kHeaderHeight = 72;
inline constexpr int kOutlineRadius = 9;
inline constexpr int kColumnWidth = 168;                // the navigation column
inline constexpr Rect kContentCard{180, 86, 425, 364};  // right and bottom margins of 12 at the design size
inline constexpr Rect kLogoArea{14, 12, 150, 48};

// Caption buttons: distances of their left edges from the window's right edge,
// in the order close, maximise, minimise.
inline constexpr std::array<int, 3> kCaptionButtonOffsets{44, 69, 95};
inline constexpr Size kCaptionButtonSize{24, 20};
inline constexpr int kCaptionButtonTop = 8;

// The Welcome page's image buttons.
inline constexpr Size kWelcomeImageSize{72, 72};

// The about box: a fixed size, dragged by its header.
inline constexpr Size kAboutSize{460, 318};
inline constexpr int kAboutHeaderHeight = 96;
inline constexpr int kAboutFooterHeight = 58;

}  // namespace zendrik::chrome::skin
