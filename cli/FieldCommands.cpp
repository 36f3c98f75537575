// fields and set: an editor's fields read and written from the command line, through the same
// field descriptions as the editor windows. A savestate's layout comes from --genecyst or --kgen,
// or else from the file.
#include "catalog/OpeningTexts.h"
#include "catalog/RomCatalog.h"
#include "cli/CliSupport.h"
#include "cli/Commands.h"
#include "common/FieldFile.h"
#include "common/Latin1.h"
#include "editors/core/EditorCatalog.h"
#include "fields/EditorModel.h"
#include "savestates/core/EmulatorStateStore.h"
#include "savestates/core/SavestateDetection.h"
#include "savestates/core/SavestateLayouts.h"

#include <iostream>
#include <memory>

namespace zelvane::cli {
namespace {

struct FileOptions {
  std::string path;
  bool genecyst = false;
  bool kgen = false;
  std::vector<std::string> assignments;
};

// Prints the main window's message for a file that opens in no editor; multi-line texts become
// one report line each.
void ReportNoEditor(const std::string& path, const std::string& text, bool hint) {
  std::string rest = text;
  for (std::size_t cut; (cut = rest.find('\n')) != std::string::npos; rest.erase(0, cut + 1)) {
    ReportError(EscapeControls(path), Latin1ToUtf8(rest.substr(0, cut)));
  }
  ReportError(EscapeControls(path), Latin1ToUtf8(rest));
  if (hint) ReportError("hint", "for a savestate, add --genecyst or --kgen");
}

// An editor and how it opens its file.
struct FileEditor {
  EditorDescription editor;
  FieldStoreOpener opener = OpenPlainStore;
};

// The editor kind comes from the marker read in `layout`. A state of another emulator that cannot
// be read says why.
std::optional<FileEditor> SavestateEditor(const std::string& path, SavestateLayout layout,
                                          const char* command) {
  Bytes marker;
  const Status read = ReadGameMarker(path, layout, marker);
  if (!read.ok() && layout == SavestateLayout::OtherEmulator) {
    ReportError(command, EscapeControls(read.error()));
    return std::nullopt;
  }
  const SavestateEditorKind* kind = read.ok() ? SavestateEditorKindFor(marker) : nullptr;
  if (kind == nullptr) {
    ReportNoEditor(path, kUnrecognizedSavestateText, false);
    return std::nullopt;
  }
  if (auto editor = SavestateEditorLayoutFor(kind->kind, layout))
    return FileEditor{std::move(*editor), SavestateStoreOpener(layout)};
  ReportNoEditor(path, kSavestateEditorNotYetText, false);
  return std::nullopt;
}

// Without a flag: a savestate's signature, then a savestate's extension, then a recognised ROM
// header; last, the one savestate layout whose marker place holds a game marker.
std::optional<FileEditor> EditorOfUnflagged(const std::string& path, const char* command) {
  if (auto layout = LayoutFromSignature(path)) return SavestateEditor(path, *layout, command);
  if (auto layout = LayoutFromExtension(path)) return SavestateEditor(path, *layout, command);
  std::string code;
  std::string serial;
  const Status identified = IdentifyRomFile(path, code, serial);
  if (identified.ok() && code != "?") {
    if (auto editor = RomEditorLayoutFor(code)) return FileEditor{std::move(*editor)};
    ReportNoEditor(path, HasRomEditor(code) ? EditorNotYetText(code) : UnsupportedRomText(code),
                   true);
    return std::nullopt;
  }
  const std::vector<SavestateLayout> marked = LayoutsWithMarker(path);
  if (marked.size() == 1) return SavestateEditor(path, marked.front(), command);
  if (marked.size() > 1) {
    ReportError(EscapeControls(path), "holds a game marker in both savestate layouts");
  } else if (!identified.ok()) {
    ReportError(command, EscapeControls(identified.error()));
  } else {
    ReportNoEditor(path, UnsupportedRomText(code), false);
  }
  ReportError("hint", "for a savestate, add --genecyst or --kgen");
  return std::nullopt;
}

// The editor the main window would open the file in, or nothing after saying why.
std::optional<FileEditor> EditorOf(const FileOptions& options, const char* command) {
  FieldFile probe;
  if (const Status opened = probe.Open(options.path, FieldFile::Access::ReadOnly); !opened.ok()) {
    ReportError(command, EscapeControls(opened.error()));
    return std::nullopt;
  }
  if (options.genecyst) return SavestateEditor(options.path, SavestateLayout::Genecyst, command);
  if (options.kgen) return SavestateEditor(options.path, SavestateLayout::KGen, command);
  return EditorOfUnflagged(options.path, command);
}

std::optional<EditorModel> LoadModel(const FileOptions& options, const char* command) {
  std::optional<FileEditor> found = EditorOf(options, command);
  if (!found) return std::nullopt;
  EditorModel model(found->editor.layout, std::move(found->editor.initial));
  model.SetStoreOpener(std::move(found->opener));
  if (const Status loaded = model.Load(options.path); !loaded.ok()) {
    ReportError(command, EscapeControls(loaded.error()));
    return std::nullopt;
  }
  return model;
}

int PrintFields(const FileOptions& options) {
  const std::optional<EditorModel> model = LoadModel(options, "fields");
  if (!model) return kFailed;
  const auto& fields = model->Layout().fields;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    std::cout << fields[i].name << '\t'
              << Latin1ToUtf8(fields[i].codec->Show(model->Values().Value(i))) << '\n';
  }
  return 0;
}

// Every value is checked before anything is written: one refusal leaves the file untouched.
int SetFields(const FileOptions& options) {
  std::optional<EditorModel> model = LoadModel(options, "set");
  if (!model) return kFailed;
  for (const std::string& assignment : options.assignments) {
    const auto equals = assignment.find('=');
    if (equals == std::string::npos) {
      ReportError(EscapeControls(assignment), "expected NAME=VALUE");
      return kUsageError;
    }
    const std::string name = assignment.substr(0, equals);
    std::string value;
    if (!Utf8ToLatin1(assignment.substr(equals + 1), value)) {
      ReportError(EscapeControls(name), "the value holds characters the editor cannot show");
      return kFailed;
    }
    if (const Status set = model->Set(name, value); !set.ok()) {
      ReportError(EscapeControls(name), set.error());
      return kFailed;
    }
  }
  return ExitStatusOf("set", model->Save(options.path));
}

void AddLayoutFlags(CLI::App& command, FileOptions& options) {
  CLI::Option* genecyst =
      command.add_flag("--genecyst", options.genecyst, "read FILE as a Genecyst savestate");
  CLI::Option* kgen = command.add_flag("--kgen", options.kgen, "read FILE as a KGen savestate");
  genecyst->excludes(kgen);
}

}  // namespace

