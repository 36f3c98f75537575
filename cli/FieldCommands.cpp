// fields and set: an editor's fields read and written from the command line, through the same
// field descriptions as the editor windows.
#include "catalog/OpeningTexts.h"
#include "catalog/RomCatalog.h"
#include "cli/CliSupport.h"
#include "cli/Commands.h"
#include "cli/FieldJson.h"
#include "common/FieldFile.h"
#include "common/Files.h"
#include "common/Latin1.h"
#include "editors/core/EditorCatalog.h"
#include "fields/EditorModel.h"
#include "fields/RomStore.h"
#include "savestates/core/SavestateLayouts.h"

#include <iostream>
#include <iterator>
#include <memory>

namespace zelvane::cli {
namespace {

struct FileOptions {
  std::string path;
  bool genecyst = false;
  bool kgen = false;
  std::vector<std::string> assignments;
  bool json = false;
  std::string from;  // a JSON file, or "-" for standard input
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

// The layout comes from the flag, as the main window's filter entry gives it; the game from the
// marker read in that layout.
std::optional<EditorDescription> SavestateEditor(const FileOptions& options) {
  FieldFile file;
  const SavestateLayout layout = options.kgen ? SavestateLayout::KGen : SavestateLayout::Genecyst;
  const SavestateEditorKind* kind = file.Open(options.path, FieldFile::Access::ReadOnly).ok()
                                        ? ReadSavestateKind(file, layout)
                                        : nullptr;
  if (kind == nullptr) {
    ReportNoEditor(options.path, kUnrecognizedSavestateText, false);
    return std::nullopt;
  }
  if (auto editor = SavestateEditorLayoutFor(kind->kind, layout)) return editor;
  ReportNoEditor(options.path, kSavestateEditorNotYetText, false);
  return std::nullopt;
}

// The editor the main window would open the file in, or nothing after saying why.
std::optional<EditorDescription> EditorOf(const FileOptions& options, const char* command) {
  FieldFile probe;
  if (const Status opened = probe.Open(options.path, FieldFile::Access::ReadOnly); !opened.ok()) {
    ReportError(command, EscapeControls(opened.error()));
    return std::nullopt;
  }
  if (options.genecyst || options.kgen) return SavestateEditor(options);
  std::string code;
  std::string serial;
  if (const Status read = IdentifyRomFile(options.path, code, serial); !read.ok()) {
    ReportError(command, EscapeControls(read.error()));
    return std::nullopt;
  }
  if (auto editor = RomEditorLayoutFor(code)) return editor;
  ReportNoEditor(options.path,
                 HasRomEditor(code) ? EditorNotYetText(code) : UnsupportedRomText(code), true);
  return std::nullopt;
}

std::optional<EditorModel> LoadModel(const FileOptions& options, const char* command) {
  std::optional<EditorDescription> editor = EditorOf(options, command);
  if (!editor) return std::nullopt;
  EditorModel model(editor->layout, std::move(editor->initial));
  // A ROM may be an SMD copier image; its fields are still read at the plain image's offsets.
  if (!options.genecyst && !options.kgen) model.SetStoreOpener(OpenRomStore);
  if (const Status loaded = model.Load(options.path); !loaded.ok()) {
    ReportError(command, EscapeControls(loaded.error()));
    return std::nullopt;
  }
  return model;
}

int PrintFields(const FileOptions& options) {
  const std::optional<EditorModel> model = LoadModel(options, "fields");
  if (!model) return kFailed;
  if (options.json) {
    std::cout << FieldsAsJson(*model) << '\n';
    return 0;
  }
  const auto& fields = model->Layout().fields;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    std::cout << fields[i].name << '\t'
              << Latin1ToUtf8(fields[i].codec->Show(model->Values().Value(i))) << '\n';
  }
  return 0;
}

using Assignments = std::vector<std::pair<std::string, std::string>>;

// A JSON file, or standard input for "-".
Status ReadTextInput(const std::string& path, std::string& text) {
  if (path == "-") {
    text.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
    if (std::cin.bad()) return Status::Fail("cannot read standard input");
    return Status::Ok();
  }
  InputFile file;
  Bytes bytes;
  if (Status opened = file.Open(path); !opened.ok()) return opened;
  if (Status read = file.ReadAll(bytes); !read.ok()) return read;
  text.assign(bytes.begin(), bytes.end());
  return Status::Ok();
}

// The NAME=VALUE arguments, split; an argument without "=" is a usage error.
int SplitAssignments(const FileOptions& options, Assignments& assignments) {
  for (const std::string& assignment : options.assignments) {
    const auto equals = assignment.find('=');
    if (equals == std::string::npos) {
      ReportError(EscapeControls(assignment), "expected NAME=VALUE");
      return kUsageError;
    }
    assignments.emplace_back(assignment.substr(0, equals), assignment.substr(equals + 1));
  }
  return 0;
}

int ReadJsonAssignments(const FileOptions& options, const EditorLayout& layout,
                        Assignments& assignments) {
  std::string text;
  const std::string source = options.from == "-" ? "standard input" : options.from;
  if (Status read = ReadTextInput(options.from, text); !read.ok()) {
    ReportError("set", EscapeControls(read.error()));
    return kFailed;
  }
  if (Status parsed = ReadFieldAssignments(text, layout, assignments); !parsed.ok()) {
    ReportError(EscapeControls(source), EscapeControls(parsed.error()));
    return kFailed;
  }
  return 0;
}

// Every value is checked before anything is written: one refusal leaves the file untouched.
int SetFields(const FileOptions& options) {
  if (options.from.empty() == options.assignments.empty()) {
    ReportError("set", "give either NAME=VALUE arguments or --from JSON");
    return kUsageError;
  }
  Assignments assignments;
  if (int split = SplitAssignments(options, assignments); split != 0) return split;
  std::optional<EditorModel> model = LoadModel(options, "set");
  if (!model) return kFailed;
  if (!options.from.empty()) {
    if (int read = ReadJsonAssignments(options, model->Layout(), assignments); read != 0)
      return read;
  }
  for (const auto& [name, text] : assignments) {
    std::string value;
    if (!Utf8ToLatin1(text, value)) {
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

void AddFieldCommands(CLI::App& app) {
  auto fields = std::make_shared<FileOptions>();
  CLI::App* print =
      AddCommand(app, "fields", "print every field of FILE's editor, one \"NAME<TAB>VALUE\" a line",
                 [fields] { return PrintFields(*fields); });
  print->add_option("FILE", fields->path, "a ROM, or a savestate with --genecyst or --kgen")
      ->required();
  print->add_flag("--json", fields->json,
                  "print one JSON array of {name, label, value, offset, size} instead");
  AddLayoutFlags(*print, *fields);

  auto set = std::make_shared<FileOptions>();
  CLI::App* write =
      AddCommand(app, "set", "change fields of FILE as its editor window would, then save",
                 [set] { return SetFields(*set); });
  write->add_option("FILE", set->path, "a ROM, or a savestate with --genecyst or --kgen")
      ->required();
  write->add_option("NAME=VALUE", set->assignments,
                    "a control and its new value: a text, a list's item (empty: none), 1 or 0");
  write
      ->add_option("--from", set->from,
                   "take the names and values from a JSON array as fields --json prints it "
                   "(a file, or - for standard input)")
      ->type_name("JSON");
  AddLayoutFlags(*write, *set);
}

}  // namespace zelvane::cli
