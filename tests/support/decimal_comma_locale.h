#pragma once
// The whole process under German conventions, whose decimal mark is a comma: the locale is
// compiled by localedef into a folder of the test's own, so nothing is installed. The locale the
// process had comes back when the value goes.

#include <filesystem>
#include <string>

namespace zendrik::test {

class DecimalCommaLocale {
public:
    explicit DecimalCommaLocale(const std::filesystem::path& folder);
    ~DecimalCommaLocale();
    DecimalCommaLocale(const DecimalCommaLocale&) = delete;
    DecimalCommaLocale& operator=(const DecimalCommaLocale&) = delete;

    // False where the machine cannot make the locale (no localedef, no locale sources).
    bool active() const { return active_; }

private:
    std::string previous_;
    const char* previousPath_ = nullptr;  // LOCPATH as it was
    std::string previousPathValue_;
    bool active_ = false;
};

}  // namespace zendrik::test
