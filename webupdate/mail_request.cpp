#include "webupdate/mail_request.h"

#include <cstdio>
#include <cstring>
#include <stdexcept>

namespace zendrik::update {
namespace {

constexpr std::string_view ScriptPath = "/script/m2f.php";

bool keptAsIs(unsigned char c)
{
    // Zero is excluded first because strchr would match it with the end of the list.
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
           (c != 0 && std::strchr("!$'()*-._@", c) != nullptr);
}

bool isWebAddress(std::string_view site)
{
    for (const std::string_view scheme : {"https://", "http://"}) {
        if (site.size() > scheme.size() && site.substr(0, scheme.size()) == scheme)
            return true;
    }
    return false;
}

}  // namespace

std::string encodeQueryValue(std::string_view utf8)
{
    std::string out;
    for (const char ch : utf8) {
        // Without the cast a negative char would print as eight digits and be cut short. The two
        // UTF-8 bytes of "é" become "%c3%a9".
        const auto c = static_cast<unsigned char>(ch);
        if (keptAsIs(c)) {
            out += ch;
        } else if (c == ' ') {
            out += '+';
        } else {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02x", c);
            out += hex;
        }
    }
    return out;
}

std::string buildMailRequestUrl(std::string_view webSite, const MailRequest& r)
{
    if (!isWebAddress(webSite))
        throw std::invalid_argument("not a web address: " + std::string(webSite));
    // Keeps a site given with a closing slash from yielding a double slash before the script path.
    while (webSite.ends_with('/'))
        webSite.remove_suffix(1);
    return std::string(webSite) + std::string(ScriptPath) + "?TO=" + encodeQueryValue(r.To) +
           "&FROM=" + encodeQueryValue(r.From) + "&LANG=" + std::to_string(r.LanguageId) +
           "&VER=" + encodeQueryValue(r.Version) + "&WINVER=" + encodeQueryValue(r.System) +
           "&MSG=" + encodeQueryValue(r.Message) + "&CC=" + (r.CopyToSender ? "1" : "0");
}

}  // namespace zendrik::update
