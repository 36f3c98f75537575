#pragma once
// Shared libraries loaded at the first use of the feature that needs them. Linked, each would load
// with every start of the programs, a cost every command and window paid for a feature most runs
// never use. A library stays loaded for the life of the process, so the functions found are kept.

#include <optional>
#include <string>

namespace zelvane {

/// The library of this soname or path; nullptr, with `why` told, when it cannot be loaded.
void* OpenSharedLibrary(const char* name, std::string& why);

/// The address of `function` in `library` (opened above as `name`); nullptr, with `why` told,
/// when the library has no such function.
void* FindSharedFunction(void* library, const char* name, const char* function, std::string& why);

/// `function` set from the library when it has it; false, with `why` told, when not.
template <typename Function>
bool FindSharedFunction(void* library, const char* name, const char* symbol, Function& function,
                        std::string& why) {
  function = reinterpret_cast<Function>(FindSharedFunction(library, name, symbol, why));
  return function != nullptr;
}

/// `symbol` of the library `name`, opened now; nothing, with `why` told, when either is missing.
/// For a library of which one function is used, as the load of LoadOnce below.
template <typename Function>
std::optional<Function> OpenSharedFunction(const char* name, const char* symbol, std::string& why) {
  void* library = OpenSharedLibrary(name, why);
  Function found = nullptr;
  if (library == nullptr || !FindSharedFunction(library, name, symbol, found, why))
    return std::nullopt;
  return found;
}

/// What `load(why)` gives (an optional table of functions), loaded once for the life of the
/// process by whichever thread comes first; nullptr, with `why` told, on every call when it gave
/// nothing. Each `load` (a lambda of its own) has its own table.
template <typename Functions, typename Load>
const Functions* LoadOnce(Load load, std::string& why) {
  struct Loaded {
    std::string why;
    std::optional<Functions> functions;
  };
  static const Loaded loaded = [&load] {
    Loaded made;
    made.functions = load(made.why);
    return made;
  }();
  why = loaded.why;
  return loaded.functions ? &*loaded.functions : nullptr;
}

}  // namespace zelvane
