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

// The source comes in pieces of this size, checksummed while the processor still holds them.
constexpr std::uint64_t kSourcePiece = 256 * 1024;

// The source's bytes under [written, written + length), before they are written over.
bool LoadUnder(BpsWorkspace& work, std::uint64_t length, Status& failure) {
  if (work.loaded >= work.sourceSize || work.loaded >= work.written + length) return true;
  failure = LoadSource(work, work.written + length);
  return failure.ok();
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
bool CopyFromSource(BpsWorkspace& work, std::uint64_t from, std::uint64_t length, Status& failure) {
  std::uint8_t* to = Destination(work);
  const auto size = static_cast<std::size_t>(length);
  if (from >= work.written) {
    if (failure = LoadSource(work, from + length); !failure.ok()) return false;
    std::memmove(to, work.bytes.data() + from, size);
    return true;
  }
  failure = work.source.ReadAt(from, std::span(to, size));
  return failure.ok();
}

// How often a sink hears how far the target is final.
constexpr std::uint64_t kFinalStep = 256 * 1024;

// A long TargetRead comes in steps, so that its first bytes may be written while the rest are
// still being read.
bool ReadTarget(BpsReader& reader, BpsWorkspace& work, std::uint64_t length, Status& failure) {
  const std::uint64_t step = work.sink != nullptr ? kFinalStep : length;
  for (std::uint64_t done = 0; done < length; done += step) {
    const std::span<std::uint8_t> to(Destination(work) + done,
                                     static_cast<std::size_t>(std::min(step, length - done)));
    if (!LoadUnder(work, done + to.size(), failure)) return false;
    if (!reader.QuickRead(to)) {
      failure = reader.Read(to);
      if (!failure.ok()) return false;
    }
    if (work.sink != nullptr) work.sink->Final(work.written + done + to.size());
  }
  return true;
}

// A number read in the buffer where it can be, else carefully.
bool NextNumber(BpsReader& reader, std::uint64_t& number, Status& failure) {
  if (reader.QuickNumber(number)) return true;
  failure = reader.Number(number);
  return failure.ok();
}

// One action; false with `failure` saying why. No status is made while all goes well: a patch
// may hold millions of actions.
bool ApplyAction(BpsReader& reader, BpsWorkspace& work, Status& failure) {
  const std::uint64_t at = reader.position();
  std::uint64_t number = 0;
  if (!NextNumber(reader, number, failure)) return false;
  const auto kind = static_cast<BpsAction>(number & 3);
  const std::uint64_t length = (number >> 2) + 1;
  const std::uint64_t written = work.written;
  const auto fail = [&failure, at](const char* what) {
    failure = ActionFailure(at, what);
    return false;
  };
  if (length > work.targetSize - written) return fail("writes past the end of the target");
  // A TargetRead loads the source under it step by step, as it reads.
  if (kind != BpsAction::kTargetRead && !LoadUnder(work, length, failure)) return false;
  switch (kind) {
    case BpsAction::kSourceRead:
      if (written > work.sourceSize || length > work.sourceSize - written)
        return fail("reads past the end of the source");
      break;  // now in place
    case BpsAction::kTargetRead: {
      if (length > reader.remaining()) return fail("runs past the end of the patch");
      if (!ReadTarget(reader, work, length, failure)) return false;
      break;
    }
    case BpsAction::kSourceCopy:
      if (!NextNumber(reader, number, failure)) return false;
      if (!Move(number, work.sourceRelative, work.sourceSize) ||
          length > work.sourceSize - work.sourceRelative)
        return fail("copies from outside the source");
      if (!CopyFromSource(work, work.sourceRelative, length, failure)) return false;
      work.sourceRelative += length;
      break;
    case BpsAction::kTargetCopy:
      if (!NextNumber(reader, number, failure)) return false;
      if (!Move(number, work.targetRelative, written) || work.targetRelative >= written)
        return fail("copies target bytes not yet written");
      CopyWithin(work, static_cast<std::size_t>(work.targetRelative),
                 static_cast<std::size_t>(length));
      work.targetRelative += length;
      break;
  }
  if (kind != BpsAction::kSourceRead && work.mayDiffer != nullptr) {
    std::vector<ByteRange>& ranges = *work.mayDiffer;
    if (!ranges.empty() && ranges.back().end == written) {
      ranges.back().end = written + length;
    } else {
      ranges.push_back({written, written + length});
    }
  }
  work.written += length;
  return true;
}

}  // namespace

Status LoadSource(BpsWorkspace& work, std::uint64_t end) {
  end = std::min(work.sourceSize, (end + kSourcePiece - 1) / kSourcePiece * kSourcePiece);
  while (work.loaded < end) {
    const auto piece =
        work.bytes.subspan(static_cast<std::size_t>(work.loaded),
                           static_cast<std::size_t>(std::min(kSourcePiece, end - work.loaded)));
    if (Status read = work.source.ReadAt(work.loaded, piece); !read.ok()) return read;
    if (work.takeSourceCrc) work.sourceCrc = Crc32(piece, work.sourceCrc);
    work.loaded += piece.size();
  }
  return Status::Ok();
}

Status ApplyBpsActions(BpsReader& reader, BpsWorkspace& work) {
  Status failure;
  std::uint64_t nextFinal = kFinalStep;
  while (reader.remaining() > 0) {
    if (!ApplyAction(reader, work, failure)) return failure;
    if (work.sink != nullptr && work.written >= nextFinal) {
      work.sink->Final(work.written);
      nextFinal = work.written + kFinalStep;
    }
  }
  if (work.written != work.targetSize) {
    return BpsInvalid("its actions end after " + std::to_string(work.written) + " of the " +
                      std::to_string(work.targetSize) + " bytes of the patched ROM");
  }
  return Status::Ok();
}

}  // namespace zelvane
