/*
 * Looks up icons by the exact bytes of a file's suffix and asks the provider only on a miss, so
 * later files with that suffix get the first one's icon.
 */
#include "results/qt/file_icon_cache.h"

#include <QFile>
#include <QFileIconProvider>
#include <QFileInfo>

namespace zendrik::results {

// A provider passed in is not owned and must outlive the cache.
FileIconCache::FileIconCache(QAbstractFileIconProvider* provider)
    : ownProvider_(provider ? nullptr : std::make_unique<QFileIconProvider>()),
      provider_(provider ? provider : ownProvider_.get())
{
}

FileIconCache::~FileIconCache() = default;

QIcon FileIconCache::iconFor(const std::string& path, std::string_view suffix)
{
    const QByteArray key(suffix.data(), qsizetype(suffix.size()));
    if (const auto it = bySuffix_.constFind(key); it != bySuffix_.cend())
        return *it;
    const QIcon icon = provider_->icon(QFileInfo(QFile::decodeName(QByteArray::fromStdString(path))));
    bySuffix_.insert(key, icon);
    return icon;
}

}  // namespace zendrik::results
