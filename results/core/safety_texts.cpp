#include "safety_texts.h"

#include "display_text.h"
#include "lang_const.h"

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
    return Row(change == FileChange::Gone ? "CONST_FileGoneSinceSearch" : "CONST_FileChangedSinceSearch", path);
}

std::string RefusalText(const GroupRefusal& refusal)
{
    static constexpr std::array<std::pair<KeptCopyFault, std::string_view>, 4> kTexts{{
        {KeptCopyFault::NoneLeft, "CONST_NoCopyKept"},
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
    return Row(kind == TransferKind::Move ? "CONST_MoveFailed" : "CONST_CopyFailed", path) + " (" + error.message() +
           ")";
}

}  // namespace zendrik::results
