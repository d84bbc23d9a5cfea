/*
 * Keeps the list of registered languages and the texts of the current one, and switches between
 * them. Registration takes only the identifier from a file; its texts are loaded when the language
 * is chosen, written into the shared tables under the write lock, and the switch is then announced
 * to the listeners. Lookups take the read lock and return copies, so a caller's text stays valid
 * through a later switch. The name index and the text list share the positions of the built-in
 * table, which lets a folded name lead straight to its text.
 */
#include "base/lang/language_manager.h"

#include "base/lang/builtin_constants.h"
#include "base/lang/lang_error.h"
#include "base/lang/wildcard.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace zendrik::lang {
namespace {

// Folded constant name -> position in the built-in table; fixed for the program's life.
const std::unordered_map<std::string, std::size_t>& constantIndex()
{
    static const auto index = [] {
        std::unordered_map<std::string, std::size_t> map;
        const auto table = builtInConstants();
        for (std::size_t i = 0; i < table.size(); ++i)
            map.emplace(foldCase(table[i].name), i);
        return map;
    }();
    return index;
}

// One text for each table entry, in table order: the positions from constantIndex() are used as
// subscripts without a further check.
std::vector<std::string> defaultTexts()
{
    std::vector<std::string> texts;
    for (const auto& constant : builtInConstants())
        texts.emplace_back(constant.text);
    return texts;
}

// The first of the files that loads; when none does, the first one's error.
LanguageFile readFirstLoadable(const std::vector<std::filesystem::path>& files)
{
    std::optional<LanguageFileError> firstError;
    for (const auto& file : files) {
        try {
            return readLanguageFile(file);
        } catch (const LanguageFileError& error) {
            if (!firstError)
                firstError = error;
        }
    }
    // Reached only when each file failed, so firstError is set as long as the list is not empty.
    // The caller ensures that: a registered language other than English is created with its first
    // file.
    throw *firstError;
}

}  // namespace

// The source is left without a manager, so its destructor does not cancel the listener that now
// belongs here. The manager must outlive its subscriptions, as they hold a plain pointer.
LanguageManager::Subscription::Subscription(Subscription&& other) noexcept
    : manager_(std::exchange(other.manager_, nullptr)),
      id_(other.id_)
{
}

LanguageManager::Subscription& LanguageManager::Subscription::operator=(Subscription&& other) noexcept
{
    if (this != &other) {
        if (manager_)
            manager_->unsubscribe(id_);
        manager_ = std::exchange(other.manager_, nullptr);
        id_ = other.id_;
    }
    return *this;
}

LanguageManager::Subscription::~Subscription()
{
    if (manager_)
        manager_->unsubscribe(id_);
}

LanguageManager::LanguageManager() : languages_{{kBuiltInLanguageId, {}}}, texts_(defaultTexts()) {}

LanguageManager& LanguageManager::instance()
{
    static LanguageManager manager;
    return manager;
}

void LanguageManager::registerLanguageFiles(const std::filesystem::path& folder, std::string_view mask)
{
    std::vector<std::filesystem::path> files;
    std::error_code error;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        std::error_code typeError;
        if (it->is_regular_file(typeError) && wildcardMatch(mask, it->path().filename().string()))
            files.push_back(it->path());
    }
    // The directory lists in no particular order here; name order keeps the list stable.
    std::sort(files.begin(), files.end());

    std::vector<std::pair<LangId, std::filesystem::path>> found;
    for (const auto& file : files) {
        if (const auto id = readLanguageFileId(file); id && *id != kBuiltInLanguageId)
            found.emplace_back(*id, file);
    }
    std::unique_lock lock(lock_);
    for (auto& [id, file] : found) {
        // With a.lng and b.lng both carrying 1031, the first creates the entry and the second is
        // appended to its files as the fallback.
        const auto it = std::find_if(languages_.begin(), languages_.end(),
                                     [&](const Language& l) { return l.id == id; });
        if (it == languages_.end())
            languages_.push_back({id, {std::move(file)}});
        else
            it->files.push_back(std::move(file));
    }
}

int LanguageManager::languageCount() const
{
    std::shared_lock lock(lock_);
    return static_cast<int>(languages_.size());
}

