/*
 * Opens a ROM through RomImageFile and wraps it as a store sized by that file's own Size, so
 * layouts use plain image offsets.
 */
#include "fields/RomStore.h"

#include "common/RomImageFile.h"

namespace zelvane {
Status OpenRomStore(const std::string& path, FieldFile::Access access,
                    std::unique_ptr<FieldStore>& store) {
  RomImageFile file;
  if (Status opened = file.Open(path, access); !opened.ok()) return opened;
  const std::uint64_t size = file.Size();
  store = std::make_unique<FileStore<RomImageFile>>(std::move(file), size);
  return Status::Ok();
}

}  // namespace zelvane
