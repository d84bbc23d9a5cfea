/*
 * Writes groups of duplicate files as a JSON or CSV list, chosen by the ending of the file name.
 * ExportList passes either writer's text through a callback into a PendingFile, which gathers it
 * in a temporary file and renames that over the destination at the end. The first error is kept
 * and stops later writes and the rename, so a failed export leaves an earlier list in place and
 * comes back as error text.
 */
#include "results/core/export_list.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/groups_json.h"

namespace zendrik::results {
namespace {

// A temporary file beside the destination, removed unless it was renamed over it.
class PendingFile {
public:
    explicit PendingFile(const std::string& fileName)
    {
        // The same folder keeps both names on one file system, which rename needs.
        const auto slash = fileName.rfind('/');
        name_ = (slash == std::string::npos ? std::string() : fileName.substr(0, slash + 1)) + ".zendrik-list-XXXXXX";
        const int fd = mkstemp(name_.data());
        if (fd < 0) {
            error_ = errno;
            name_.clear();
            return;
        }
        // mkstemp makes the file for its owner only; a list is an ordinary file.
        const mode_t mask = umask(0);
        // The mask can only be read by setting it, so the old one goes straight back.
        umask(mask);
        // With a mask of 022 the list gets mode 0644.
        fchmod(fd, 0666 & ~mask);
        file_.reset(fdopen(fd, "wb"));
        if (!file_) {
            error_ = errno;
            close(fd);
        }
    }
    ~PendingFile()
    {
        file_.reset();
        if (!name_.empty())
            unlink(name_.c_str());
    }
    PendingFile(const PendingFile&) = delete;
    PendingFile& operator=(const PendingFile&) = delete;

    void Write(std::string_view bytes)
    {
        if (!error_ && std::fwrite(bytes.data(), 1, bytes.size(), file_.get()) != bytes.size())
            error_ = errno;
    }

    // Closes the file and puts it in the destination's place; errno of the first failure, else 0.
    int Commit(const std::string& fileName)
    {
        // The stream is released first so that the destructor does not close it again. Closing
        // writes out what is still buffered, so a full disk may show only here.
        if (!error_ && std::fclose(file_.release()) != 0)
            error_ = errno;
        if (!error_ && std::rename(name_.c_str(), fileName.c_str()) != 0)
            error_ = errno;
        // An empty name tells the destructor there is nothing left to remove.
        if (!error_)
            name_.clear();
        return error_;
    }

private:
    struct Closer {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };
    std::string name_;
    std::unique_ptr<std::FILE, Closer> file_;
    int error_ = 0;
};

}  // namespace

ListFormat ListFormatFor(std::string_view fileName)
{
    constexpr std::string_view kJson = ".json";
    if (fileName.size() < kJson.size())
        return ListFormat::Csv;
    const auto suffix = fileName.substr(fileName.size() - kJson.size());
    // Only the name's side is lowered, so kJson must stay lower case; "list.JSON" matches.
    const bool json = std::equal(suffix.begin(), suffix.end(), kJson.begin(),
                                 [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
    return json ? ListFormat::Json : ListFormat::Csv;
}

std::string ExportFileName(std::string name, ListFormat chosen)
{
    // Dots in folder names do not count: "/v1.2/list" gets a suffix, "list.txt" stays as it is.
    const size_t last = name.rfind('/');
    const std::string_view leaf = std::string_view(name).substr(last == std::string::npos ? 0 : last + 1);
    // A leading dot starts a hidden name, not a suffix.
    if (leaf.find('.', 1) == std::string_view::npos)
        name += chosen == ListFormat::Json ? ".json" : ".csv";
    return name;
}

std::string CsvField(std::string_view text)
{
    if (text.find_first_of(",\"\r\n") == std::string_view::npos)
        return std::string(text);
    std::string out = "\"";
    for (char c : text) {
        // A quote inside a quoted field is doubled: a"b becomes "a""b".
        if (c == '"')
            out += '"';
        out += c;
    }
    return out + '"';
}

// Unpacks a DOS date (high 16 bits) and time (low 16 bits), whose seconds count in twos.
// 0x586F63C5 gives "2024-03-15 12:30:10"; 0 has day 0 and gives empty text, as do other fields out
// of range.
std::string DosDateTimeText(int32_t age)
{
    const auto packed = static_cast<uint32_t>(age);
    const unsigned date = packed >> 16, time = packed & 0xFFFF;
    const unsigned day = date & 0x1F, month = (date >> 5) & 0x0F, year = 1980 + (date >> 9);
    const unsigned second = (time & 0x1F) * 2, minute = (time >> 5) & 0x3F, hour = time >> 11;
    if (day == 0 || month == 0 || month > 12 || hour > 23 || minute > 59 || second > 59)
        return {};
    char text[32];
    std::snprintf(text, sizeof text, "%04u-%02u-%02u %02u:%02u:%02u", year, month, day, hour, minute, second);
    return text;
}

void WriteListCsv(const std::vector<DuplicateGroup>& groups, const std::function<void(std::string_view)>& put)
{
    put("group,size,path,modified\r\n");
    std::string rows;
    for (const auto& group : groups) {
        rows.clear();
        for (const FileData* file : group.files) {
            rows += std::to_string(group.number) + ',' + std::to_string(group.size) + ',' + CsvField(file->FullPath()) +
                    ',' + DosDateTimeText(file->Age) + "\r\n";
        }
        put(rows);
    }
}

std::string ExportList(const std::string& fileName, const std::vector<DuplicateGroup>& groups)
{
    PendingFile file(fileName);
    const auto write = [&file](std::string_view text) { file.Write(text); };
    if (ListFormatFor(fileName) == ListFormat::Json)
        WriteGroupsJson(groups, write);
    else
        WriteListCsv(groups, write);
    const int error = file.Commit(fileName);
    return error ? std::strerror(error) : std::string();
}

}  // namespace zendrik::results
