// Savestates of BlastEm and Genesis Plus GX (bare and in RetroArch's wrappers) through the
// savestate editors' layouts: where the RAM is found, what a save changes, and what is refused.
#include "fields/EditorModel.h"
#include "savestates/core/EmulatorStateStore.h"
#include "savestates/core/RzipStream.h"
#include "savestates/core/SavestateLayouts.h"
#include "tests/savestates/support/EmulatorStateImages.h"
#include "tests/support/TestFiles.h"

#include <functional>

#include <gtest/gtest.h>

namespace zelvane {
namespace {

using test::ReadFile;
using test::WriteFile;

// Every form in this file is opened through the OtherEmulator layout; its store opener is what
// finds the RAM inside each container.
constexpr auto kOther = SavestateLayout::OtherEmulator;
// 0x40000 is 262144 bytes. The 1036288-byte Genesis Plus GX state (the size named in the refusal
// below) needs four chunks: three make 786432 bytes, which is too few.
constexpr std::uint32_t kChunk = 0x40000;  // RetroArch's own chunk size: four chunks here

// One container form under test. build turns game RAM into a whole file of that form. compressed
// makes the first test compare inflated content rather than raw bytes.
struct Form {
  const char* name;
  std::function<Bytes(const Bytes& ram)> build;
  bool compressed;
};

// The forms nest: RetroArch's wrapper around a Genesis Plus GX state, then rzip around either.
// When only one form fails, that points at the layer that lost the RAM. The lambdas fit GpgxState
// and RaState, with their extra arguments, to build's one-argument signature.
const Form kForms[] = {
    {"BlastEm", test::BlastEmState, false},
    {"GenesisPlusGx", [](const Bytes& ram) { return test::GpgxState(ram); }, false},
    {"RaState", [](const Bytes& ram) { return test::RaState(test::GpgxState(ram)); }, false},
    {"RaStateAfterReplay",
     [](const Bytes& ram) { return test::RaState(test::GpgxState(ram), true); }, false},
    {"RzipGenesisPlusGx",
     [](const Bytes& ram) { return test::RzipState(test::GpgxState(ram), kChunk); }, true},
    {"RzipRaState",
     [](const Bytes& ram) { return test::RzipState(test::RaState(test::GpgxState(ram)), kChunk); },
     true},
};

// What a compressed file holds, and the chunk size it was written with.
Bytes Inflated(const Bytes& file, std::uint32_t& chunkSize) {
  Bytes content;
  // EXPECT and not ASSERT, because ASSERT cannot return from a function that yields Bytes. A
  // failed inflate is recorded and whatever content holds is returned. chunkSize is filled by
  // InflateRzip.
  EXPECT_TRUE(InflateRzip(file, content, chunkSize).ok());
  return content;
}

class EmulatorStateForms : public testing::TestWithParam<Form> {
 protected:
  // The opener is set before the model is returned. Every Load and Save in these tests therefore
  // opens the file through the savestate store for OtherEmulator files.
  EditorModel Model(const std::shared_ptr<const EditorLayout>& layout, EditorValues initial) {
    EditorModel model(layout, std::move(initial));
    model.SetStoreOpener(SavestateStoreOpener(kOther));
    return model;
  }
  test::TempFolder folder;
  // Declared after folder because members are initialised in declaration order, and path is built
  // from folder.
  const std::string path = folder.Path("slot.state");
};

TEST_P(EmulatorStateForms, ValuesLoadAndSaveAtTheirRamAddresses) {
  const Bytes ram = test::GameRam();
  const Bytes original = GetParam().build(ram);
  WriteFile(path, original);
  Bytes marker;
  // The marker is read from inside the container first; the kind it maps to decides which layout
  // the editor below uses.
  ASSERT_TRUE(ReadGameMarker(path, kOther, marker).ok());
  const SavestateEditorKind* kind = SavestateEditorKindFor(marker);
  ASSERT_NE(kind, nullptr);
  EXPECT_EQ(kind->kind, "frmS123Save");

  EditorModel model = Model(S123SaveLayout(kOther), S123SaveInitialValues());
  ASSERT_TRUE(model.Load(path).ok());
  EXPECT_EQ(model.Values().Value(7).number, 0x1234);  // rings, a word at an odd address
  EXPECT_EQ(model.Values().Value(5).number, 3);
  // Field 0 is a big-endian word at RAM 0xF760: high byte times 256 plus low byte. For example,
  // 0x06 and 0x00 give 1536.
  EXPECT_EQ(model.Values().Value(0).number, ram[0xF760] * 256 + ram[0xF761]);
  // The word codec takes the 0x prefix, so this sets 43981.
  ASSERT_TRUE(model.Set("vscMisc(7)", "0xABCD").ok());
  ASSERT_TRUE(model.Set("vscMisc(5)", "9").ok());
  ASSERT_TRUE(model.Save(path).ok());

  // The expected RAM: field 7 lands high byte first at 0xFE21 and 0xFE22, field 5 as one byte at
  // 0xFE12, and everything else stays as built.
  Bytes changed = ram;
  changed[0xFE21] = 0xAB;
  changed[0xFE22] = 0xCD;
  changed[0xFE12] = 9;
  const Bytes saved = ReadFile(path);
  if (GetParam().compressed) {
    std::uint32_t before = 0;
    std::uint32_t after = 0;
    // Both sides are inflated, so the bytes rzip writes need not match. Each call fills its own
    // chunk-size variable, so their unspecified evaluation order does not matter. Only the saved
    // file's chunk size is checked.
    EXPECT_EQ(Inflated(saved, after), Inflated(GetParam().build(changed), before));
    EXPECT_EQ(after, kChunk) << "the chunk size is kept";
  } else {
    // The whole file is compared. Any byte outside the three RAM bytes that the save changes makes
    // this fail.
    EXPECT_EQ(saved, GetParam().build(changed)) << "only the two values' bytes change";
  }
  // A fresh model reads back what the save wrote, so the container must still be readable.
  EditorModel again = Model(S123SaveLayout(kOther), S123SaveInitialValues());
  ASSERT_TRUE(again.Load(path).ok());
  EXPECT_EQ(again.Values().Value(7).number, 0xABCD);
}

TEST_P(EmulatorStateForms, KnucklesGridIsReadInRamOrder) {
  Bytes ram = test::GameRam("SM&K");
  // Cell i holds i % 6. The last cell holds 1023 % 6 = 3, which is distinct from the first cells'
  // values, so it checks the far end of the range.
  for (std::size_t cell = 0; cell < 1024; ++cell) ram[0xF100 + cell] = cell % 6;
  WriteFile(path, GetParam().build(ram));
  EditorModel model = Model(SKSaveLayout(kOther), SKSaveInitialValues());
  ASSERT_TRUE(model.Load(path).ok());
  // Cells come in RAM order: index 0 from 0xF100, index 1023 from 0xF4FF.
  const auto& cells = model.Values().Value(0).cells;
  ASSERT_EQ(cells.size(), 1024u);
  EXPECT_EQ(cells[0], 0);
  EXPECT_EQ(cells[1], 1);
  EXPECT_EQ(cells[1023], 1023 % 6);
}

// Compressed forms are compared byte for byte here too, unlike above. A save with nothing changed
// must leave the file exactly as it was.
TEST_P(EmulatorStateForms, SaveOfUnchangedValuesLeavesTheFileAsItWas) {
  const Bytes original = GetParam().build(test::GameRam());
  WriteFile(path, original);
  EditorModel model = Model(S123SaveLayout(kOther), S123SaveInitialValues());
  ASSERT_TRUE(model.Load(path).ok());
  ASSERT_TRUE(model.Save(path).ok());
  EXPECT_EQ(ReadFile(path), original);
}

// Test names come from Form::name, so each name must be unique and a valid gtest name.
INSTANTIATE_TEST_SUITE_P(Forms, EmulatorStateForms, testing::ValuesIn(kForms),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(EmulatorStateStore, CompressedSaveLeavesNoTemporaryFileBeside) {
  test::TempFolder folder;
  const std::string path = folder.Path("slot.state1");
  WriteFile(path, test::RzipState(test::GpgxState(test::GameRam()), kChunk));
  EditorModel model(S123SaveLayout(kOther), S123SaveInitialValues());
  model.SetStoreOpener(SavestateStoreOpener(kOther));
  ASSERT_TRUE(model.Load(path).ok());
  ASSERT_TRUE(model.Set("vscMisc(5)", "7").ok());
  ASSERT_TRUE(model.Save(path).ok());
  // Counts every entry in the folder after the save. The savestate itself must be the only one.
  std::size_t files = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder.Path("")))
    ++files;
  EXPECT_EQ(files, 1u);
}

struct BadState {
  const char* name;
  std::function<Bytes()> build;
  // The whole error must equal the file's path, then ": ", then this text.
  const char* message;  // what the refusal says, after the file's name
};

// Drops the last count bytes; count must be at most the size.
Bytes Cut(Bytes bytes, std::size_t count) {
  bytes.resize(bytes.size() - count);
  return bytes;
}

// An eight-byte header literal, a section with id 1 and 85 bytes, then one section whose id and
// payload each case chooses.
Bytes BlastEmWith(std::uint16_t ramId, const Bytes& ramPayload) {
  Bytes state;
  test::Append(state, std::string("BLSTSZ\x01\x07", 8));
  test::AppendBlastEmSection(state, 1, Bytes(85, 0x22));
  test::AppendBlastEmSection(state, ramId, ramPayload);
  return state;
}

// Each entry damages one thing. RzipLargerThanDeclared declares 0xFD000 - 16, which is 16 bytes
// fewer than the 1036288-byte (0xFD000) state it holds. 1ULL << 63 is printed as
// 9223372036854775808.
const BadState kBadStates[] = {
    {"BlastEmSectionPastTheEnd", [] { return Cut(test::BlastEmState(test::GameRam()), 1); },
     "a section of the BlastEm state runs past the end of the file"},
    {"BlastEmEndsInASectionHeader",
     [] {
       // Three bytes appended after a whole state start a section header that the file ends
       // inside.
       Bytes state = test::BlastEmState(test::GameRam());
       state.insert(state.end(), {0, 12, 0});
       return state;
     },
     "the BlastEm state ends inside a section"},
    {"BlastEmWithoutWorkRam", [] { return BlastEmWith(11, Bytes(8193, 0)); },
     "the BlastEm state holds no work RAM"},
    {"BlastEmWorkRamOf32KiB",
     [] {
       // Under id 10, a payload of 0x8001 (32769) bytes is refused as work RAM of the wrong size.
       // Id 11 above is refused as no work RAM at all.
       Bytes half(0x8001, 0);
       half[0] = 0x20;
       return BlastEmWith(10, half);
     },
     "the BlastEm state's work RAM is not 64 KiB"},
    {"BlastEmOfAnotherVersion",
     [] {
       Bytes state = test::BlastEmState(test::GameRam());
       // Byte 7 is the last byte of the header literal. The refusal shows the store reads it as a
       // version.
       state[7] = 0x09;
       return state;
     },
     "the BlastEm state is of a version this program does not know"},
    {"GenesisPlusGxTooShort", [] { return Cut(test::GpgxState(test::GameRam()), 1); },
     "the Genesis Plus GX state has 1036287 bytes instead of 1036288"},
    {"GenesisPlusGxTooOld", [] { return test::GpgxState(test::GameRam(), "GENPLUS-GX 1.7.4"); },
     "the Genesis Plus GX state is of a version this program does not know"},
    {"GenesisPlusGxVersionNotANumber",
     [] { return test::GpgxState(test::GameRam(), "GENPLUS-GX 1.x.6"); },
     "the Genesis Plus GX state is of a version this program does not know"},
    {"RaStateWithoutMem",
     [] {
       // A wrapper with an ACHV block and an END block but no MEM block.
       Bytes state;
       test::Append(state, "RASTATE");
       state.push_back(1);
       test::AppendRaBlock(state, "ACHV", Bytes(12, 1));
       test::AppendRaBlock(state, "END ", {});
       return state;
     },
     "the RetroArch state holds no \"MEM \" block"},
    {"RaStateBlockPastTheEnd",
     [] { return Cut(test::RaState(test::GpgxState(test::GameRam())), 9); },
     "a block of the RetroArch state runs past the end of the file"},
    {"RzipCut", [] { return Cut(test::RzipState(test::GpgxState(test::GameRam()), kChunk), 100); },
     "the compressed RetroArch state is cut short"},
    {"RzipMissingLastChunk",
     [] {
       const Bytes core = test::GpgxState(test::GameRam());
       // Only the first three chunks (786432 bytes) are compressed, while the declared size is the
       // full state. The stream therefore ends before the declared size is reached.
       return test::RzipState(Bytes(core.begin(), core.begin() + 3 * kChunk), kChunk, core.size());
     },
     "the compressed RetroArch state is cut short"},
    {"RzipLargerThanDeclared",
     [] { return test::RzipState(test::GpgxState(test::GameRam()), kChunk, 0xFD000 - 16); },
     "the compressed RetroArch state inflates to more than its declared size"},
    {"RzipDeclaring2To63Bytes",
     [] { return test::RzipState(test::GpgxState(test::GameRam()), kChunk, 1ULL << 63); },
     "the compressed RetroArch state declares 9223372036854775808 bytes, far more than any "
     "savestate holds"},
    {"Genecyst", [] { return Bytes{'G', 'S', 'T', 0x40, 0xE0, 0, 0, 0}; },
     "the file is not a savestate of BlastEm or Genesis Plus GX"},
};

class BadEmulatorStates : public testing::TestWithParam<BadState> {};

TEST_P(BadEmulatorStates, AreRefusedWithTheReasonAndLeftAsTheyWere) {
  test::TempFolder folder;
  const std::string path = folder.Path("bad.state");
  const Bytes original = GetParam().build();
  WriteFile(path, original);
  // ReadWrite is tried as well, so the refusal must come before anything could be written.
  for (const FieldFile::Access access :
       {FieldFile::Access::ReadOnly, FieldFile::Access::ReadWrite}) {
    std::unique_ptr<FieldStore> store;
    const Status opened = OpenEmulatorStateStore(path, access, store);
    ASSERT_FALSE(opened.ok());
    EXPECT_EQ(opened.error(), path + ": " + GetParam().message);
    // A refused open must leave the out parameter empty.
    EXPECT_EQ(store, nullptr);
  }
  EditorModel model(S123SaveLayout(kOther), S123SaveInitialValues());
  model.SetStoreOpener(SavestateStoreOpener(kOther));
  EXPECT_FALSE(model.Load(path).ok());
  EXPECT_FALSE(model.Save(path).ok());
  // After the failed Load and Save, the file must still hold every original byte.
  EXPECT_EQ(ReadFile(path), original);
}

INSTANTIATE_TEST_SUITE_P(Inputs, BadEmulatorStates, testing::ValuesIn(kBadStates),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(EmulatorStateStore, RefusesAFileLargerThanAnySavestate) {
  test::TempFolder folder;
  const std::string path = folder.Path("huge.state");
  // One byte over the limit, with a BlastEm header at the front. The refusal must come from the
  // size rather than from an unknown signature.
  Bytes huge(kMaxStateBytes + 1, 0);
  // Eight characters are copied, so the literal's terminating zero is left out.
  std::copy_n("BLSTSZ\x01\x07", 8, huge.begin());
  WriteFile(path, huge);
  std::unique_ptr<FieldStore> store;
  const Status opened = OpenEmulatorStateStore(path, FieldFile::Access::ReadOnly, store);
  ASSERT_FALSE(opened.ok());
  // Only the phrase is checked, not the whole message.
  EXPECT_NE(opened.error().find("more than any savestate holds"), std::string::npos);
}

}  // namespace
}  // namespace zelvane
