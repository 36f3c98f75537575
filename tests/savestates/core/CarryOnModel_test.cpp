// A layout that carries on past failures (the savestate editor's): every field that can be read or
// written is, and the failure names each one that could not be.
#include "fields/EditorModel.h"
#include "savestates/core/PlaceNumberCodec.h"
#include "tests/support/TestFiles.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace zelvane {
namespace {

using test::ReadFile;
using test::WriteFile;

// Another program cuts the file short while a save is under way: encoding field "A" shortens it.
class ShorteningCodec final : public FieldCodec {
 public:
  ShorteningCodec(std::string path, off_t length) : path_(std::move(path)), length_(length) {}
  ControlKind Kind() const override { return ControlKind::Number; }
  FieldValue Decode(const Bytes& bytes) const override { return inner_->Decode(bytes); }
  Bytes Encode(const FieldValue& value, const Bytes& loaded) const override {
    EXPECT_EQ(::truncate(path_.c_str(), length_), 0);
    return inner_->Encode(value, loaded);
  }
  std::string Show(const FieldValue& value) const override { return inner_->Show(value); }
  std::optional<FieldValue> Parse(std::string_view text, std::string& why) const override {
    return inner_->Parse(text, why);
  }

 private:
  std::shared_ptr<const FieldCodec> inner_ = MakePlaceNumberCodec(PlaceType::Byte);
  std::string path_;
  off_t length_;
};

std::shared_ptr<EditorLayout> ThreeFields(std::shared_ptr<const FieldCodec> first, bool carryOn) {
  auto layout = std::make_shared<EditorLayout>();
  layout->window = "test";
  layout->carryOnPastFailures = carryOn;
  const auto byte = MakePlaceNumberCodec(PlaceType::Byte);
  layout->fields = {{"A", 0, 1, std::move(first)}, {"B", 100, 1, byte}, {"C", 2, 1, byte}};
  layout->caption = [](std::size_t index) { return std::string("item ") + "ABC"[index]; };
  return layout;
}

class CarryOnSave : public testing::TestWithParam<bool> {
 protected:
  test::TempFolder folder;
  const std::string path = folder.Path("state");
};

TEST_P(CarryOnSave, WritesEveryFieldItCanAndNamesTheOthers) {
  const bool carryOn = GetParam();
  WriteFile(path, Bytes(200, 0x11));
  EditorModel model(ThreeFields(std::make_shared<ShorteningCodec>(path, 50), carryOn),
                    EditorValues(3));
  ASSERT_TRUE(model.Load(path).ok());
  for (const char* name : {"A", "B", "C"}) ASSERT_TRUE(model.Set(name, "34").ok());
  const Status saved = model.Save(path);
  ASSERT_FALSE(saved.ok());
  const Bytes after = ReadFile(path);
  ASSERT_EQ(after.size(), 50u);
  EXPECT_EQ(after[0], 34);
  if (carryOn) {
    EXPECT_EQ(after[2], 34) << "the field after the failed one is still written";
    EXPECT_EQ(saved.error().rfind("could not write item B: ", 0), 0u) << saved.error();
    EXPECT_NE(saved.error().find("too short"), std::string::npos) << saved.error();
  } else {
    EXPECT_EQ(after[2], 0x11) << "without carrying on, the first failure stops the save";
  }
}

INSTANTIATE_TEST_SUITE_P(Modes, CarryOnSave, testing::Bool(),
                         [](const auto& info) { return info.param ? "CarryOn" : "StopAtFirst"; });

TEST(CarryOnSave, AFieldThatFailedIsWrittenAgainByTheNextSave) {
  test::TempFolder folder;
  const std::string path = folder.Path("state");
  WriteFile(path, Bytes(200, 0x11));
  const auto layout = ThreeFields(std::make_shared<ShorteningCodec>(path, 50), true);
  EditorModel model(layout, EditorValues(3));
  ASSERT_TRUE(model.Load(path).ok());
  ASSERT_TRUE(model.Set("B", "99").ok());
  ASSERT_TRUE(model.Set("A", "1").ok());
  EXPECT_FALSE(model.Save(path).ok());
  // The file is whole again; the value that did not reach it is still the user's.
  Bytes whole = ReadFile(path);
  whole.resize(200, 0x11);
  WriteFile(path, whole);
  layout->fields[0].codec = MakePlaceNumberCodec(PlaceType::Byte);
  ASSERT_TRUE(model.Save(path).ok());
  EXPECT_EQ(ReadFile(path)[100], 99);
}

// A file under /sys reports a length of a page but holds a few bytes: fields past its real end
// cannot be read, which is the kind of failure a disk gives in the middle of a file.
TEST(CarryOnLoad, ReadsEveryFieldItCanAndKeepsTheOthersValues) {
  const std::string path = "/sys/devices/system/cpu/online";
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0 || info.st_size < 101 || ReadFile(path).size() > 100)
    GTEST_SKIP() << path << " is not a short file that claims a page here";
  const auto byte = MakePlaceNumberCodec(PlaceType::Byte);
  for (const bool carryOn : {true, false}) {
    EditorValues initial(3);
    initial.SetValue(1, FieldValue{.number = 77});
    EditorModel model(ThreeFields(byte, carryOn), initial);
    const Status loaded = model.Load(path);
    ASSERT_FALSE(loaded.ok());
    if (carryOn) {
      EXPECT_EQ(loaded.error().rfind("could not read item B: ", 0), 0u) << loaded.error();
      EXPECT_EQ(model.Values().Value(0).number, ReadFile(path)[0]);
      EXPECT_EQ(model.Values().Value(1).number, 77) << "a field not read keeps its value";
      EXPECT_EQ(model.Values().Value(2).number, ReadFile(path)[2]);
    } else {
      EXPECT_EQ(model.Values().Value(0).number, 0) << "without carrying on nothing is shown";
    }
  }
}

}  // namespace
}  // namespace zelvane