LangId LanguageManager::languageId(int index) const
{
    std::shared_lock lock(lock_);
    if (index < 0 || static_cast<std::size_t>(index) >= languages_.size())
        throw std::out_of_range("no language at index " + std::to_string(index));
    return languages_[static_cast<std::size_t>(index)].id;
}

int LanguageManager::indexOfLanguageId(LangId id) const
{
    std::shared_lock lock(lock_);
    const auto it = std::find_if(languages_.begin(), languages_.end(), [&](const Language& l) { return l.id == id; });
    return it == languages_.end() ? 0 : static_cast<int>(it - languages_.begin());
}

LangId LanguageManager::currentLanguageId() const
{
    std::shared_lock lock(lock_);
    return current_;
}

void LanguageManager::setCurrentLanguageId(LangId id)
{
    std::vector<std::filesystem::path> files;
    LangId target = kBuiltInLanguageId;
    {
        std::shared_lock lock(lock_);
        const auto it = std::find_if(languages_.begin(), languages_.end(),
                                     [&](const Language& l) { return l.id == id; });
        if (it != languages_.end()) {
            target = it->id;
            files = it->files;
        }
        // An unknown identifier leaves target at English, so choosing one while English is current
        // ends here.
        if (target == current_)
            return;
    }
    // Read the file before taking the lock for writing: readers never wait on the disk,
    // and a broken file changes nothing.
    LanguageFile loaded;
    if (target != kBuiltInLanguageId)
        loaded = readFirstLoadable(files);
    {
        std::unique_lock lock(lock_);
        // Another thread may have made the same switch while the file was being read and no lock
        // was held.
        if (target == current_)
            return;
        if (target == kBuiltInLanguageId) {
            texts_ = defaultTexts();
        } else {
            for (const auto& [name, text] : loaded.constants) {
                // Names the table does not know belong to other versions of the program.
                if (const auto it = constantIndex().find(name); it != constantIndex().end())
                    texts_[it->second] = text;
            }
        }
        // For English loaded is empty, so this also clears the window texts of the language
        // before.
        windows_ = std::move(loaded.windows);
        current_ = target;
    }
    // The write lock is gone by now; a listener that reads texts needs the same lock and could not
    // get it otherwise.
    notify(target);
}

std::string LanguageManager::constant(std::string_view name) const
{
    const auto it = constantIndex().find(foldCase(name));
    if (it == constantIndex().end())
        throw LangError("Constant \"" + std::string(name) + "\" not found");
    std::shared_lock lock(lock_);
    return texts_[it->second];
}

std::optional<std::map<int, std::string>> LanguageManager::windowTexts(std::string_view section) const
{
    std::shared_lock lock(lock_);
    if (current_ == kBuiltInLanguageId)
        return std::nullopt;
    const auto it = windows_.find(foldCase(section));
    // An empty map tells the caller that a language is current but has no texts for this section,
    // unlike nullopt.
    return it == windows_.end() ? std::map<int, std::string>{} : it->second;
}

LanguageManager::Subscription LanguageManager::subscribe(Listener listener)
{
    std::lock_guard lock(listenersLock_);
    const auto id = nextListener_++;
    listeners_.emplace(id, std::move(listener));
    // The caller has to keep the result; dropping it removes the listener at once.
    return Subscription(this, id);
}

void LanguageManager::unsubscribe(std::uint64_t id)
{
    std::lock_guard lock(listenersLock_);
    listeners_.erase(id);
}

void LanguageManager::notify(LangId id)
{
    std::vector<std::uint64_t> ids;
    {
        std::lock_guard lock(listenersLock_);
        // Ids rise and are not reused, so listeners run in order of subscription, and one added
        // during the round waits for the next switch.
        for (const auto& entry : listeners_)
            ids.push_back(entry.first);
    }
    // A listener may subscribe or unsubscribe others; each is looked up again before it runs.
    for (const auto listenerId : ids) {
        Listener listener;
        {
            std::lock_guard lock(listenersLock_);
            const auto it = listeners_.find(listenerId);
            if (it == listeners_.end())
                continue;
            listener = it->second;
        }
        // Runs a copy with no lock held, so the listener may remove itself or subscribe others
        // without blocking.
        listener(id);
    }
}

}  // namespace zendrik::lang
