#include "utilities/core/BpsActions.h"

#include "common/Hex.h"
#include "utilities/core/BpsFormat.h"

#include <algorithm>
#include <cstring>

namespace zelvane {
namespace {

Status ActionFailure(std::uint64_t at, const std::string& what) {
  return BpsInvalid("the action at " + Hex(at) + " " + what);
}

// Moves a relative offset by a patch number, keeping it within 0..limit.
bool Move(std::uint64_t number, std::uint64_t& offset, std::uint64_t limit) {
  const std::uint64_t distance = number >> 1;
  if (number & 1) {
    if (distance > offset) return false;
    offset -= distance;
    return true;
  }
  if (offset > limit || distance > limit - offset) return false;
  offset += distance;
  return true;
}

// Where the next target bytes go; the actions' lengths have been checked against the target's.
std::uint8_t* Destination(BpsWorkspace& work) {
  return work.bytes.data() + work.written;
}

// Copies `length` bytes from `from` in the target itself, as if one at a time: a copy that
// overlaps what it writes repeats the bytes between.
void CopyWithin(BpsWorkspace& work, std::size_t from, std::size_t length) {
  std::uint8_t* to = Destination(work);
  const std::uint8_t* bytes = work.bytes.data();
  const auto gap = static_cast<std::size_t>(work.written - from);
  if (gap == 1) {
    std::memset(to, bytes[from], length);
    return;
  }
  for (std::size_t done = 0; done < length;) {
    const std::size_t count = std::min(length - done, gap);
    std::memcpy(to + done, bytes + from + done, count);
    done += count;
  }
}

// Bytes at and after the writing position are still the source's; those before it are read
// from the source again.
Status CopyFromSource(BpsWorkspace& work, std::uint64_t from, std::uint64_t length) {
  std::uint8_t* to = Destination(work);
  const auto size = static_cast<std::size_t>(length);
  if (from >= work.written) {
    std::memmove(to, work.bytes.data() + from, size);
    return Status::Ok();
  }
  return work.source.ReadAt(from, std::span(to, size));
}

Status ApplyAction(BpsReader& reader, BpsWorkspace& work) {
  const std::uint64_t at = reader.position();
  std::uint64_t number = 0;
  if (Status n = reader.Number(number); !n.ok()) return n;
  const auto kind = static_cast<BpsAction>(number & 3);
  const std::uint64_t length = (number >> 2) + 1;
  const std::uint64_t written = work.written;
  if (length > work.targetSize - written)
    return ActionFailure(at, "writes past the end of the target");
  Status result = Status::Ok();
  switch (kind) {
    case BpsAction::kSourceRead:
      if (written > work.sourceSize || length > work.sourceSize - written)
        return ActionFailure(at, "reads past the end of the source");
      break;  // already in place
    case BpsAction::kTargetRead:
      if (length > reader.remaining()) return ActionFailure(at, "runs past the end of the patch");
      result = reader.Read(std::span(Destination(work), static_cast<std::size_t>(length)));
      break;
    case BpsAction::kSourceCopy:
      if (Status n = reader.Number(number); !n.ok()) return n;
      if (!Move(number, work.sourceRelative, work.sourceSize) ||
          length > work.sourceSize - work.sourceRelative)
        return ActionFailure(at, "copies from outside the source");
      result = CopyFromSource(work, work.sourceRelative, length);
      work.sourceRelative += length;
      break;
    case BpsAction::kTargetCopy:
      if (Status n = reader.Number(number); !n.ok()) return n;
      if (!Move(number, work.targetRelative, written) || work.targetRelative >= written)
        return ActionFailure(at, "copies target bytes not yet written");
      CopyWithin(work, static_cast<std::size_t>(work.targetRelative),
                 static_cast<std::size_t>(length));
      work.targetRelative += length;
      break;
  }
  work.written += length;
  return result;
}

}  // namespace

Status ApplyBpsActions(BpsReader& reader, BpsWorkspace& work) {
  while (reader.remaining() > 0) {
    if (Status applied = ApplyAction(reader, work); !applied.ok()) return applied;
  }
  if (work.written != work.targetSize) {
    return BpsInvalid("its actions end after " + std::to_string(work.written) + " of the " +
                      std::to_string(work.targetSize) + " bytes of the patched ROM");
  }
  return Status::Ok();
}

}  // namespace zelvane
