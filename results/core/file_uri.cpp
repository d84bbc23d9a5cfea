/*
 * Encodes path bytes as a file URI and splits a path at its last slash. For a path with a slash,
 * FolderOf and NameOf joined give the path back.
 */
#include "results/core/file_uri.h"

#include <cctype>

namespace zendrik::results {

std::string FileUri(std::string_view path)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string uri = "file://";
    for (const char c : path) {
        const auto byte = static_cast<unsigned char>(c);
        // isalnum depends on the locale and may accept bytes from 0x80 up; the second test keeps
        // those encoded. A space (0x20) becomes "%20".
        if (std::isalnum(byte) && byte < 0x80)
            uri += c;
        else if (c == '/' || c == '-' || c == '.' || c == '_' || c == '~')
            uri += c;
        else
            uri += {'%', kHex[byte >> 4], kHex[byte & 0x0F]};
    }
    return uri;
}

std::string FolderOf(std::string_view path)
{
    const auto slash = path.rfind('/');
    return slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash + 1));
}

std::string NameOf(std::string_view path)
{
    const auto slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

}  // namespace zendrik::results
