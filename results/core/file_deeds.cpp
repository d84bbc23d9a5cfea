/*
 * Builds the callables that carry out one command on one recorded file. Each deed calls the
 * matching act, then turns its outcome into a text: empty when the act succeeded, otherwise the
 * row to show for that file. Trash and join deeds hold references to state shared by the run, so
 * that state must outlive them.
 */
#include "results/core/file_deeds.h"

#include "results/core/delete_file.h"
#include "results/core/kept_copy_join.h"
#include "results/core/removal_texts.h"
#include "results/core/safety_texts.h"
#include "results/core/vault_names.h"

#include <cerrno>
#include <filesystem>

namespace zendrik::results {
namespace {

// A file found gone or changed at the very last look says so; any other failure with its reason.
std::string FailureRow(const std::error_code& error, const std::string& path,
                       const std::function<std::string(const std::error_code&)>& otherwise)
{
    // ESTALE is how the last look reports an entry that no longer matches the record, so it
    // becomes the "changed" text instead of the system's wording.
    if (error == std::error_condition(ESTALE, std::generic_category()))
        return FileChangeText(FileChange::Changed, path);
    if (error == std::errc::no_such_file_or_directory)
        return FileChangeText(FileChange::Gone, path);
    return otherwise(error);
}

}  // namespace

FileDeed RemoveDeed()
{
    return [](const FolderFile& file, const FileData& record, const KeptCopy&) -> std::string {
        const std::error_code error = RemoveRecordedFile(file, record);
        if (!error)
            return {};
        const std::string path = record.FullPath();
        return FailureRow(error, path, [&](const std::error_code& e) { return RemovalFailedText(path, e.message()); });
    };
}

FileDeed TrashDeed(TrashRun& trash)
{
    return [&trash](const FolderFile& file, const FileData& record, const KeptCopy&) -> std::string {
        const TrashOutcome outcome = trash.Trash(file, record);
        return outcome.trashed ? std::string() : RemovalFailedText(record.FullPath(), outcome.failure);
    };
}

FileDeed TransferDeed(TransferKind kind, std::string target, bool keepPath)
{
    return
        [kind, target = std::move(target), keepPath](const FolderFile& file, const FileData& record, const KeptCopy&) {
            const std::string path = record.FullPath();
            const auto failed = [&](const std::error_code& e) { return TransferFailedText(kind, path, e); };
            // With `keepPath` each record gets its own folder below the target, so the folder is
            // worked out per file and not once for the run.
            const std::string folder = keepPath ? KeepPathFolder(target, record.Dir()) : target;
            std::error_code error;
            // A folder that already exists is no error here. A failure skips FailureRow, since "no
            // such file" would here concern the destination and must not be shown as the source
            // being gone.
            std::filesystem::create_directories(folder, error);
            if (error)
                return failed(error);
            const TransferOutcome outcome = TransferRecordedFile(kind, file, record, folder);
            return outcome.error ? FailureRow(outcome.error, path, failed) : std::string();
        };
}

FileDeed JoinDeed(FileAct act, FreedSpace& freed)
{
    return [act, &freed](const FolderFile& file, const FileData& record, const KeptCopy& kept) -> std::string {
        const bool share = act == FileAct::ShareStorage;
        // The baseline has to be taken before the first sharing on a device, or space freed by it
        // would go uncounted. Without an open folder there is nothing to measure, and the act
        // itself reports why.
        if (share && file.folder.Get() >= 0)
            freed.Watch(file.folder.Get(), record.Device);
        const JoinOutcome outcome = share ? ShareKeptCopyStorage(file, record, kept)
                                          : LinkToKeptCopy(file, record, kept);
        const std::string path = record.FullPath();
        switch (outcome.refusal) {
        case JoinRefusal::None:
            // Linking sets this only when the replaced file had no other name left; with a second
            // hard link its blocks stay in use and nothing is added.
            if (outcome.freedOld)
                freed.Add(record.Size);
            return {};
        case JoinRefusal::KeptCopyGone:
        case JoinRefusal::KeptCopyChanged:
            // A missing kept copy may come without a record, in which case the text names the
            // file's own path.
            return RefusalText(
                {nullptr, outcome.refusal == JoinRefusal::KeptCopyGone ? KeptCopyFault::Gone : KeptCopyFault::Changed,
                 kept.record ? kept.record->FullPath() : path});
        case JoinRefusal::Failed:
            return FailureRow(outcome.error, path,
                              [&](const std::error_code& e) { return JoinFailedText(act, path, e.message()); });
        default:
            return JoinFailedText(act, path, JoinRefusalReason(outcome.refusal));
        }
    };
}

}  // namespace zendrik::results
