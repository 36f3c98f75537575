/*
 * Presents an emulator savestate's 64 KiB work RAM as a FieldStore. OpenEmulatorStateStore reads
 * the whole file, inflates it when it is RZIP-wrapped, locates the RAM and builds the store around
 * a full in-memory copy. Reads and writes go to that copy through FileOffset. For read-write
 * access, an uncompressed file also gets an open FieldFile that mirrors each write at once, while
 * a compressed one only remembers its chunk size. Commit then either closes that file, or
 * recompresses and rewrites the whole file when some byte changed.
 */
#include "savestates/core/EmulatorStateStore.h"

#include "common/Files.h"
#include "savestates/core/EmulatorStates.h"
#include "savestates/core/RzipStream.h"

namespace zelvane {
namespace {

class EmulatorStateStore final : public FieldStore {
 public:
  EmulatorStateStore(std::string path, Bytes state, StateRam ram)
      : path_(std::move(path)), state_(std::move(state)), ram_(std::move(ram)) {}

  // In place: writes go straight to the open file.
  void WriteInPlace(FieldFile file) { file_ = std::move(file); }
  // Compressed: the whole file is written again on commit.
  void Recompress(std::uint32_t chunkSize) { chunkSize_ = chunkSize; }

  // The size is the RAM's, not the file's, so field addresses run from 0 to 0xFFFF.
  [[nodiscard]] std::uint64_t Size() const override { return kWorkRamSize; }

  Status Read(std::uint64_t address, std::size_t count, Bytes& out) const override {
    if (Status inside = CheckInside(address, count); !inside.ok()) return inside;
    out.resize(count);
    // Each byte is mapped separately because in a swapped form consecutive addresses are not
    // consecutive in the file: addresses 0 and 1 lie at offset + 1 and offset.
    for (std::size_t i = 0; i < count; ++i) out[i] = state_[FileOffset(address + i)];
    return Status::Ok();
  }

  Status Write(std::uint64_t address, std::span<const std::uint8_t> bytes) override {
    if (Status inside = CheckInside(address, bytes.size()); !inside.ok()) return inside;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
      const std::uint64_t at = FileOffset(address + i);
      // Once any byte differs, changed_ stays true; rewriting identical bytes leaves it false, so
      // Commit skips recompressing.
      changed_ = changed_ || state_[at] != bytes[i];
      state_[at] = bytes[i];
    }
    if (!file_.IsOpen()) return Status::Ok();
    // Unswapped RAM is contiguous in the file, so the whole span goes in one write at the first
    // byte's offset; swapped RAM takes one write per byte.
    if (!ram_.swapped) return file_.Write(FileOffset(address), bytes);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
      if (Status wrote = file_.Write(FileOffset(address + i), bytes.subspan(i, 1)); !wrote.ok())
        return wrote;
    }
    return Status::Ok();
  }

  Status Commit() override {
    // An in-place store has already written every byte, so committing only closes the file; this
    // check comes first, so chunkSize_ is never consulted for such a store.
    if (file_.IsOpen()) return file_.Close();
    // A read-only store keeps chunkSize_ at 0; neither it nor an unchanged compressed store writes
    // anything.
    if (chunkSize_ == 0 || !changed_) return Status::Ok();
    Bytes packed;
    if (Status deflated = DeflateRzip(state_, chunkSize_, packed); !deflated.ok()) return deflated;
    OutputFile out;
    if (Status created = out.Create(path_); !created.ok()) return created;
    if (Status wrote = out.Write(packed); !wrote.ok()) return wrote;
    return out.Commit();
  }

 private:
  [[nodiscard]] std::uint64_t FileOffset(std::uint64_t address) const {
    return ram_.offset + (ram_.swapped ? address ^ 1 : address);
  }
  [[nodiscard]] static Status CheckInside(std::uint64_t address, std::size_t count) {
    // Checking address first keeps kWorkRamSize - address from wrapping: address 0xFFFF with count
    // 2 fails, address 0x10000 with count 0 passes.
    if (address <= kWorkRamSize && count <= kWorkRamSize - address) return Status::Ok();
    return Status::Fail("the address is outside the 64 KiB work RAM");
  }

  std::string path_;
  Bytes state_;  // the file, or what its compression holds
  StateRam ram_;
  FieldFile file_;
  std::uint32_t chunkSize_ = 0;
  bool changed_ = false;
};

Status ReadWholeState(const std::string& path, Bytes& bytes) {
  InputFile in;
  if (Status opened = in.Open(path); !opened.ok()) return opened;
  // The size is checked before ReadAll, so an oversized file is refused without being read into
  // memory.
  if (in.Size() > kMaxStateBytes) {
    return Status::Fail(path + " has " + std::to_string(in.Size()) +
                        " bytes, more than any savestate holds");
  }
  return in.ReadAll(bytes);
}

// Prefixes a failure with the path; a success passes through unchanged.
Status Named(const std::string& path, const Status& status) {
  return status.ok() ? status : Status::Fail(path + ": " + status.error());
}

}  // namespace

Status OpenEmulatorStateStore(const std::string& path, FieldFile::Access access,
                              std::unique_ptr<FieldStore>& store) {
  Bytes file;
  if (Status read = ReadWholeState(path, file); !read.ok()) return read;
  const bool compressed = IsRzip(file);
  std::uint32_t chunkSize = 0;
  Bytes state;
  if (compressed) {
    if (Status inflated = InflateRzip(file, state, chunkSize); !inflated.ok())
      return Named(path, inflated);
  } else {
    state = std::move(file);
  }
  StateRam ram;
  // The RAM is located in the uncompressed bytes, so the offset indexes the same bytes that state_
  // holds.
  if (Status found = LocateStateRam(state, ram); !found.ok()) return Named(path, found);
  auto opened = std::make_unique<EmulatorStateStore>(path, std::move(state), std::move(ram));
  if (access == FieldFile::Access::ReadWrite) {
    if (compressed) {
      opened->Recompress(chunkSize);
    } else {
      FieldFile inPlace;
      // Returning here leaves `store` as it was, so the caller never receives a half-opened store.
      if (Status writable = inPlace.Open(path, access); !writable.ok()) return writable;
      opened->WriteInPlace(std::move(inPlace));
    }
  }
  store = std::move(opened);
  return Status::Ok();
}

FieldStoreOpener SavestateStoreOpener(SavestateLayout layout) {
  if (layout == SavestateLayout::OtherEmulator) return OpenEmulatorStateStore;
  return OpenPlainStore;
}

Status ReadGameMarker(const std::string& path, SavestateLayout layout, Bytes& marker) {
  std::unique_ptr<FieldStore> store;
  if (Status opened = SavestateStoreOpener(layout)(path, FieldFile::Access::ReadOnly, store);
      !opened.ok()) {
    return opened;
  }
  // For an emulator state this read goes through FileOffset, so the four bytes are taken from RAM
  // and unswapped where the form needs it.
  return store->Read(GameMarkerOffset(layout), 4, marker);
}

}  // namespace zelvane
