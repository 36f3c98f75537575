#include "fields/RomStore.h"

#include "common/RomImageFile.h"

namespace zelvane {
namespace {

class RomStore final : public FieldStore {
 public:
  explicit RomStore(RomImageFile file) : file_(std::move(file)) {}
  [[nodiscard]] std::uint64_t Size() const override { return file_.Size(); }
  Status Read(std::uint64_t address, std::size_t count, Bytes& out) const override {
    return file_.Read(address, count, out);
  }
  Status Write(std::uint64_t address, std::span<const std::uint8_t> bytes) override {
    return file_.Write(address, bytes);
  }
  Status Commit() override { return file_.Close(); }

 private:
  RomImageFile file_;
};

}  // namespace

Status OpenRomStore(const std::string& path, FieldFile::Access access,
                    std::unique_ptr<FieldStore>& store) {
  RomImageFile file;
  if (Status opened = file.Open(path, access); !opened.ok()) return opened;
  store = std::make_unique<RomStore>(std::move(file));
  return Status::Ok();
}

}  // namespace zelvane
