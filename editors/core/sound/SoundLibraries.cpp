/*
 * Opens libsndfile and libsamplerate by name at run time and fills the table of function pointers
 * that the sound import calls; LoadSoundLibraries hands out one table built on first use.
 */
#include "editors/core/sound/SoundLibraries.h"

#include "common/SharedLibrary.h"

#include <optional>

namespace zelvane {

const char kSndfileSoname[] = ZELVANE_SNDFILE_SONAME;
const char kSamplerateSoname[] = ZELVANE_SAMPLERATE_SONAME;

std::optional<SoundLibraries> LoadSoundLibrariesFrom(const char* sndfile_name,
                                                     const char* samplerate_name,
                                                     std::string& why) {
  why.clear();
  void* sndfile = OpenSharedLibrary(sndfile_name, why);
  // libsamplerate is opened only after libsndfile opened, so `why` holds the first failure.
  void* samplerate = sndfile != nullptr ? OpenSharedLibrary(samplerate_name, why) : nullptr;
  if (samplerate == nullptr) return std::nullopt;
  SoundLibraries f{};
  const char* a = sndfile_name;
  const char* b = samplerate_name;
  // The && chain stops at the first symbol not found, leaving its reason in `why` and discarding
  // the partly filled table.
  if (FindSharedFunction(sndfile, a, "sf_open_fd", f.sf_open_fd, why) &&
      FindSharedFunction(sndfile, a, "sf_close", f.sf_close, why) &&
      FindSharedFunction(sndfile, a, "sf_readf_float", f.sf_readf_float, why) &&
      FindSharedFunction(sndfile, a, "sf_error", f.sf_error, why) &&
      FindSharedFunction(sndfile, a, "sf_strerror", f.sf_strerror, why) &&
      FindSharedFunction(samplerate, b, "src_simple", f.src_simple, why) &&
      FindSharedFunction(samplerate, b, "src_strerror", f.src_strerror, why) &&
      FindSharedFunction(samplerate, b, "src_is_valid_ratio", f.src_is_valid_ratio, why)) {
    return f;
  }
  return std::nullopt;
}

const SoundLibraries* LoadSoundLibraries(std::string& why) {
  return LoadOnce<SoundLibraries>(
      [](std::string& reason) {
        return LoadSoundLibrariesFrom(kSndfileSoname, kSamplerateSoname, reason);
      },
      why);
}

}  // namespace zelvane
