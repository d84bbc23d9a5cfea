#pragma once
// An update folder with a signed package, a probe to restart, and a record of
// what the installer did.

#include "tests/webupdate/package_fixture.h"
#include "webupdate/package_signature.h"
#include "webupdate/update_installer.h"

#include <chrono>
#include <cstdlib>
#include <thread>

namespace zendrik::test {

class InstallerFixture {
public:
    InstallerFixture()
    {
        update::generateKeyPair(Keys.path());
        PublicKey = readFile(Keys / update::PublicKeyFileName);
        ::setenv("ZENDRIK_PROBE_OUT", ProbeOut.c_str(), 1);
    }

    update::UpdateHookSettings settings()
    {
        update::UpdateHookSettings s;
        s.PublisherKey = PublicKey;
        s.DataFolder = Data;
        s.ProgramFile = Data / "zendrik-probe";
        s.OnMessage = [this](update::MessageKind, const std::string& text) { Messages.push_back(text); };
        s.EndProcess = [this] { ++Ended; };
        return s;
    }

    // The package and its signature where a download leaves them.
    void placeSignedPackage(const std::string& package)
    {
        const auto files = update::UpdateFiles::in(Data);
        writeFile(files.PackageFile, package);
        update::signPackage(files.PackageFile, Keys / update::SecretKeyFileName);
    }

    void installProbe()
    {
        std::filesystem::create_directories(Data);
        std::filesystem::copy_file(RESTART_PROBE, Data / "zendrik-probe",
                                   std::filesystem::copy_options::overwrite_existing);
    }

    // The restarted program's report, waited for with a generous bound.
    std::string probeReport()
    {
        for (int i = 0; i < 600 && !std::filesystem::exists(ProbeOut); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        return readFile(ProbeOut);
    }

    TempFolder Root;
    TempFolder Keys;
    std::filesystem::path Data = Root / "Quorval" / "Zendrik - Twinbane";
    std::filesystem::path ProbeOut = Root / "probe.out";
    std::string PublicKey;
    std::vector<std::string> Messages;
    int Ended = 0;
};

}  // namespace zendrik::test
