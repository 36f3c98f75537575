/*
 * Turns raw bytes into printable captions and checks UTF-8. Utf8SequenceAt validates one sequence
 * at a time. EscapeForDisplay and IsValidUtf8 both walk a string by the lengths it returns.
 * AppendEscape and AppendHex supply the escapes that EscapeControls and EscapeForDisplay share.
 */
#include "common/TextHelpers.h"

#include <cstdint>

namespace zelvane {
namespace {

constexpr char kDigits[] = "0123456789ABCDEF";

void AppendHex(std::string& out, unsigned char byte) {
  // Writes upper-case hex, high nibble first; for example, byte 0x1B appends \x1B.
  out += {'\\', 'x', kDigits[byte >> 4], kDigits[byte & 0xF]};
}

// Appends the escape of a control character or a backslash; false for any other byte.
bool AppendEscape(std::string& out, char c, bool escapeBackslash) {
  const auto byte = static_cast<unsigned char>(c);
  if (c == '\n') {
    out += "\\n";
  } else if (c == '\t') {
    out += "\\t";
  } else if (c == '\r') {
    out += "\\r";
  } else if (c == '\\' && escapeBackslash) {
    out += "\\\\";
  } else if (byte < 0x20 || byte == 0x7F) {
    // The remaining C0 controls and DEL become \xHH. Bytes from 0x80 up return false, so the
    // caller copies them as they are.
    AppendHex(out, byte);
  } else {
    return false;
  }
  return true;
}

// The length of the valid UTF-8 sequence starting at `at`, or 0.
std::size_t Utf8SequenceAt(std::string_view bytes, std::size_t at) {
  // Callers only pass an `at` below bytes.size().
  const auto lead = static_cast<unsigned char>(bytes[at]);
  if (lead < 0x80) return 1;
  std::size_t length = 0;
  std::uint32_t code = 0;
  // Leads C0 and C1 could only start overlong two-byte forms, and leads from F5 up would pass
  // U+10FFFF, so these leads are refused before any further byte is read.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    code = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    code = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    code = lead & 0x07;
  } else {
    return 0;
  }
  // A sequence cut short by the end of the text is invalid; nothing past the end is read.
  if (at + length > bytes.size()) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(bytes[at + i]);
    if ((next & 0xC0) != 0x80) return 0;
    code = (code << 6) | (next & 0x3F);
  }
  // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
  static constexpr std::uint32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
  // For example, E0 80 80 decodes to 0, which is below 0x800, so it is refused as overlong. ED A0
  // 80 decodes to 0xD800, a surrogate, and is refused too.
  if (code < kSmallest[length] || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) return 0;
  return length;
}

}  // namespace

std::string PadHex2(std::string_view text) {
  switch (text.size()) {
    case 0:
      return "00";
    case 1:
      return "0" + std::string(text);
    case 2:
      return std::string(text);
    default:
      // Three or more characters give the empty text. The characters themselves are never checked
      // for being hex digits.
      return {};
  }
}

std::string FileTitleOf(std::string_view path) {
  const auto cut = path.find_last_of('/');
  // A path ending in "/" gives the empty text.
  return std::string(cut == std::string_view::npos ? path : path.substr(cut + 1));
}

std::string EscapeControls(std::string_view text) {
  std::string escaped;
  for (const char c : text) {
    if (!AppendEscape(escaped, c, true)) escaped += c;
  }
  return escaped;
}

std::string EscapeForDisplay(std::string_view bytes) {
  std::string escaped;
  for (std::size_t at = 0; at < bytes.size();) {
    const std::size_t length = Utf8SequenceAt(bytes, at);
    if (length == 0) {
      // A byte that starts no valid sequence is shown as \xHH, and the walk moves on by only one
      // byte. That way a bad lead never hides the bytes after it.
      AppendHex(escaped, static_cast<unsigned char>(bytes[at]));
      ++at;
      continue;
    }
    // Multi-byte characters are copied whole. A single byte is escaped when it is a control
    // character and copied otherwise; a backslash is copied unchanged here.
    if (length > 1 || !AppendEscape(escaped, bytes[at], false)) escaped += bytes.substr(at, length);
    at += length;
  }
  return escaped;
}

bool IsValidUtf8(std::string_view bytes) {
  for (std::size_t at = 0; at < bytes.size();) {
    const std::size_t length = Utf8SequenceAt(bytes, at);
    if (length == 0) return false;
    at += length;
  }
  return true;
}

}  // namespace zelvane
