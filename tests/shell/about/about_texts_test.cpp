// The about box's texts and addresses.

#include "shell/about/about_texts.h"

#include <gtest/gtest.h>

namespace zendrik::about {
namespace {

TEST(AboutTextsTest, VersionAndRightsNoticeComeFromTheBuild)
{
    // The expected values come from the same build settings as the test itself, so a new version
    // needs no change here.
    EXPECT_EQ(VersionNumber(), QStringLiteral(ZENDRIK_TEST_VERSION));
    EXPECT_EQ(VersionText(), QStringLiteral("Version: " ZENDRIK_TEST_VERSION));
    EXPECT_EQ(RightsNotice(),
              QStringLiteral("Copyright \u00A9 2024-%1 Quorval. All rights reserved.").arg(ZENDRIK_TEST_YEAR));
}

TEST(AboutTextsTest, AddressesAreShownWithoutTheirScheme)
{
    const struct {
        const char* address;
        const char* shown;
    } cases[] = {{"https://www.quorval.com/", "www.quorval.com"},
                 {"http://quorval.com/zendrik/", "quorval.com/zendrik"},
                 {"www.quorval.com", "www.quorval.com"}};
    for (const auto& c : cases)
        EXPECT_EQ(WithoutScheme(QString::fromLatin1(c.address)), QString::fromLatin1(c.shown)) << c.address;
}

TEST(AboutTextsTest, TheMailSubjectIsEncoded)
{
    // Compared fully encoded, since the default toString() may show %20 as a space and hide a
    // missing encoding.
    EXPECT_EQ(MailtoUrl(QStringLiteral("support@quorval.com"), QStringLiteral("Zendrik - Twinbane"))
                  .toString(QUrl::FullyEncoded),
              QStringLiteral("mailto:support@quorval.com?subject=Zendrik%20-%20Twinbane"));
    // A translated title with characters that mean something in an address stays one subject.
    EXPECT_EQ(MailtoUrl(QStringLiteral("a@b.c"), QStringLiteral("Q&A? x=1")).toString(QUrl::FullyEncoded),
              QStringLiteral("mailto:a@b.c?subject=Q%26A%3F%20x%3D1"));
}

TEST(AboutTextsTest, TheMakersPages)
{
    EXPECT_EQ(WebSiteUrl().toString(), QStringLiteral("https://www.quorval.com/"));
    EXPECT_EQ(ContactPageUrl().toString(), QStringLiteral("https://www.quorval.com/index.php?id=company&fto=contact"));
}

TEST(AboutTextsTest, ALongTitleIsPulledInside)
{
    // The arguments are the title's left edge, its width and the window's width. The title may
    // reach 5 pixels short of the window's edge, here 455. 24 + 431 is exactly 455, so it stays;
    // at width 500 the left edge becomes 455 - 500 = -45, and at 440 it becomes 15.
    EXPECT_EQ(PulledInLeft(24, 200, 460), 24);
    EXPECT_EQ(PulledInLeft(24, 431, 460), 24);  // ends at the edge: not past it
    EXPECT_EQ(PulledInLeft(24, 500, 460), -45);
    EXPECT_EQ(PulledInLeft(24, 440, 460), 15);
}

}  // namespace
}  // namespace zendrik::about
