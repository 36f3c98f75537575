#pragma once
// Where an editor's bytes lie. Layouts name addresses (a BIN image's offsets, a savestate's RAM
// addresses); a store maps them onto a file of its own form, so a new file form needs a store,
// never new layouts.

#include "common/FieldFile.h"
#include "common/Status.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>

namespace zelvane {

class FieldStore {
 public:
  virtual ~FieldStore() = default;
  /// How many addresses there are (the BIN image's length, the RAM's size).
  [[nodiscard]] virtual std::uint64_t Size() const = 0;
  /// Exactly `count` bytes from `address` on into `out`.
  virtual Status Read(std::uint64_t address, std::size_t count, Bytes& out) const = 0;
  /// All of `bytes` from `address` on, inside Size().
  virtual Status Write(std::uint64_t address, std::span<const std::uint8_t> bytes) = 0;
  /// Ends a save: a store that writes in place closes its file, reporting a write the system
  /// could not complete; one that rewrites the whole file puts the new file in place.
  virtual Status Commit() = 0;
};

/// A store over a file that reads and writes the layout's addresses itself (`FieldFile`,
/// `RomImageFile`); a save ends by closing it.
template <typename File>
class FileStore final : public FieldStore {
 public:
  FileStore(File file, std::uint64_t size) : file_(std::move(file)), size_(size) {}
  [[nodiscard]] std::uint64_t Size() const override { return size_; }
  Status Read(std::uint64_t address, std::size_t count, Bytes& out) const override {
    return file_.Read(address, count, out);
  }
  Status Write(std::uint64_t address, std::span<const std::uint8_t> bytes) override {
    return file_.Write(address, bytes);
  }
  Status Commit() override { return file_.Close(); }

 private:
  File file_;
  std::uint64_t size_;
};

/// Opens the file at `path` as a store, for reading only or for a save.
using FieldStoreOpener = std::function<Status(const std::string& path, FieldFile::Access access,
                                              std::unique_ptr<FieldStore>& store)>;

/// The file as it is: addresses are file offsets.
Status OpenPlainStore(const std::string& path, FieldFile::Access access,
                      std::unique_ptr<FieldStore>& store);

}  // namespace zelvane
