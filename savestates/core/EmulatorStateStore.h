#pragma once
// Today's emulators' savestates as a store of the 64 KiB work RAM: the field engine reads and
// writes RAM addresses (0 is 68000 address 0xFF0000) and the store finds them in the file.

#include "fields/FieldStore.h"
#include "savestates/core/SavestatePlaces.h"

namespace zelvane {

/// BlastEm and uncompressed Genesis Plus GX states are changed in place, byte for byte. A
/// compressed RetroArch state is compressed again and replaces the file through a temporary file
/// when the save changed a byte. A file of no known form, or a damaged one, is refused before
/// anything is written.
Status OpenEmulatorStateStore(const std::string& path, FieldFile::Access access,
                              std::unique_ptr<FieldStore>& store);

/// How the savestate editors open a file of `layout`: Genecyst and KGen files as they are.
FieldStoreOpener SavestateStoreOpener(SavestateLayout layout);

/// The four bytes of the game marker of the savestate at `path`, read in `layout`; a file that
/// cannot be read that way (too short, of no known form, damaged) says why.
Status ReadGameMarker(const std::string& path, SavestateLayout layout, Bytes& marker);

}  // namespace zelvane
