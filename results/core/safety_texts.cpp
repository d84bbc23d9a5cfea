/*
 * Builds each message from a language constant and the path concerned. Row looks the constant up
 * and puts the path behind it in double quotes, after DisplayName has made it fit to show. The two
 * failure texts add their reason in parentheses; JoinRefusalReason yields a bare reason without a
 * path, in the form JoinFailedText takes.
 */
#include "results/core/safety_texts.h"

#include "base/text/display_text.h"
#include "base/lang/lang_const.h"

#include <array>
#include <utility>

namespace zendrik::results {

namespace {

std::string Row(std::string_view constant, const std::string& path)
{
    return lang::LangConst(constant) + " \"" + DisplayName(path) + "\"";
}

}  // namespace

std::string FileChangeText(FileChange change, const std::string& path)
{
    // Every value but Gone gives the changed text, so Same would be reported as a change.
    return Row(change == FileChange::Gone ? "CONST_FileGoneSinceSearch" : "CONST_FileChangedSinceSearch", path);
}

std::string RefusalText(const GroupRefusal& refusal)
{
    // A new KeptCopyFault needs a row here and a larger array size; a fault without a row falls
    // through the loop and gives an empty text.
    static constexpr std::array<std::pair<KeptCopyFault, std::string_view>, 5> kTexts{{
        {KeptCopyFault::NoneLeft, "CONST_NoCopyKept"},
        {KeptCopyFault::NoneToJoin, "CONST_NoCopyToJoin"},
        {KeptCopyFault::InTrash, "CONST_KeptCopyInTrash"},
        {KeptCopyFault::Gone, "CONST_KeptCopyGone"},
        {KeptCopyFault::Changed, "CONST_KeptCopyChanged"},
    }};
    for (const auto& [fault, constant] : kTexts)
        if (fault == refusal.fault)
            return Row(constant, refusal.keptPath);
    return {};
}

std::string SameFileAsKeptCopyText(const std::string& path)
{
    return Row("CONST_SameFileAsKeptCopy", path);
}

std::string TransferFailedText(TransferKind kind, const std::string& path, const std::error_code& error)
{
    // The reason comes from the error's category, not from the language constants: ENOSPC ends the
    // text with " (No space left on device)" on Linux.
    return Row(kind == TransferKind::Move ? "CONST_MoveFailed" : "CONST_CopyFailed", path) + " (" + error.message() +
           ")";
}

std::string JoinFailedText(FileAct act, const std::string& path, const std::string& reason)
{
    return Row(act == FileAct::ShareStorage ? "CONST_ShareFailed" : "CONST_HardLinkFailed", path) + " (" + reason + ")";
}

std::string JoinRefusalReason(JoinRefusal refusal)
{
    static constexpr std::array<std::pair<JoinRefusal, std::string_view>, 4> kReasons{{
        {JoinRefusal::Unsupported, "CONST_NoSharedStorageHere"},
        {JoinRefusal::OtherFileSystem, "CONST_OnOtherFileSystem"},
        {JoinRefusal::ContentsDiffer, "CONST_ContentsDiffer"},
        {JoinRefusal::LinkLimit, "CONST_LinkLimitReached"},
    }};
    for (const auto& [reason, constant] : kReasons)
        if (reason == refusal)
            return lang::LangConst(constant);
    return {};
}

}  // namespace zendrik::results
