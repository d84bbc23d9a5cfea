#pragma once
// File-type icons, asked of the icon provider once per name suffix and kept for the model's life.

#include <QAbstractFileIconProvider>
#include <QHash>
#include <QIcon>

#include <memory>
#include <string>
#include <string_view>

namespace zendrik::results {

class FileIconCache {
public:
    // Without a provider a QFileIconProvider is used.
    explicit FileIconCache(QAbstractFileIconProvider* provider = nullptr);
    ~FileIconCache();

    // The icon of the file at `path` (bytes), looked up only for the first file of its suffix.
    QIcon iconFor(const std::string& path, std::string_view suffix);

private:
    std::unique_ptr<QAbstractFileIconProvider> ownProvider_;
    QAbstractFileIconProvider* provider_;
    QHash<QByteArray, QIcon> bySuffix_;
};

}  // namespace zendrik::results
