// The shared helpers: folder texts, text replacement, folders.

#include "shell/mainwindow/shell_helpers.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace zendrik::mainwindow;

// Checks three free helper functions by what they return for literal input; the folder helper also
// runs against real directories below a temporary folder that goes away with its test.
TEST(IncludeTrailingBackslash, AddsTheNativeSeparatorOnce)
{
    const QString sep = QDir::separator();
    EXPECT_EQ(IncludeTrailingBackslash(QStringLiteral("/home/a")), QStringLiteral("/home/a") + sep);
    EXPECT_EQ(IncludeTrailingBackslash(QStringLiteral("/home/a") + sep), QStringLiteral("/home/a") + sep);
    // An empty path stays empty; on Unix a lone separator would name the root.
    EXPECT_EQ(IncludeTrailingBackslash({}), QString());
}

TEST(ReplaceText, ReplacesEveryOccurrenceWithOrWithoutCase)
{
    struct Row {
        const char *text, *from, *to;
        bool caseSensitive;
        const char* expected;
    };
    // Ignoring case, both "Xa" and "xa" match in "aXa xa", which gives "a- -"; an empty search
    // text leaves the input as it was.
    const Row rows[] = {
        {"About $AppName", "$appname", "Zendrik", false, "About Zendrik"},
        {"About $AppName", "$appname", "Zendrik", true, "About $AppName"},
        {"aXa xa", "xa", "-", false, "a- -"},
        {"aaa", "aa", "b", true, "ba"},  // left to right, no overlaps
        {"text", "", "x", true, "text"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(ReplaceText(QString::fromUtf8(row.text), QString::fromUtf8(row.from), QString::fromUtf8(row.to),
                              row.caseSensitive),
                  QString::fromUtf8(row.expected))
            << row.text;
}

TEST(FolderExists, TestsAndOptionallyCreatesTheLastLevel)
{
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("new"));
    EXPECT_TRUE(FolderExists(dir.path(), false));
    EXPECT_FALSE(FolderExists(missing, false));
    // Runs after the plain query, which must not have created the folder itself.
    EXPECT_TRUE(FolderExists(missing, true));
    EXPECT_TRUE(QDir(missing).exists());
    // Creating "a/b" would need "a" first, so the call fails.
    EXPECT_FALSE(FolderExists(dir.filePath(QStringLiteral("a/b")), true));  // only the last level
    QFile file(dir.filePath(QStringLiteral("file")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // An existing plain file does not count as a folder.
    EXPECT_FALSE(FolderExists(file.fileName(), false));
}
