#pragma once
// The product's names and addresses: the one place that knows where the maker's
// web site, contact page, update server and mail script live.

#include "base/product/product_version.h"

#include <string_view>

namespace zendrik::product {

inline constexpr std::string_view kAppName = "Zendrik";
inline constexpr std::string_view kAppTitle = "Zendrik - Twinbane";
inline constexpr std::string_view kCompany = "Quorval";

// The maker's web site; the pages below are relative to it.
inline constexpr std::string_view kWebSite = "https://www.quorval.com/";
inline constexpr std::string_view kProductsPage = "index.php?id=products&fto=index";
inline constexpr std::string_view kContactPage = "index.php?id=company&fto=contact";
inline constexpr std::string_view kSupportMail = "support@quorval.com";

// Where update information and packages are fetched from.
inline constexpr std::string_view kUpdateServer = "https://update.quorval.com/zendrik/";

// The help shipped beside the program and the title of its window.
inline constexpr std::string_view kHelpFile = "Zendrik.html";
inline constexpr std::string_view kHelpWindowTitle = "Zendrik - Twinbane Help";

// The years of the rights notice: the first release and the year of this build.
inline constexpr int kCopyrightFirstYear = 2024;
inline constexpr int kCopyrightLastYear = kBuildYear;

}  // namespace zendrik::product
