#pragma once
// libsndfile and libsamplerate, loaded at the first sound import. Linked, they would load with
// every start of the programs, and libsndfile brings eight codec libraries with it: a cost each
// start paid for a feature few starts use.

#include <samplerate.h>
#include <sndfile.h>

#include <optional>
#include <string>

namespace zelvane {

struct SoundLibraries {
  decltype(&::sf_open_fd) sf_open_fd;
  decltype(&::sf_close) sf_close;
  decltype(&::sf_readf_float) sf_readf_float;
  decltype(&::sf_error) sf_error;
  decltype(&::sf_strerror) sf_strerror;
  decltype(&::src_simple) src_simple;
  decltype(&::src_strerror) src_strerror;
  decltype(&::src_is_valid_ratio) src_is_valid_ratio;
};

/// The sonames of the installed libraries, found when the program was built.
extern const char kSndfileSoname[];
extern const char kSamplerateSoname[];

/// The functions of the two libraries of these names (sonames or paths); nothing, with `why` told,
/// when a library or one of its functions cannot be loaded.
std::optional<SoundLibraries> LoadSoundLibrariesFrom(const char* sndfile_name,
                                                     const char* samplerate_name, std::string& why);

/// The installed libraries' functions, loaded once; nullptr, with `why` told, when a library or one
/// of its functions cannot be loaded.
const SoundLibraries* LoadSoundLibraries(std::string& why);

}  // namespace zelvane
