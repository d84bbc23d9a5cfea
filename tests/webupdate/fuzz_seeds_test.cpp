// Seeds for the fuzz programs, run through the same code the fuzzers run. With
// ZENDRIK_FUZZ_CORPUS=<folder> the seeds are also kept in <folder>/package and
// <folder>/text, as the fuzzers' starting corpus.

#include "tests/webupdate/fuzz/fuzz_inputs.h"
#include "tests/webupdate/package_fixture.h"
#include "tests/webupdate/test_http_server.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace zendrik::test;
namespace fs = std::filesystem;

namespace {

// Writes the low byte first whatever the machine's byte order, so the letter a gives 61 00. The
// fuzzed code puts the same pairs together again.
std::string utf16le(const std::u16string& name)
{
    std::string out;
    for (char16_t c : name) {
        out += static_cast<char>(c & 0xFF);
        out += static_cast<char>(c >> 8);
    }
    return out;
}

struct Seed {
    std::string name;
    std::string data;
    // The result expected from fuzzPackage. Broken seeds leave it out and so expect false.
    bool extracts = false;  // for package seeds
};

// Valid packages of every method, and the broken shapes the reader must survive.
std::vector<Seed> packageSeeds()
{
    std::vector<Seed> seeds;
    for (uint8_t method : {0, 1, 2, 3}) {
        const std::string m = std::to_string(method);
        // Mixes both separators, random bytes that hardly compress, and an empty file, so a reader
        // is also tested on an entry without content.
        const std::string good = rawPackage(method, {{u"zendrik", "program " + m},
                                                     {u"data\\lang\\german.lng", "Deutsch"},
                                                     {u"data/sounds/notify_01.wav", randomBytes(3000, method)},
                                                     {u"empty.txt", ""}});
        seeds.push_back({"valid-" + m, good, true});
        seeds.push_back({"cut-" + m, good.substr(0, good.size() / 2)});
        // The fourth field replaces the entry's checksum. The first entry is intact, so the
        // failure comes only at the second one.
        seeds.push_back({"bad-crc-" + m, rawPackage(method, {{u"a.txt", "a"}, {u"b.txt", "b", {}, 1u}})});
        // A repeated name is not an error: the package must still extract.
        seeds.push_back({"same-name-" + m, rawPackage(method, {{u"a.txt", "first"}, {u"a.txt", "second"}}), true});
    }
    seeds.push_back({"empty-package", rawPackage(1, {}), true});
    // The name goes down one folder and up two, so it would land one level above the destination.
    // The good entry before it must not make the package pass.
    seeds.push_back({"escaping-name", rawPackage(1, {{u"a.txt", "a"}, {u"sub/../../evil", "evil"}})});
    seeds.push_back({"backup-name", rawPackage(1, {{u"prog", "p"}, {u"prog~.wupdbkp", "b"}})});
    // One byte of data with a declared size of 4294967295, far above the 16 MiB extraction limit,
    // so fuzzPackage returns false before extracting.
    seeds.push_back({"huge-size", rawPackage(0, {{u"big.bin", "x", 0xFFFFFFFFu}})});
    seeds.push_back({"version-2", rawPackage(1, {{u"a.txt", "a"}}, 2)});
    seeds.push_back({"empty-file", ""});
    return seeds;
}

// Gzip bodies, INI texts and names; each seed meets all three readings.
std::vector<Seed> textSeeds()
{
    return {
        {"gzip-info", gzipped("[update]\nnewversion=2.0.0.0\nurl=http://example.invalid/zendrik.dat\n")},
        {"gzip-two-members", gzipped("first ") + gzipped("second")},
        {"gzip-cut", gzipped(randomBytes(5000)).substr(0, 300)},
        {"ini-state", "[update]\r\nready=1\r\ninstalled=0\r\n"},
        {"ini-pending", "[FILES]\nfile0=/opt/Quorval/zendrik~.wupdbkp\n0=odd%0Aname %FF\n"},
        {"name-plain", utf16le(u"data\\lang\\german.lng")},
        {"name-escaping", utf16le(u"sub\\..\\..\\evil.txt")},
        {"name-surrogate", utf16le(std::u16string(1, char16_t(0xD800)) + u"x")},
        {"name-backup", utf16le(u"prog~.wupdbkp")},
    };
}

void keep(const char* folder, const std::vector<Seed>& seeds)
{
    const char* corpus = std::getenv("ZENDRIK_FUZZ_CORPUS");
    // Unset and empty both mean that no corpus is wanted, so a normal test run writes nothing.
    if (!corpus || !*corpus)
        return;
    for (const Seed& seed : seeds)
        writeFile(fs::path(corpus) / folder / seed.name, seed.data);
}

// The pointer is valid only while the string lives unchanged, so call it on a seed that outlasts
// the call.
const uint8_t* bytes(const std::string& s)
{
    return reinterpret_cast<const uint8_t*>(s.data());
}

TEST(FuzzSeeds, PackageSeedsExtractOnlyWhenValid)
{
    const auto seeds = packageSeeds();
    keep("package", seeds);
    for (const Seed& seed : seeds) {
        SCOPED_TRACE(seed.name);
        // Compares only the result. A file outside the destination would abort the whole test
        // program inside fuzzPackage.
        EXPECT_EQ(zendrik::fuzz::fuzzPackage(bytes(seed.data), seed.data.size()), seed.extracts);
    }
}

TEST(FuzzSeeds, TextSeedsKeepTheirPromises)
{
    const auto seeds = textSeeds();
    keep("text", seeds);
    // Each reading aborts on a broken promise; here they must all come back.
    for (const Seed& seed : seeds) {
        SCOPED_TRACE(seed.name);
        // Corrupt gzip data is caught inside, so an exception arriving here comes from the INI or
        // name handling or is of an unexpected type.
        EXPECT_NO_THROW(zendrik::fuzz::fuzzTextInputs(bytes(seed.data), seed.data.size()));
    }
}

}  // namespace
