#pragma once
// Whether what a name leads to now is the very file a search recorded: same device and inode,
// a regular file of the same size, and the same status change time to the nanosecond.

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>

#include <cstdint>

#include "engine/file_data.h"

namespace zendrik {

// The device number in 32 bits, as the kernel keeps it (12 bits major, 20 bits minor).
uint32_t PackDevice(dev_t device);

// Status change time in nanoseconds since 1970.
int64_t ChangedNs(const struct timespec& changed);

// Fills the record's identity (Device, Inode, Size, ChangedNs) and its Age from a status.
void TakeIdentity(FileData& record, const struct stat& st);

// True when the status (taken without following a link) is that of the recorded file, unchanged.
bool IsRecordedFile(const struct stat& st, const FileData& record);
// The same for a status the system gave in its extended form, which must hold kStatxIdentity.
inline constexpr unsigned kStatxIdentity = STATX_TYPE | STATX_INO | STATX_SIZE | STATX_CTIME;
bool IsRecordedFile(const struct statx& st, const FileData& record);

}  // namespace zendrik
