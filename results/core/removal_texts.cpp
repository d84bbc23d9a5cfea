#include "removal_texts.h"

#include "display_text.h"
#include "lang_const.h"

namespace zendrik::results {
namespace {

std::string quoted(const std::string& path)
{
    return " \"" + DisplayName(path) + '"';
}

}  // namespace

std::string RemovalFailedText(const std::string& path, const std::string& reason)
{
    std::string text = lang::LangConst("CONST_DeleteFailed") + quoted(path);
    if (!reason.empty())
        text += " (" + reason + ')';
    return text;
}

std::string LastFileProtectedText(const std::string& path)
{
    return lang::LangConst("CONST_LastFileProtected") + quoted(path);
}

}  // namespace zendrik::results
