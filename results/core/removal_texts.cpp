/*
 * Builds one log text from a translated phrase, the displayed path and the reason; an empty reason
 * leaves out the parentheses too.
 */
#include "results/core/removal_texts.h"

#include "base/text/display_text.h"
#include "base/lang/lang_const.h"

namespace zendrik::results {
std::string RemovalFailedText(const std::string& path, const std::string& reason)
{
    std::string text = lang::LangConst("CONST_DeleteFailed") + " \"" + DisplayName(path) + '"';
    if (!reason.empty())
        text += " (" + reason + ')';
    return text;
}

}  // namespace zendrik::results
