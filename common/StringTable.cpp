/*
 * Gathers every string resource into one id-to-text map, built on the first LoadResString call and
 * kept for the rest of the run. BuildTable fills the ids it owns itself and hands the other ranges
 * to the per-subject Add functions. Since emplace leaves an existing id as it is, the first text
 * stored under an id is the one that stays.
 */
#include "common/StringTable.h"
#include "common/StringTableParts.h"

namespace zelvane {
namespace {

// Latin-1 bytes: "\xDF" is the sharp s.
StringTableMap BuildTable() {
  static const char* const kCodes[] = {"S1",  "S1K",  "S1R2", "S1BH", "S2",   "S2v1.54",
                                       "S2K", "S3",   "S3K",  "SK",   "SO",   "S3D",
                                       "SSB", "SSBJ", "SSBB", "SCR",  "SCOM", "S3BH"};
  // The literals are split right after \xDF so that the hex escape does not swallow the hex digit
  // E that follows it.
  static const char* const kNames[] = {
      "Sonic the Hedgehog 1",
      "Full 3-D Special Stage",
      "Sonic the Hedgehog 1 v1.01",
      "Vesk's Sonic 1 \xDF"
      "ETA Hoax",
      "Sonic the Hedgehog 2",
      "Sonic the Hedgehog 2 v1.54",
      "Knuckles in Sonic the Hedgehog 2",
      "Sonic the Hedgehog 3",
      "Sonic the Hedgehog 3 & Knuckles",
      "Sonic & Knuckles",
      "Single 3-D Special Stage",
      "Sonic the Hedgehog 3-D Blast",
      "Sonic the Hedgehog Spinball",
      "Sonic the Hedgehog Spinball (Jap)",
      "Sonic the Hedgehog Spinball \xDF"
      "ETA",
      "Sonic \"Crackers\"",
      "Sonic Compilation",
      "Pilmer's Sonic 3 \xDF"
      "ETA HOAX",
  };
  StringTableMap table;
  // Codes and names pair by index: code i goes to 700 + i and name i to 800 + i. For example, "S2"
  // at index 4 is id 704, and "Sonic the Hedgehog 2" is id 804.
  for (int i = 0; i < 18; ++i) {
    table.emplace(700 + i, kCodes[i]);
    table.emplace(800 + i, kNames[i]);
  }
  AddLevelTables(table);
  AddSecondGameTables(table);
  AddThirdGameTables(table);
  // The About box's animation: the frame count, then "picture|hundredths of a second" a frame.
  table.emplace(200, "2");
  table.emplace(201, "0|10");
  table.emplace(202, "1|2");
  return table;
}

}  // namespace

const std::string& LoadResString(int id) {
  // A function-local static is initialised once, on first use, and the language makes that
  // initialisation thread-safe. References returned from it stay valid for the whole run.
  static const StringTableMap table = BuildTable();
  // Unknown ids get a reference to this one lasting empty string, never to a temporary.
  static const std::string empty;
  const auto it = table.find(id);
  return it == table.end() ? empty : it->second;
}

}  // namespace zelvane
