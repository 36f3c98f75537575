#pragma once
// Several patches onto one ROM. Each patch is applied to the original on its own and their changes
// are then laid together; applying them one after the other would let a patch that moves data
// carry another's changes along, or break them.

#include "common/ByteStreams.h"
#include "common/Status.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace zelvane {

/// Bytes [start, end) of a patched copy.
struct ByteRange {
  std::uint64_t start = 0;
  std::uint64_t end = 0;
};

/// Two patches that want one byte differently: the first such offset.
struct PatchClash {
  std::string earlier;
  std::string later;
  std::uint64_t offset = 0;
};

/// Lays the changes of patched copies of one original over it, one copy at a time, so that only
/// the changed bytes are held besides the copy at hand. Two patches that set one byte to different
/// values are refused with both names and the first such offset, unless overlaps are allowed,
/// when the later patch wins. Copies keeping the original's length combine with ones that grow or
/// shrink it, but those must all agree on one length; a change past a shrunk end is an overlap.
class PatchCombiner {
 public:
  PatchCombiner(std::span<const std::uint8_t> original, bool allowOverlap);
  /// The original after the patch `patchName`; fails at once when its length cannot agree.
  /// `onlyIn`, in order and apart, may tell where alone the copy can differ from the original
  /// within its length; only there is it compared.
  Status Add(const std::string& patchName, std::span<const std::uint8_t> copy,
             const std::vector<ByteRange>* onlyIn = nullptr);
  /// The first clash, once every copy is added; nothing when they combine.
  Status Check();
  /// The combined ROM, or the first clash.
  Status Finish(Bytes& combined);
  /// Writes the combined ROM a piece at a time; Check has found no clash.
  Status WriteTo(ByteSink& output) const;
  /// After Check or Finish: the first clash, whether or not overlaps were allowed.
  [[nodiscard]] std::optional<PatchClash> Clash() const;

 private:
  struct Overlap {
    std::uint64_t offset = 0;
    std::size_t earlier = 0;
    std::size_t later = 0;  // the same as earlier: a change lost past a shrunk end
  };
  // Bytes [start, end) last changed by patch `owner`, kept from `kept` on in the store.
  struct Stretch {
    std::uint64_t start = 0;
    std::uint64_t end = 0;
    std::size_t owner = 0;
    std::size_t kept = 0;
  };
  void Remember(const Overlap& found);
  Status Refuse(const Overlap& o) const;
  std::vector<Stretch> ChangedStretches(std::span<const std::uint8_t> copy, std::size_t k,
                                        const std::vector<ByteRange>* onlyIn) const;
  void FindClash(std::span<const std::uint8_t> copy, const std::vector<Stretch>& changed);
  void TakeOver(const std::vector<Stretch>& changed);
  std::uint64_t Length() const;
  // The combined ROM's bytes [at, at + piece.size()).
  void Fill(std::uint64_t at, std::span<std::uint8_t> piece) const;

  std::span<const std::uint8_t> original_;
  bool allowOverlap_;
  std::vector<std::string> names_;
  Bytes store_;                         // the changed bytes, as each copy had them
  std::vector<Stretch> owners_;         // in order, apart: which patch last changed each byte
  std::optional<std::size_t> resizer_;  // the first patch to change the length
  std::uint64_t resizedLength_ = 0;
  std::optional<Overlap> first_;
};

/// The original after one patch, and the name the user knows the patch by.
struct PatchedCopy {
  std::string patchName;
  Bytes bytes;
};

/// Every copy through one PatchCombiner.
Status CombinePatched(std::span<const std::uint8_t> original, std::span<const PatchedCopy> copies,
                      bool allowOverlap, Bytes& combined);

}  // namespace zelvane
