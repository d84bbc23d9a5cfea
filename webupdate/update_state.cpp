#include "webupdate/update_state.h"

#include "webupdate/ini_file.h"
#include "webupdate/package_signature.h"

#include <system_error>

namespace zendrik::update {

namespace fs = std::filesystem;

namespace {
constexpr const char* StateSection = "update";
constexpr const char* NotAvailable = "na";
}  // namespace

UpdateFiles UpdateFiles::in(const fs::path& updateFolder)
{
    const fs::path package = updateFolder / "zendrik.dat";
    return {package, signatureFileOf(package), updateFolder / "nfo_zendrik.update",
            updateFolder / "001_zendrik.update"};
}

UpdateState readUpdateState(const fs::path& stateFile)
{
    // An unreadable file gives "na" twice, which is neither "1" nor "0", so the installer leaves
    // the package alone.
    const IniFile ini = IniFile::load(stateFile).value_or(IniFile{});
    return {ini.value(StateSection, "ready", NotAvailable), ini.value(StateSection, "installed", NotAvailable)};
}

bool writeUpdateState(const fs::path& stateFile, const UpdateState& state)
{
    IniFile ini = IniFile::load(stateFile).value_or(IniFile{});
    ini.setValue(StateSection, "ready", state.Ready);
    ini.setValue(StateSection, "installed", state.Installed);
    return ini.save(stateFile);
}

void DiscardPackage(const UpdateFiles& files)
{
    std::error_code ec;
    // With an error code, remove does not throw, so one failure does not keep the later files from
    // being tried. The pending-delete list is left in place.
    for (const fs::path& p : {files.PackageFile, files.SignatureFile, files.StateFile})
        fs::remove(p, ec);
}

}  // namespace zendrik::update
