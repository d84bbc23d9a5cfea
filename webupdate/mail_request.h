#pragma once
// The one request that asks the product web site's mail script to recommend the
// program: its address with the user's input and a little about this system.

#include <string>
#include <string_view>

namespace zendrik::update {

struct MailRequest {
    std::string To;       // UTF-8
    std::string From;     // UTF-8
    std::string Message;  // UTF-8
    int LanguageId = 0;   // the interface language's identifier
    std::string Version;  // "1.0.0 build 0"
    std::string System;   // OSInfo::Description()
    bool CopyToSender = true;
};

// Letters, digits and ! $ ' ( ) * - . _ @ stay; a blank becomes "+"; every
// other byte becomes "%" and two lower-case hexadecimal digits.
std::string encodeQueryValue(std::string_view utf8);

// webSite + "/script/m2f.php?TO=...&FROM=...&LANG=...&VER=...&WINVER=...&MSG=...&CC=1|0".
// Throws std::invalid_argument when webSite is not an http or https address.
std::string buildMailRequestUrl(std::string_view webSite, const MailRequest& request);

}  // namespace zendrik::update
