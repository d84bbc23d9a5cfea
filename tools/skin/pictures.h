#pragma once
// Every picture of the skin, by the file name it is saved under.

#include <QImage>
#include <QString>

#include <utility>
#include <vector>

namespace zendrik::skin_tool {

using Pictures = std::vector<std::pair<QString, QImage>>;

Pictures mainWindowPictures();  // background, outline and drag-band masks
Pictures aboutPictures();       // the about box's background and masks, the maker's logo
Pictures iconPictures();        // caption buttons, logo, Welcome buttons, help icon, program icon
Pictures themeIcons();          // the program icon in the icon theme's sizes, named by their place in it

}  // namespace zendrik::skin_tool
