/*
 * Reduces a file status to the few numbers a record keeps, and matches a later status against
 * them; both forms of status go through the same device packing and nanosecond arithmetic, so
 * either can be compared with one record.
 */
#include "engine/file_identity.h"

#include <sys/sysmacros.h>

#include "engine/dos_time.h"

namespace zendrik {

uint32_t PackDevice(dev_t device)
{
    // Major 8, minor 1 gives 0x00800001.
    return uint32_t(major(device) & 0xfff) << 20 | uint32_t(minor(device) & 0xfffff);
}

int64_t ChangedNs(const struct timespec& changed)
{
    return int64_t(changed.tv_sec) * 1'000'000'000 + changed.tv_nsec;
}

void TakeIdentity(FileData& record, const struct stat& st)
{
    record.Device = PackDevice(st.st_dev);
    record.Inode = uint64_t(st.st_ino);
    record.Size = st.st_size;
    record.ChangedNs = ChangedNs(st.st_ctim);
    record.Age = PackDosDateTime(st.st_mtim.tv_sec);
}

bool IsRecordedFile(const struct stat& st, const FileData& record)
{
    // A chmod moves the change time too, so it ends the match although the contents are the same.
    return S_ISREG(st.st_mode) && PackDevice(st.st_dev) == record.Device && uint64_t(st.st_ino) == record.Inode &&
           st.st_size == record.Size && ChangedNs(st.st_ctim) == record.ChangedNs;
}

bool IsRecordedFile(const struct statx& st, const FileData& record)
{
    // stx_mask tells which fields the system filled in; with one of them missing the answer is
    // false, whatever the other fields hold.
    return (st.stx_mask & kStatxIdentity) == kStatxIdentity && S_ISREG(st.stx_mode) &&
           PackDevice(makedev(st.stx_dev_major, st.stx_dev_minor)) == record.Device && st.stx_ino == record.Inode &&
           int64_t(st.stx_size) == record.Size &&
           int64_t(st.stx_ctime.tv_sec) * 1'000'000'000 + st.stx_ctime.tv_nsec == record.ChangedNs;
}

}  // namespace zendrik
