// Libraries loaded at first use: what is missing is named, and a table is loaded once, even when
// loading it failed.
#include "common/SharedLibrary.h"

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>

namespace zelvane {
namespace {

// A failed open puts "cannot load <name>: " before the loader's own reason, and a failed lookup
// sets the message to "<library> lacks <function>".
TEST(SharedLibrary, NamesTheLibraryOrFunctionThatIsMissing) {
  std::string why;
  EXPECT_EQ(OpenSharedLibrary("libzelvane-no-such-library.so.9", why), nullptr);
  EXPECT_TRUE(why.starts_with("cannot load libzelvane-no-such-library.so.9: ")) << why;

  why.clear();
  void* libc = OpenSharedLibrary("libc.so.6", why);
  ASSERT_NE(libc, nullptr) << why;
  using Strlen = decltype(&std::strlen);
  Strlen found = nullptr;
  ASSERT_TRUE(FindSharedFunction(libc, "libc.so.6", "strlen", found, why)) << why;
  EXPECT_EQ(found("four"), 4U);
  // found still holds strlen here, so the next check shows that a failed lookup resets the out
  // parameter to null instead of leaving the old pointer.
  EXPECT_FALSE(FindSharedFunction(libc, "libc.so.6", "zelvane_no_such_function", found, why));
  EXPECT_EQ(found, nullptr);
  EXPECT_EQ(why, "libc.so.6 lacks zelvane_no_such_function");
}

TEST(SharedLibrary, LoadsATableOnceAndRepeatsWhyItFailed) {
  int loads = 0;
  // The counter shows how many times LoadOnce runs the loader across the three calls below.
  const auto failing = [&loads](std::string& why) -> std::optional<int> {
    ++loads;
    why = "cannot load it";
    return std::nullopt;
  };
  for (int call = 0; call < 3; ++call) {
    std::string why;
    EXPECT_EQ(LoadOnce<int>(failing, why), nullptr);
    EXPECT_EQ(why, "cannot load it");
  }
  // The loader ran only on the first call, yet each later call still returned null and the same
  // stored reason.
  EXPECT_EQ(loads, 1);

  const auto loading = [](std::string&) -> std::optional<int> { return 42; };
  // why starts out non-empty, which shows that a successful load clears it.
  std::string why = "stale";
  const int* first = LoadOnce<int>(loading, why);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(*first, 42);
  EXPECT_EQ(why, "");
  // The failed load above does not block this load, so failing and loading keep separate once-only
  // state; a repeat call returns the same pointer.
  EXPECT_EQ(LoadOnce<int>(loading, why), first);
}

}  // namespace
}  // namespace zelvane