constexpr const char* kFileText =
    "a ROM, or a savestate of Genecyst (.gsN), KGen (.ksN), BlastEm (.state) or Genesis Plus GX "
    "(RetroArch's .state and .stateN, compressed or not)";
constexpr const char* kLayoutFooter =
    "\nWithout --genecyst or --kgen the file tells what it is: the first bytes of a BlastEm, "
    "Genesis Plus GX or RetroArch state (or \"GST\", Genecyst); else the extension .gsN or .ksN; "
    "else a ROM header; else the one of the Genecyst and KGen places of the game marker that "
    "holds one.";

void AddFieldCommands(CLI::App& app) {
  auto fields = std::make_shared<FileOptions>();
  CLI::App* print =
      AddCommand(app, "fields", "print every field of FILE's editor, one \"NAME<TAB>VALUE\" a line",
                 [fields] { return PrintFields(*fields); });
  print->add_option("FILE", fields->path, kFileText)->required();
  print->footer(kLayoutFooter);
  AddLayoutFlags(*print, *fields);

  auto set = std::make_shared<FileOptions>();
  CLI::App* write =
      AddCommand(app, "set", "change fields of FILE as its editor window would, then save",
                 [set] { return SetFields(*set); });
  write->add_option("FILE", set->path, kFileText)->required();
  write->footer(kLayoutFooter);
  write
      ->add_option("NAME=VALUE", set->assignments,
                   "a control and its new value: a text, a list's item (empty: none), 1 or 0")
      ->required();
  AddLayoutFlags(*write, *set);
}

}  // namespace zelvane::cli
