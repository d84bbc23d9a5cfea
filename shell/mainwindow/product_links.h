#pragma once
// The product's own places: its texts as Qt strings, its quick-start guide and the
// pages of its web site, opened with the desktop's default handler.

#include <QString>

#include <string_view>

namespace zendrik::mainwindow {

QString productText(std::string_view text);

void OpenQuickStartGuide();

// A page of the product's web site; an empty page is the site's front page.
void OpenWebPage(std::string_view page);

}  // namespace zendrik::mainwindow
