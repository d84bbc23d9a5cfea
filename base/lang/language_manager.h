#pragma once
// The languages the program can show and the current texts of the language constants.
//
// Index 0 is always the built-in English; the registered language files follow.
// Every table is guarded by one multi-reader lock: lookups may come from any thread
// while the user-interface thread switches the language. Listeners hear of a switch
// on the thread that made it, after the lock is released.

#include "base/lang/language_file.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <shared_mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace zendrik::lang {

// Where the program looks for its language files: this folder beside it, this mask.
inline constexpr std::string_view kLanguageFolder = "data/lang/";
inline constexpr std::string_view kLanguageFileMask = "*.lng";

class LanguageManager {
public:
    using Listener = std::function<void(LangId)>;

    // Stops a listener when it goes out of scope.
    class Subscription {
    public:
        Subscription() = default;
        Subscription(Subscription&& other) noexcept;
        Subscription& operator=(Subscription&& other) noexcept;
        ~Subscription();

    private:
        friend class LanguageManager;
        Subscription(LanguageManager* manager, std::uint64_t id) : manager_(manager), id_(id) {}
        LanguageManager* manager_ = nullptr;
        std::uint64_t id_ = 0;
    };

    LanguageManager();  // English, with the built-in constant texts
    LanguageManager(const LanguageManager&) = delete;
    LanguageManager& operator=(const LanguageManager&) = delete;

    // The program's one manager, created on first use.
    static LanguageManager& instance();

    // Registers the files directly in the folder whose names match the mask, in name
    // order. A file without a usable "LANGID" or with 1033 is left out. A file whose
    // identifier is already registered stands behind the earlier ones: it is used
    // only when none of them loads.
    void registerLanguageFiles(const std::filesystem::path& folder, std::string_view mask);

    int languageCount() const;
    LangId languageId(int index) const;      // std::out_of_range for a bad index
    int indexOfLanguageId(LangId id) const;  // 0 for English and for identifiers without a file
    LangId currentLanguageId() const;

    // Applies the identifier's first file that loads, or English when it has none. The
    // constants the file leaves out keep their text; English restores every default.
    // When none of its files can be read, the first one's LanguageFileError is raised and
    // the current language stays as it was. Listeners run only when the language
    // actually changes.
    void setCurrentLanguageId(LangId id);

    // The current text of a constant, its name compared without regard to case;
    // LangError "Constant "%s" not found" for a name not in the table.
    std::string constant(std::string_view name) const;

    // The current language's texts for a window's section (by number), or nothing while
    // English is current and the windows show their own texts.
    std::optional<std::map<int, std::string>> windowTexts(std::string_view section) const;

    Subscription subscribe(Listener listener);

private:
    struct Language {
        LangId id;
        std::vector<std::filesystem::path> files;  // in name order; none for English
    };

    void unsubscribe(std::uint64_t id);
    void notify(LangId id);

    mutable std::shared_mutex lock_;
    std::vector<Language> languages_;
    LangId current_ = kBuiltInLanguageId;
    std::vector<std::string> texts_;  // in the order of the built-in table
    std::unordered_map<std::string, std::map<int, std::string>> windows_;

    // Listeners have their own small lock; it is never held together with lock_.
    std::mutex listenersLock_;
    std::map<std::uint64_t, Listener> listeners_;
    std::uint64_t nextListener_ = 1;
};

}  // namespace zendrik::lang
