/*
 * Converts the product's UTF-8 constants to Qt strings and hands them to the shell helpers, as a
 * file name or a joined web address.
 */
#include "shell/mainwindow/product_links.h"

#include "base/product/product_info.h"
#include "shell/mainwindow/shell_helpers.h"

namespace zendrik::mainwindow {

QString productText(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

void OpenQuickStartGuide()
{
    OpenHelpFile(productText(product::kHelpFile));
}

void OpenWebPage(std::string_view page)
{
    ShellOpen(productText(product::kWebSite) + productText(page));
}

}  // namespace zendrik::mainwindow
