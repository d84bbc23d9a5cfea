#pragma once
// The small INI texts of the update folder (state and pending deletions).
// Section and key names compare without regard to case; keys keep their order.
// Values are byte strings: bytes that INI text cannot hold (line breaks, control
// bytes, blanks at either end) and '%' are written as %XX and decoded on reading.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zendrik::update {

class IniFile {
public:
    using Entries = std::vector<std::pair<std::string, std::string>>;

    // How values are read: our own files decode %XX; a file from elsewhere (the
    // server's update information, whose addresses carry %XX) is taken as written.
    enum class Values { Decoded, AsWritten };

    // Reads a file; nullopt when it cannot be read.
    static std::optional<IniFile> load(const std::filesystem::path& file, Values values = Values::Decoded);
    static IniFile parse(std::string_view text, Values values = Values::Decoded);

    std::string text() const;
    // Writes through a temporary file and a rename, so a reader never sees half a file.
    bool save(const std::filesystem::path& file) const;

    std::string value(const std::string& section, const std::string& key, const std::string& fallback) const;
    Entries entries(const std::string& section) const;
    void setValue(const std::string& section, const std::string& key, const std::string& value);

private:
    struct Section {
        std::string name;
        Entries entries;
    };
    const Section* find(const std::string& section) const;
    std::vector<Section> sections_;
};

}  // namespace zendrik::update
