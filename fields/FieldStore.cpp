#include "fields/FieldStore.h"

#include <sys/stat.h>

namespace zelvane {
namespace {

class PlainStore final : public FieldStore {
 public:
  PlainStore(FieldFile file, std::uint64_t size) : file_(std::move(file)), size_(size) {}
  [[nodiscard]] std::uint64_t Size() const override { return size_; }
  Status Read(std::uint64_t address, std::size_t count, Bytes& out) const override {
    return file_.Read(address, count, out);
  }
  Status Write(std::uint64_t address, std::span<const std::uint8_t> bytes) override {
    return file_.Write(address, bytes);
  }
  Status Commit() override { return file_.Close(); }

 private:
  FieldFile file_;
  std::uint64_t size_;
};

}  // namespace

Status OpenPlainStore(const std::string& path, FieldFile::Access access,
                      std::unique_ptr<FieldStore>& store) {
  FieldFile file;
  if (Status opened = file.Open(path, access); !opened.ok()) return opened;
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return SystemFailure("examine", path);
  store = std::make_unique<PlainStore>(std::move(file), static_cast<std::uint64_t>(info.st_size));
  return Status::Ok();
}

}  // namespace zelvane
