// zendrik-package: builds, signs, lists and unpacks update packages.

#include "webupdate/archive_reader.h"
#include "webupdate/entry_name.h"
#include "webupdate/package_signature.h"
#include "webupdate/package_time.h"
#include "tools/package/package_writer.h"

#include <cstdio>
#include <ctime>
#include <exception>
#include <iostream>
#include <string>
#include <vector>

namespace {

using namespace zendrik::update;
using namespace zendrik::package;

int usage()
{
    std::cerr << "usage:\n"
                 "  zendrik-package create OUT METHOD FILE...   METHOD: stored, zlib, bzip2 or lzma (or 0 to 3)\n"
                 "  zendrik-package sign PACKAGE SECRETKEYFILE  writes PACKAGE.sig\n"
                 "  zendrik-package keygen DIR                  writes "
              << PublicKeyFileName << " and " << SecretKeyFileName
              << "\n"
                 "  zendrik-package list PACKAGE\n"
                 "  zendrik-package extract PACKAGE [DIR]\n";
    return 2;
}

// Handed to ArchiveReader as its message callback by list and extract. It writes to stderr, so a
// listing redirected from stdout stays free of warnings.
void printMessage(MessageKind kind, const std::string& text)
{
    std::cerr << (kind == MessageKind::mkError ? "error: " : "warning: ") << text << '\n';
}

int create(const std::vector<std::string>& args)
{
    uint8_t method = 0;
    // args[0] is the output path and args[1] the method. The size test comes first, so args[1] is
    // read only when it exists, and a bad method ends here before any file is touched.
    if (args.size() < 2 || !parseMethod(args[1], method))
        return usage();
    writePackage(args[0], method, sourcesFromArguments({args.begin() + 2, args.end()}));
    return 0;
}

int list(const std::string& package)
{
    ArchiveReader reader(package);
    reader.SetOnMessage(printMessage);
    const auto dir = reader.ReadDirectory();
    if (!dir)
        return 1;
    std::cout << "method " << methodName(dir->Method) << ", " << dir->Entries.size() << " entries\n";
    for (const ArchiveFileHeader& e : dir->Entries) {
        // The "?" stays when unixFromPackageTime gives no value, so each row keeps its four
        // columns.
        char when[32] = "?";
        if (const auto t = unixFromPackageTime(e.Time)) {
            std::tm local{};
            localtime_r(&*t, &local);
            std::strftime(when, sizeof when, "%Y-%m-%d %H:%M:%S", &local);
        }
        // Eight hex digits and the closing null: a CRC of 0x1F prints as 0000001f.
        char crc[9];
        std::snprintf(crc, sizeof crc, "%08x", e.CRC);
        std::cout << e.Size << '\t' << crc << '\t' << when << '\t' << entryNameText(e.Name) << '\n';
    }
    return 0;
}

int extract(const std::vector<std::string>& args)
{
    ArchiveReader reader(args[0]);
    if (args.size() > 1)
        reader.SetUnpackPath(args[1]);
    reader.SetOnMessage(printMessage);
    return reader.Extract() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv)
{
    // Each command needs at least one argument, so past this test args is never empty.
    if (argc < 3)
        return usage();
    const std::string command = argv[1];
    const std::vector<std::string> args(argv + 2, argv + argc);
    try {
        if (command == "create" && args.size() >= 2)
            return create(args);
        // The comma drops whatever the call yields and returns 0; an exception becomes exit code 1
        // in the handler below.
        if (command == "sign" && args.size() == 2)
            return signPackage(args[0], args[1]), 0;
        if (command == "keygen" && args.size() == 1)
            return generateKeyPair(args[0]), 0;
        if (command == "list" && args.size() == 1)
            return list(args[0]);
        if (command == "extract" && (args.size() == 1 || args.size() == 2))
            return extract(args);
    } catch (const std::exception& e) {
        std::cerr << "zendrik-package: " << e.what() << '\n';
        return 1;
    }
    // Reached by an unknown command or a wrong number of arguments. The exit code is then 2, which
    // scripts can tell from 1 for a failed run.
    return usage();
}
