#include "editors/core/sound/SoundLibraries.h"

#include <dlfcn.h>

#include <optional>

namespace zelvane {

const char kSndfileSoname[] = ZELVANE_SNDFILE_SONAME;
const char kSamplerateSoname[] = ZELVANE_SAMPLERATE_SONAME;

namespace {

// The libraries stay loaded for the life of the process: their functions are kept.
void* Open(const char* name, std::string& why) {
  void* library = ::dlopen(name, RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) why = std::string("cannot load ") + name + ": " + ::dlerror();
  return library;
}

template <typename Function>
bool Find(void* library, const char* library_name, const char* name, Function& function,
          std::string& why) {
  function = reinterpret_cast<Function>(::dlsym(library, name));
  if (function == nullptr) why = std::string(library_name) + " lacks " + name;
  return function != nullptr;
}

}  // namespace

std::optional<SoundLibraries> LoadSoundLibrariesFrom(const char* sndfile_name,
                                                     const char* samplerate_name,
                                                     std::string& why) {
  why.clear();
  void* sndfile = Open(sndfile_name, why);
  void* samplerate = sndfile != nullptr ? Open(samplerate_name, why) : nullptr;
  if (samplerate == nullptr) return std::nullopt;
  SoundLibraries f{};
  const char* a = sndfile_name;
  const char* b = samplerate_name;
  if (Find(sndfile, a, "sf_open_fd", f.sf_open_fd, why) &&
      Find(sndfile, a, "sf_close", f.sf_close, why) &&
      Find(sndfile, a, "sf_readf_float", f.sf_readf_float, why) &&
      Find(sndfile, a, "sf_error", f.sf_error, why) &&
      Find(sndfile, a, "sf_strerror", f.sf_strerror, why) &&
      Find(samplerate, b, "src_simple", f.src_simple, why) &&
      Find(samplerate, b, "src_strerror", f.src_strerror, why) &&
      Find(samplerate, b, "src_is_valid_ratio", f.src_is_valid_ratio, why)) {
    return f;
  }
  return std::nullopt;
}

const SoundLibraries* LoadSoundLibraries(std::string& why) {
  struct Loaded {
    std::string why;
    std::optional<SoundLibraries> functions;
  };
  static const Loaded loaded = [] {
    Loaded made;
    made.functions = LoadSoundLibrariesFrom(kSndfileSoname, kSamplerateSoname, made.why);
    return made;
  }();
  why = loaded.why;
  return loaded.functions ? &*loaded.functions : nullptr;
}

}  // namespace zelvane
