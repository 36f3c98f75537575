/*
 * Opens a plain file as a store whose addresses are file offsets, with its size taken from the
 * file's length on disk.
 */
#include "fields/FieldStore.h"

#include <sys/stat.h>

namespace zelvane {
Status OpenPlainStore(const std::string& path, FieldFile::Access access,
                      std::unique_ptr<FieldStore>& store) {
  FieldFile file;
  if (Status opened = file.Open(path, access); !opened.ok()) return opened;
  struct stat info {};
  // A failing stat returns before `store` is set.
  if (::stat(path.c_str(), &info) != 0) return SystemFailure("examine", path);
  store = std::make_unique<FileStore<FieldFile>>(std::move(file),
                                                 static_cast<std::uint64_t>(info.st_size));
  return Status::Ok();
}

}  // namespace zelvane
