#include "folder_walk.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>

#include "dos_time.h"

namespace zendrik {

struct TFolderWalk::Entry {
  std::string name;
  bool isFolder = false;
  struct stat st {};
};

namespace {

// A directory stream that is closed on every way out.
struct DirCloser {
  void operator()(DIR* d) const { closedir(d); }
};
using DirHandle = std::unique_ptr<DIR, DirCloser>;

// The chosen path with a link in its last place replaced by what it leads to.
std::string ResolveChosen(const std::string& path) {
  std::string bare = path;
  while (bare.size() > 1 && bare.back() == '/') bare.pop_back();
  struct stat st {};
  if (lstat(bare.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
  std::unique_ptr<char, decltype(&std::free)> real(realpath(path.c_str(), nullptr), &std::free);
  return real ? std::string(real.get()) : std::string();
}

}  // namespace

TFolderWalk::TFolderWalk(TOperationState& state, const TProtectedPrefixes& ignore,
                         std::vector<std::unique_ptr<TFileData>>& records)
    : state_(state), ignore_(ignore), records_(records) {}

void TFolderWalk::Run(const std::vector<std::string>& chosen) {
  std::vector<std::string> resolved;
  for (const auto& line : chosen) {
    resolved.push_back(line.empty() ? line : ResolveChosen(line));
    struct stat st {};
    if (!resolved.back().empty() && stat(resolved.back().c_str(), &st) == 0 && S_ISREG(st.st_mode))
      chosenFiles_.insert({st.st_dev, st.st_ino});
  }
  for (const auto& path : resolved) {
    if (state_.CancelProcess.load(std::memory_order_relaxed)) {
      stopped_ = true;
      break;
    }
    ScanPath(path);
  }
}

void TFolderWalk::ScanPath(const std::string& path) {
  struct stat st {};
  if (path.empty() || stat(path.c_str(), &st) != 0) return;
  if (S_ISDIR(st.st_mode)) {
    const std::string folder = path.back() == '/' ? path : path + '/';
    if (!ignore_.IsIgnored(folder)) ScanFolder(folder);
  } else if (S_ISREG(st.st_mode)) {
    const auto slash = path.rfind('/');
    auto folder = std::make_shared<const std::string>(slash == std::string::npos ? std::string("./")
                                                                                 : path.substr(0, slash + 1));
    Entry entry{path.substr(slash == std::string::npos ? 0 : slash + 1), false, st};
    AddFile(folder, std::move(entry.name), entry);
  }
}

void TFolderWalk::ScanFolder(const std::string& folder) {
  // The folder text ends in '/'; opening it without that slash refuses a link put in its place.
  const std::string openName = folder.size() > 1 ? folder.substr(0, folder.size() - 1) : folder;
  const int fd = open(openName.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return;
  DirHandle dir(fdopendir(fd));
  if (!dir) {
    close(fd);
    return;
  }
  struct stat self {};
  if (fstat(fd, &self) != 0 || !walkedFolders_.insert({self.st_dev, self.st_ino}).second) return;

  // Read the whole listing first, so that only one folder is open at any depth.
  std::vector<Entry> entries;
  while (const dirent* d = readdir(dir.get())) {
    if (PausePoint(state_)) {
      stopped_ = true;
      return;
    }
    const std::string_view name(d->d_name);
    if (name == "." || name == "..") continue;
    Entry e;
    e.name = name;
    if (d->d_type == DT_DIR) {
      e.isFolder = true;
    } else if (d->d_type == DT_REG || d->d_type == DT_UNKNOWN) {
      if (fstatat(fd, d->d_name, &e.st, AT_SYMLINK_NOFOLLOW) != 0) continue;
      if (S_ISDIR(e.st.st_mode))
        e.isFolder = true;
      else if (!S_ISREG(e.st.st_mode))
        continue;  // links, pipes, sockets and devices are not indexed
    } else {
      continue;
    }
    entries.push_back(std::move(e));
  }
  dir.reset();

  const auto shared = std::make_shared<const std::string>(folder);
  for (auto& e : entries) {
    if (PausePoint(state_)) {
      stopped_ = true;
      return;
    }
    if (e.isFolder) {
      if (!ignore_.IsIgnored(folder + e.name)) ScanFolder(folder + e.name + '/');
      if (stopped_) return;
    } else {
      AddFile(shared, std::move(e.name), e);
    }
  }
}

void TFolderWalk::AddFile(const std::shared_ptr<const std::string>& folder, std::string name,
                          const Entry& entry) {
  const FileId id{entry.st.st_dev, entry.st.st_ino};
  if (entry.st.st_nlink > 1 || chosenFiles_.contains(id)) {
    if (!seenFiles_.insert(id).second) return;  // the same physical file, reached again
  }
  auto record = std::make_unique<TFileData>();
  record->Name = std::move(name);
  record->Folder = folder;
  record->Size = entry.st.st_size;
  record->Age = PackDosDateTime(entry.st.st_mtim.tv_sec);
  records_.push_back(std::move(record));

  std::lock_guard hold(state_.SearchLock);
  state_.Files = static_cast<int32_t>(records_.size());
  state_.AllFilesSize += entry.st.st_size;
}

}  // namespace zendrik
