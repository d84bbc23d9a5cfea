// Mail to a friend without its window: the address check, the request's address
// and the description of the system.

#include "webupdate/mail_address.h"
#include "webupdate/mail_request.h"
#include "webupdate/os_info.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace zendrik::update;

namespace {

TEST(MailTest, AddressCheck)
{
    // Blanks and escaped quotes are accepted inside a quoted name, but control characters are
    // refused even there. A line break in an address could otherwise add a header such as Bcc to
    // the mail. The domain needs a dot, and its labels may not begin or end with a hyphen.
    const struct {
        const char* address;
        bool valid;
    } cases[] = {
        {"a@b.cd", true},
        {"first.last@mail.example.org", true},
        {"\"john smith\"@example.com", true},
        {"\"a\\\"b\"@example.com", true},
        {"x-y@a-b.example", true},
        {"user@localhost", false},
        {"user.@example.com", false},
        {".user@example.com", false},
        {"user@-example.com", false},
        {"user@example-.com", false},
        {"user@example.com.", false},
        {"user@exa_mple.com", false},
        {"user@@example.com", false},
        {"user", false},
        {"", false},
        {"us(er@example.com", false},
        {"user@example.com\r\nBcc: x@y.z", false},
        {"us\ter@example.com", false},
        {"\"line\nbreak\"@example.com", false},
        {"\"del\x7f\"@example.com", false},
        {"user@exam\x7fple.com", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsValidMailAddress(c.address), c.valid) << c.address;
}

TEST(MailTest, QueryValues)
{
    EXPECT_EQ(encodeQueryValue("Hello friend & more"), "Hello+friend+%26+more");
    EXPECT_EQ(encodeQueryValue("a@b.c!$'()*-_"), "a@b.c!$'()*-_");
    // The hex digits are lower case: the equals sign is 0x3d and becomes %3d. The percent sign is
    // encoded too, or the receiver would take it for the start of a sequence.
    EXPECT_EQ(encodeQueryValue("x=y?z/%\n#"), "x%3dy%3fz%2f%25%0a%23");
    // Encoding works on the UTF-8 bytes, so the umlaut, C3 BC, becomes two sequences. The source
    // file must therefore stay in UTF-8.
    EXPECT_EQ(encodeQueryValue("Grüße"), "Gr%c3%bc%c3%9fe");
}

TEST(MailTest, RequestAddress)
{
    const MailRequest request{"to@example.com",
                              "from@example.com",
                              "Try this & that",
                              1031,
                              "1.0.0 build 0",
                              "osUnknown.x64.6.1.0.0.0.S",
                              false};
    // The site ends in a slash and the path follows without a second one. The two addresses keep
    // their @, and the final false becomes CC=0.
    EXPECT_EQ(buildMailRequestUrl("https://www.example.com/", request),
              "https://www.example.com/script/m2f.php?TO=to@example.com&FROM=from@example.com&LANG=1031"
              "&VER=1.0.0+build+0&WINVER=osUnknown.x64.6.1.0.0.0.S&MSG=Try+this+%26+that&CC=0");
    // An empty site, one without a scheme, one with another scheme and a scheme without a host are
    // refused before an address is built.
    for (const char* site : {"", "www.example.com", "ftp://example.com", "https://"})
        EXPECT_THROW(buildMailRequestUrl(site, request), std::invalid_argument) << site;
}

TEST(MailTest, SystemDescription)
{
    OSFacts facts = kernelVersion("6.1.0-18-amd64");
    // The text amd64 in the release does not set the architecture: x86 stays until Is64Bit is set.
    // S becomes A for an administrator.
    EXPECT_EQ(describeSystem(facts), "osUnknown.x86.6.1.0.0.0.S");
    facts.Is64Bit = true;
    facts.IsAdministrator = true;
    EXPECT_EQ(describeSystem(facts), "osUnknown.x64.6.1.0.0.0.A");
    OSFacts windows7{osWin7, 6, 1, 7601, 1, 0, true, true};
    EXPECT_EQ(describeSystem(windows7), "osWin7.x64.6.1.7601.1.0.A");
    const struct {
        const char* release;
        int major, minor, build;
    } kernels[] = {{"5.15.133.1-microsoft-standard", 5, 15, 133}, {"6.8", 6, 8, 0}, {"weird", 0, 0, 0}};
    // Numbers beyond the third are dropped, a missing third counts as 0, and a text without
    // numbers gives zeros and no error.
    for (const auto& k : kernels) {
        const OSFacts f = kernelVersion(k.release);
        // tie compares the three numbers in one go through references, so both sides must be named
        // objects.
        EXPECT_EQ(std::tie(f.MajorVersion, f.MinorVersion, f.BuildNumber), std::tie(k.major, k.minor, k.build))
            << k.release;
    }
    // Searching backwards from position 0 can match only at the start, so this tests the prefix
    // and leaves the rest to the machine.
    EXPECT_EQ(OSInfo::Description().rfind("osUnknown.", 0), 0u);
}

}  // namespace
