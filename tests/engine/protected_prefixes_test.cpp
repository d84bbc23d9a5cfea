#include "protected_prefixes.h"

#include <gtest/gtest.h>

namespace zendrik {
namespace {

TEST(ProtectedPrefixes, CaseInsensitivePrefixOnText) {
  const TProtectedPrefixes ignore({"/usr", "/home/Anna/.config/", "/data/\xC3\x84rger", "/raw/\xFF"});
  const std::pair<const char*, bool> cases[] = {
      {"/usr", true},
      {"/USR/lib/", true},
      {"/usrfiles", true},  // a prefix of the text, not of the path segments
      {"/us", false},
      {"/home/anna/.CONFIG/x", true},
      {"/home/anna/.config", false},  // the line's trailing slash is part of the text
      {"/data/\xC3\xA4rger/", true},  // Ä and ä
      {"/data/Argher", false},
      {"/raw/\xFF/x", true},          // bytes that are not UTF-8 compare as themselves
      {"/raw/\xDF", false},
      {"/opt", false},
  };
  for (const auto& [path, ignored] : cases) EXPECT_EQ(ignore.IsIgnored(path), ignored) << path;
}

TEST(ProtectedPrefixes, EmptyListIgnoresNothing) {
  const TProtectedPrefixes none({});
  EXPECT_FALSE(none.IsIgnored("/"));
  EXPECT_FALSE(none.IsIgnored(""));
}

}  // namespace
}  // namespace zendrik
