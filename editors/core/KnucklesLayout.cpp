/*
 * Describes the Sonic & Knuckles editor's fields and reads or writes the two lock-on bytes.
 * KnucklesLayout builds, once, a shared layout with one text field per entry of a fixed
 * offset/width table, followed by one-byte music lists; KnucklesInitialValues indexes its slots in
 * that same order. The lock-on helpers open the image through RomImageFile, work a single byte at
 * a time and return the first failing status.
 */
#include "editors/core/KnucklesLayout.h"

#include "common/Hex.h"
#include "common/RomImageFile.h"
#include "fields/FieldCodecs.h"

namespace zelvane {
namespace {

// One level-select text: its ROM offset and its width in bytes. The width also sizes the text
// codec of that field.
struct LevelText {
  std::uint64_t offset;
  std::size_t width;
};

// Each text leaves exactly one byte before the next one. For example, 0x80E7 + 12 = 0x80F3, which
// is one short of 0x80F4.
constexpr LevelText kLevelTexts[kKnucklesLevelTexts] = {
    {0x80E7, 12}, {0x80F4, 9},  {0x80FE, 13}, {0x810C, 14}, {0x811B, 6},  {0x8122, 11},
    {0x812E, 13}, {0x813C, 14}, {0x814B, 10}, {0x8156, 9},  {0x8160, 9},  {0x816A, 13},
    {0x8178, 8},  {0x8181, 12}, {0x818E, 5},  {0x8194, 13}, {0x81A2, 13},
};

// Flying Battery's acts sit after Carnival Night's in the table but lower in the list; the second
// acts of Sky Sanctuary (21) and Doomsday (25) have no list and keep their bytes.
constexpr int kMusicBytes[kKnucklesMusicLists] = {0,  1,  2, 3, 4,  5,  6,  7,  10, 11, 12, 13,
                                                  14, 15, 8, 9, 16, 17, 18, 19, 20, 22, 23, 24};

// Each list named by the level whose music it holds, as its row and place in the row show it.
constexpr const char* kMusicLabels[kKnucklesMusicLists] = {
    "Angel Island, act 1",   "Angel Island, act 2",
    "Hydrocity, act 1",      "Hydrocity, act 2",
    "Marble Garden, act 1",  "Marble Garden, act 2",
    "Carnival Night, act 1", "Carnival Night, act 2",
    "Icecap, act 1",         "Icecap, act 2",
    "Launch Base, act 1",    "Launch Base, act 2",
    "Mushroom Hill, act 1",  "Mushroom Hill, act 2",
    "Flying Battery, act 1", "Flying Battery, act 2",
    "Sandopolis, act 1",     "Sandopolis, act 2",
    "Lava Reef, act 1",      "Lava Reef, act 2 / Hidden Palace",
    "Sky Sanctuary, act 1",  "Death Egg, act 1",
    "Death Egg, act 2",      "Doomsday, act 1"};

// ReadLockOnClean compares against this pair and CleanLockOn writes it: kCleanFirst at
// kLockOnFirst and kCleanSecond at kLockOnSecond.
constexpr std::uint8_t kCleanFirst = 0x02;
constexpr std::uint8_t kCleanSecond = 0x2C;

ListBinding MusicBinding() {
  ListBinding binding;
  // All 256 byte values are listed in order as two hex digits, so a list position equals the byte
  // it stands for.
  for (int value = 0; value < 256; ++value) binding.items.push_back(HexDigits(value, 2));
  // bytes.at throws std::out_of_range when nothing was read, rather than returning a position.
  binding.toPosition = [](const Bytes& bytes) { return static_cast<int>(bytes.at(0)); };
  binding.toBytes = [](int position) { return Bytes{static_cast<std::uint8_t>(position)}; };
  return binding;
}

}  // namespace

std::shared_ptr<const EditorLayout> KnucklesLayout() {
  // Built once, on the first call. Every caller then shares the same unchangeable layout.
  static const std::shared_ptr<const EditorLayout> layout = [] {
    auto sk = std::make_shared<EditorLayout>();
    sk->window = "frmSK";
    for (int box = 0; box < kKnucklesLevelTexts; ++box) {
      const LevelText& text = kLevelTexts[box];
      // The texts are pushed first, as fields 0-16, so field i lines up with value slot i of
      // KnucklesInitialValues.
      sk->fields.push_back({ElementName("txtLevelSelect", box), text.offset, text.width,
                            MakeTextCodec(TextMap::Level2, text.width),
                            RowLabel("Level select text", box)});
    }
    // One list codec serves all 24 lists, since every list maps the same 256 values.
    const auto music = MakeListCodec(MusicBinding());
    for (int list = 0; list < kKnucklesMusicLists; ++list) {
      // List i reads the byte at kKnucklesMusicTable + kMusicBytes[i]. For example, list 14
      // (Flying Battery, act 1) reads 0x5F82 + 8 = 0x5F8A.
      sk->fields.push_back({ElementName("cbo1PZones", list),
                            kKnucklesMusicTable + kMusicBytes[list], 1, music, kMusicLabels[list]});
    }
    return sk;
  }();
  return layout;
}

EditorValues KnucklesInitialValues() {
  EditorValues values(kKnucklesLevelTexts + kKnucklesMusicLists);
  for (int list = 0; list < kKnucklesMusicLists; ++list) {
    // Each list slot starts at -1, meaning nothing is chosen. Text slots 0-16 are left as they
    // were constructed.
    values.SetValue(kKnucklesLevelTexts + list, {.number = -1});
  }
  return values;
}

int KnucklesMusicByte(int list) {
  // An index out of range gives -1 instead of reading past the table.
  return list >= 0 && list < kKnucklesMusicLists ? kMusicBytes[list] : -1;
}

Status ReadLockOnClean(const std::string& path, bool& clean) {
  RomImageFile file;
  if (Status opened = file.Open(path, FieldFile::Access::ReadOnly); !opened.ok()) return opened;
  std::uint8_t first = 0;
  std::uint8_t second = 0;
  // If either read fails, its status is returned and `clean` is left as the caller passed it.
  if (Status read = file.ReadByte(kLockOnFirst, first); !read.ok()) return read;
  if (Status read = file.ReadByte(kLockOnSecond, second); !read.ok()) return read;
  // Only the exact pair counts as clean; any other value at either offset sets clean to false.
  clean = first == kCleanFirst && second == kCleanSecond;
  return Status::Ok();
}

Status CleanLockOn(const std::string& path) {
  RomImageFile file;
  if (Status opened = file.Open(path, FieldFile::Access::ReadWrite); !opened.ok()) return opened;
  // Both bytes or neither: the second is checked to fit before the first is written.
  std::uint8_t probe = 0;
  // kLockOnSecond (0x433) lies past kLockOnFirst (0x3B5). So a file long enough for the first byte
  // but not the second fails here, before anything is written.
  if (Status fits = file.ReadByte(kLockOnSecond, probe); !fits.ok()) return fits;
  if (Status wrote = file.WriteByte(kLockOnFirst, kCleanFirst); !wrote.ok()) return wrote;
  if (Status wrote = file.WriteByte(kLockOnSecond, kCleanSecond); !wrote.ok()) return wrote;
  // The status of Close is returned rather than dropped, so a failure there still reaches the
  // caller.
  return file.Close();
}

}  // namespace zelvane
