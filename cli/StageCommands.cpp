// stage-png, stage-export and stage-import: one special stage layout of a third-game ROM, or the
// one a Sonic & Knuckles savestate holds, as a picture or a layout file, and a layout file put
// back in place. Only the 1024 cells are ever written into the ROM or savestate.
#include "catalog/RomCatalog.h"
#include "cli/CliSupport.h"
#include "cli/Commands.h"
#include "common/FieldFile.h"
#include "editors/core/Sonic3Layout.h"
#include "editors/core/StageFiles.h"
#include "editors/core/StagePicture.h"
#include "fields/SphereGridCodec.h"
#include "savestates/core/SavestateLayouts.h"
#include "savestates/core/SavestatePlaces.h"

#include <charconv>
#include <memory>

namespace zelvane::cli {
namespace {

// The flags decide how `arguments` is read: three values (ROM STAGE FILE) without a flag, two
// (STATE FILE) with --genecyst or --kgen. PlaceOf checks the count. `scale` is bound only for
// stage-png.
struct StageOptions {
  std::vector<std::string> arguments;  // ROM STAGE FILE, or STATE FILE with a layout flag
  bool genecyst = false;
  bool kgen = false;
  int scale = 1;
};

// Where the layout lies, and what goes with it in a ROM: the eight bytes after it and the arrow.
struct StagePlace {
  std::string path;
  // The file offset of the first of the layout's cells.
  std::uint64_t offset = 0;
  // Only a ROM has the trailing bytes that stage-export copies and NoteTrailer compares.
  bool rom = false;
  // Set only for a ROM stage for which Sonic3StageStart gives a start.
  std::optional<StageArrow> arrow;
  std::string other;  // the layout file or picture named last
};

// The whole text must be a decimal number. "3x" and "" give nullopt, and so does "+3", because
// from_chars takes no plus sign. "-1" parses to -1, leaving the range check to RomStageOffset.
std::optional<int> StageNumber(const std::string& text) {
  int stage = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), stage);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return stage;
}

std::optional<StagePlace> RomPlace(const StageOptions& options, const std::string& command) {
  // Indices 0 and 2 rely on PlaceOf having checked for exactly three arguments.
  StagePlace place{.path = options.arguments[0], .rom = true, .other = options.arguments[2]};
  std::string code;
  std::string serial;
  if (const Status read = IdentifyRomFile(place.path, code, serial); !read.ok()) {
    ReportError(command, EscapeControls(read.error()));
    return std::nullopt;
  }
  const std::optional<int> stage = StageNumber(options.arguments[1]);
  // `why` already holds the message for a STAGE that is not a number. The same string goes to
  // RomStageOffset, and whatever it holds afterwards is reported when no offset results.
  std::string why =
      "stage " + EscapeControls(options.arguments[1]) + " is not one of the stages 1 to 8";
  const std::optional<std::uint64_t> offset =
      stage ? RomStageOffset(code, *stage, why) : std::nullopt;
  if (!offset) {
    ReportError(command, why);
    return std::nullopt;
  }
  place.offset = *offset;
  if (const auto start = Sonic3StageStart(*stage))
    place.arrow = StageArrow{start->cell, start->facing};
  return place;
}

std::optional<StagePlace> SavestatePlace(const StageOptions& options, const std::string& command) {
  // A savestate has no STAGE argument, so the layout file is the second argument.
  StagePlace place{.path = options.arguments[0], .other = options.arguments[1]};
  FieldFile file;
  if (const Status opened = file.Open(place.path, FieldFile::Access::ReadOnly); !opened.ok()) {
    ReportError(command, EscapeControls(opened.error()));
    return std::nullopt;
  }
  // Genecyst is the default; PlaceOf calls this only when one of the two flags is set.
  const SavestateLayout layout = options.kgen ? SavestateLayout::KGen : SavestateLayout::Genecyst;
  const std::shared_ptr<const EditorLayout> sk = SKSaveLayout(layout);
  const SavestateEditorKind* kind = ReadSavestateKind(file, layout);
  // A null kind means the file was not recognised in that layout; a different window means another
  // game's savestate.
  if (kind == nullptr || kind->kind != sk->window) {
    ReportError(command,
                EscapeControls(place.path) +
                    " is no Sonic & Knuckles savestate, which alone holds a special stage");
    return std::nullopt;
  }
  // The first field of the Sonic & Knuckles layout is taken as the start of the stage cells.
  place.offset = sk->fields.at(0).offset;
  return place;
}

std::optional<StagePlace> PlaceOf(const StageOptions& options, const std::string& command) {
  const bool state = options.genecyst || options.kgen;
  // expected(2, 3) accepts either count whatever the flags, so the count is matched to the flags
  // here.
  const std::size_t wanted = state ? 2 : 3;
  if (options.arguments.size() != wanted) {
    ReportError(command, state ? "a savestate takes STATE and FILE, without a stage number"
                               : "a ROM takes ROM, STAGE and FILE");
    return std::nullopt;
  }
  return state ? SavestatePlace(options, command) : RomPlace(options, command);
}

int ExportPicture(const StageOptions& options) {
  // The scale is checked before any file is opened, and it is refused as a usage error.
  if (!IsStageScale(options.scale)) {
    ReportError("stage-png", "the scale is 1, 2 or 4, not " + std::to_string(options.scale));
    return kUsageError;
  }
  const std::optional<StagePlace> place = PlaceOf(options, "stage-png");
  if (!place) return kFailed;
  Bytes cells;
  if (const Status read = ReadStageBytes(place->path, place->offset, kSphereGridCells, cells);
      !read.ok()) {
    return ExitStatusOf("stage-png", read);
  }
  return ExitStatusOf("stage-png",
                      WriteStagePng(place->other, DrawStage(cells, options.scale, place->arrow)));
}

