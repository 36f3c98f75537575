// The sound libraries load at the first import, not with the program, and a library that cannot
// be loaded, or that lacks a function, is named in the reason given.
#include "editors/core/sound/SoundLibraries.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace zelvane {
namespace {

bool Mapped(const std::string& name) {
  std::ifstream maps("/proc/self/maps");
  std::stringstream text;
  text << maps.rdbuf();
  return text.str().find(name) != std::string::npos;
}

TEST(SoundLibraries, LoadAtTheFirstRequest) {
  // Only a process of its own can tell, as the test runner gives each test.
  if (Mapped("libsndfile")) GTEST_SKIP() << "an earlier test loaded the libraries";
  EXPECT_FALSE(Mapped("libsamplerate"));
  std::string why = "stale";
  const SoundLibraries* functions = LoadSoundLibraries(why);
  ASSERT_NE(functions, nullptr) << why;
  EXPECT_EQ(why, "");
  EXPECT_NE(functions->sf_open_fd, nullptr);
  EXPECT_NE(functions->src_is_valid_ratio, nullptr);
  EXPECT_TRUE(Mapped("libsndfile"));
  EXPECT_TRUE(Mapped("libsamplerate"));
  EXPECT_EQ(LoadSoundLibraries(why), functions) << "loaded once";
}

TEST(SoundLibraries, SayWhichLibraryOrFunctionIsMissing) {
  const std::string missing = "libzelvane-no-such-library.so.9";
  struct Case {
    const char* what;
    std::string sndfile;
    std::string samplerate;
    std::string reason;  // the start of the reason given
  };
  const Case cases[] = {
      {"libsndfile missing", missing, kSamplerateSoname, "cannot load " + missing + ": "},
      {"libsamplerate missing", kSndfileSoname, missing, "cannot load " + missing + ": "},
      {"a library without sndfile's functions", "libc.so.6", kSamplerateSoname,
       "libc.so.6 lacks sf_open_fd"},
      {"a library without samplerate's functions", kSndfileSoname, "libc.so.6",
       "libc.so.6 lacks src_simple"},
  };
  for (const Case& c : cases) {
    std::string why;
    EXPECT_FALSE(LoadSoundLibrariesFrom(c.sndfile.c_str(), c.samplerate.c_str(), why)) << c.what;
    EXPECT_EQ(why.substr(0, c.reason.size()), c.reason) << c.what << ": " << why;
  }
  std::string why = "stale";
  EXPECT_TRUE(LoadSoundLibrariesFrom(kSndfileSoname, kSamplerateSoname, why)) << why;
  EXPECT_EQ(why, "");
}

}  // namespace
}  // namespace zelvane