int ExportLayout(const StageOptions& options) {
  const std::optional<StagePlace> place = PlaceOf(options, "stage-export");
  if (!place) return kFailed;
  Bytes bytes;
  // A ROM gives the cells plus the bytes after them, which the command's help counts as 0x408
  // against 0x400.
  const std::size_t count = place->rom ? kStageFileSize : kSphereGridCells;
  if (const Status read = ReadStageBytes(place->path, place->offset, count, bytes); !read.ok()) {
    return ExitStatusOf("stage-export", read);
  }
  std::optional<Bytes> trailer;
  // Copies the bytes past the cells out as the trailer before the resize below drops them.
  // Savestates keep a null trailer, so their file holds only the cells.
  if (place->rom) trailer.emplace(bytes.begin() + kSphereGridCells, bytes.end());
  bytes.resize(kSphereGridCells);
  return ExitStatusOf("stage-export", WriteStageFile(place->other, bytes, trailer));
}

// The file's trailing bytes are never written; a note says when they differ from the ROM's.
void NoteTrailer(const StagePlace& place, const StageFile& layout) {
  // A layout file without a trailer needs no note.
  if (!layout.trailer) return;
  if (!place.rom) {
    ReportError("note", "the layout file's last eight bytes are not written into a savestate");
    return;
  }
  Bytes own;
  // If the ROM's own trailing bytes cannot be read, the note is skipped and the import still
  // succeeds.
  if (!ReadStageBytes(place.path, place.offset + kSphereGridCells, kStageTrailerSize, own).ok())
    return;
  if (own != *layout.trailer) {
    ReportError("note", "the layout file's last eight bytes (" + SpacedHex(*layout.trailer) +
                            ") differ from the ROM's (" + SpacedHex(own) +
                            "); they are not written");
  }
}

int ImportLayout(const StageOptions& options) {
  const std::optional<StagePlace> place = PlaceOf(options, "stage-import");
  if (!place) return kFailed;
  StageFile layout;
  if (const Status read = ReadStageFile(place->other, layout); !read.ok()) {
    return ExitStatusOf("stage-import", read);
  }
  // Only the cells are written, so neither the trailer nor any arrow changes the target.
  if (const Status wrote = WriteStageCells(place->path, place->offset, layout.cells); !wrote.ok())
    return ExitStatusOf("stage-import", wrote);
  NoteTrailer(*place, layout);
  // Cells holding codes above 5 are written as they are, and only counted for the note. A count of
  // 1 takes the singular wording.
  if (const int undrawn = CountSpheres(layout.cells).undrawn; undrawn > 0) {
    ReportError("note", undrawn == 1 ? std::string("1 cell holds a code above 5, which the grid "
                                                   "shows blank; it is kept")
                                     : std::to_string(undrawn) +
                                           " cells hold codes above 5, which the grid shows "
                                           "blank; they are kept");
  }
  // The notes are informational; the import has succeeded once the cells are written.
  return 0;
}

CLI::App* AddStageCommand(CLI::App& app, const std::string& name, const std::string& description,
                          const std::string& file, std::function<int(const StageOptions&)> run,
                          const std::shared_ptr<StageOptions>& options) {
  // The callback and the option bindings share `options`. The callback's capture keeps the
  // StageOptions alive after the caller's pointer is gone.
  CLI::App* command = AddCommand(app, name, description, [options, run] { return run(*options); });
  // One option takes all positionals, because their number depends on the flags. PlaceOf then
  // checks the count against the flags.
  command
      ->add_option("ROM STAGE " + file, options->arguments,
                   "a third-game ROM, its stage (1-8) and the " + file +
                       "; for a savestate, STATE " + file + " with --genecyst or --kgen")
      ->required()
      ->expected(2, 3);
  CLI::Option* genecyst =
      command->add_flag("--genecyst", options->genecyst, "the first file is a Genecyst savestate");
  CLI::Option* kgen =
      command->add_flag("--kgen", options->kgen, "the first file is a KGen savestate");
  // Giving both flags is refused while parsing, so SavestatePlace never has to choose between
  // them.
  genecyst->excludes(kgen);
  return command;
}

}  // namespace

void AddStageCommands(CLI::App& app) {
  // Kept in a variable because --scale must bind to the same StageOptions that stage-png's
  // callback reads.
  auto picture = std::make_shared<StageOptions>();
  CLI::App* png = AddStageCommand(
      app, "stage-png", "draw a special stage as a PNG picture, 12 pixels a cell times the scale",
      "PICTURE", ExportPicture, picture);
  png->add_option("--scale", picture->scale, "1, 2 or 4 (1 when not given)");
  AddStageCommand(app, "stage-export",
                  "write a special stage as a layout file: 0x408 bytes from a ROM (the cells, "
                  "then the eight bytes after them), 0x400 from a savestate",
                  "OUT", ExportLayout, std::make_shared<StageOptions>());
  AddStageCommand(app, "stage-import",
                  "write the 1024 cells of a layout file of 0x400 or 0x408 bytes into the ROM or "
                  "savestate in place",
                  "IN", ImportLayout, std::make_shared<StageOptions>());
}

}  // namespace zelvane::cli
