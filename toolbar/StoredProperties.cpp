// Stored properties as text: a header line, one "Key = type value" line per property, "end".
#include "toolbar/StoredProperties.h"

#include "toolbar/PictureFile.h"

#include <tolvar/Error.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <optional>

namespace tolvar {
namespace {

// Must match, after trimming, the first line that is neither blank nor a "#" comment; any other
// text there rejects the whole file.
const QString kHeader = QStringLiteral("tolvar-properties 1");
// Far above any toolbar, pictures embedded; a bigger file is not one of ours.
constexpr qint64 kMaxFileBytes = 64 * 1024 * 1024;
// Without this line the file counts as cut short, and any non-comment line after it is an error,
// so a truncated file is never taken for a whole one.
const QString kEnd = QStringLiteral("end");

// Raised inside the codec; the public functions add the file name.
struct Failure {
  // The key being written or parsed; it is empty for faults of the whole file, such as a missing
  // header or invalid UTF-8.
  QString key;
  // The message; Parse prefixes "line N: " to it before rethrowing.
  QString what;
};

// Indexed by PictureType's value: 0 is the word for no picture and 1 to 3 are the stored types.
// FormatPicture masks the value with 3 so the index stays within these four, and ParsePicture maps
// words 1 to 3 back to PictureType(t).
const char* const kPictureTypes[] = {"none", "bitmap", "metafile", "icon"};

// Qt resources are compiled in: never FIFOs, and invisible to the system calls.
bool IsResource(const QString& path) {
  // A leading ':' or "qrc:" marks a path inside the compiled-in resources.
  return path.startsWith(u':') || path.startsWith(QStringLiteral("qrc:"));
}

bool IsRegularFile(const QString& path) {
  // Resources can only be checked through QFileInfo. stat follows symbolic links, so a link to a
  // regular file also passes.
  if (IsResource(path)) return QFileInfo(path).isFile();
  struct stat st {};
  return ::stat(QFile::encodeName(path).constData(), &st) == 0 && S_ISREG(st.st_mode);
}

bool IsKeyChar(QChar c) {
  return c.isLetterOrNumber() || c == u'_';
}

bool IsValidKey(const QString& key) {
  if (key.isEmpty()) return false;
  for (QChar c : key)
    if (!IsKeyChar(c) || c.unicode() > 127) return false;
  return true;
}

// ---------------------------------------------------------------- writing

QString Quote(const QString& s) {
  // The escapes are exactly those Cursor::Escape reads back. For example, a"b followed by a tab
  // becomes "a\"b\t", and other control characters become \xHH. Characters above U+007F pass
  // unchanged, and Compose writes them as UTF-8.
  QString out = QStringLiteral("\"");
  for (QChar c : s) {
    if (c == u'"' || c == u'\\')
      out += u'\\', out += c;
    else if (c == u'\n')
      out += QStringLiteral("\\n");
    else if (c == u'\r')
      out += QStringLiteral("\\r");
    else if (c == u'\t')
      out += QStringLiteral("\\t");
    else if (c.unicode() < 0x20 || c.unicode() == 0x7F)
      out += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
    else
      out += c;
  }
  return out + u'"';
}

template <typename Real>
QString FormatReal(Real value) {
  // 64 chars holds the shortest round-trip form of any float or double, such as "0.1" or "1e+300".
  // to_chars ignores the locale, so ParseReal's from_chars reads the text back to the same value.
  char buf[64];
  const auto r = std::to_chars(buf, buf + sizeof buf, value);  // shortest exact form
  return QString::fromLatin1(buf, r.ptr - buf);
}

QString FormatFont(const QFont& f) {
  QString s = Quote(f.family()) + u' ';
  // A font sized in pixels reports a pointSizeF of -1 and is written as "<n>px". For example,
  // Arial at 9 points, bold, gives "Arial" 9pt bold. ParseFont accepts the flags in any order.
  s += f.pointSizeF() > 0 ? FormatReal(f.pointSizeF()) + QStringLiteral("pt")
                          : QString::number(f.pixelSize()) + QStringLiteral("px");
  if (f.bold()) s += QStringLiteral(" bold");
  if (f.italic()) s += QStringLiteral(" italic");
  if (f.underline()) s += QStringLiteral(" underline");
  if (f.strikeOut()) s += QStringLiteral(" strikeout");
  return s;
}

// Encodes the image into memory for the inline "png:" base64 form.
QByteArray PngBytes(const QImage& image) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

// State of one file save: picture files go into folder, fallback names start with baseName, and
// written lets a picture shared by several keys be written only once.
struct WriteContext {
  QDir folder;
  QString baseName;
  PictureStorage storage;
  QHash<QString, QImage> written;  // picture files of this save, by name
};

// A plain PNG name beside the file, as the reader gave it.
bool UsableFileName(const QString& name) {
  // No slash and no leading dot keep the file in the folder itself: it is neither hidden nor
  // reached through another directory.
  return !name.isEmpty() && !name.contains(u'/') && !name.startsWith(u'.') &&
         name.endsWith(QStringLiteral(".png"), Qt::CaseInsensitive);
}

// Written through a temporary file; an existing file with the same pixels is left as it is.
void WritePictureFile(const QString& key, const QString& path, const QImage& image) {
  // Comparing both images as ARGB32 ignores a difference in stored pixel format, so saving
  // unchanged pictures again does not rewrite their files.
  QImage existing;
  if (QFileInfo(path).isFile() && existing.load(path, "PNG") &&
      existing.convertToFormat(QImage::Format_ARGB32) ==
          image.convertToFormat(QImage::Format_ARGB32))
    return;
  // QSaveFile writes a temporary file and renames it only on commit, so a failed write keeps the
  // previous picture file.
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly) || !image.save(&file, "PNG") || !file.commit())
    throw Failure{key, QStringLiteral("cannot write picture file %1: %2")
                           .arg(QFileInfo(path).fileName(), file.errorString())};
}

QString FormatPicture(const QString& key, const PicturePtr& picture, WriteContext* ctx) {
  // A null pointer is stored as "none" and a picture without pixels as "<type> empty". Any other
  // picture is either inlined as "png:<base64>" or written to a file whose name is quoted.
  if (!picture) return QStringLiteral("none");
  QString s = QLatin1String(kPictureTypes[static_cast<int>(picture->type) & 3]) + u' ';
  if (picture->image.isNull()) return s + QStringLiteral("empty");
  // StoredPropertiesText passes no context, so its text always embeds pictures.
  if (!ctx || ctx->storage == PictureStorage::Embedded)
    return s + QStringLiteral("png:") + QString::fromLatin1(PngBytes(picture->image).toBase64());
  // Example: saving Main.props with key Open, whose picture has no usable name or whose name
  // another image already took in this save, writes Main.Open.png. The key is already known to be
  // valid, so the fallback name is usable.
  QString name = picture->fileName;
  // Two different pictures never share one file.
  if (!UsableFileName(name) ||
      (ctx->written.contains(name) && ctx->written.value(name) != picture->image))
    name = ctx->baseName + u'.' + key + QStringLiteral(".png");
  // A name already recorded holds these same pixels, so it is neither written again nor compared
  // again.
  if (!ctx->written.contains(name)) {
    WritePictureFile(key, ctx->folder.filePath(name), picture->image);
    ctx->written.insert(name, picture->image);
  }
  return s + Quote(name);
}

QString FormatValue(const QString& key, const QVariant& v, WriteContext* ctx) {
  // PicturePtr is a custom type with no fixed id, so it is tested before the switch on built-in
  // ids.
  if (v.metaType() == QMetaType::fromType<PicturePtr>())
    return QStringLiteral("picture ") + FormatPicture(key, v.value<PicturePtr>(), ctx);
  switch (v.metaType().id()) {
    case QMetaType::Bool:
      return v.toBool() ? QStringLiteral("bool true") : QStringLiteral("bool false");
    case QMetaType::Short:
      return QStringLiteral("int16 ") + QString::number(v.value<short>());
    case QMetaType::Int:
      return QStringLiteral("int32 ") + QString::number(v.toInt());
    case QMetaType::LongLong:
      return QStringLiteral("int64 ") + QString::number(v.toLongLong());
    // Unsigned ints are stored as colours in eight upper-case hex digits, so 0xFF0000 becomes
    // "color 0x00FF0000"; ParseValue reads the value back as uint.
    case QMetaType::UInt:
      return QStringLiteral("color 0x") +
             QString::number(v.toUInt(), 16).toUpper().rightJustified(8, u'0');
    case QMetaType::Float:
      return QStringLiteral("single ") + FormatReal(v.toFloat());
    case QMetaType::Double:
      return QStringLiteral("double ") + FormatReal(v.toDouble());
    case QMetaType::QString:
      return QStringLiteral("string ") + Quote(v.toString());
    case QMetaType::QFont:
      return QStringLiteral("font ") + FormatFont(v.value<QFont>());
    default:
      // Any other type aborts the whole text, so no file is ever written with a value missing.
      throw Failure{key, QStringLiteral("a value of type %1 cannot be stored")
                             .arg(QString::fromLatin1(v.typeName()))};
  }
}

QByteArray Compose(const PropertyBag& bag, WriteContext* ctx) {
  // Keys are written in the order bag.Keys() returns them. The first invalid key or unstorable
  // value throws, so no partial text is ever returned.
  QString text = kHeader + u'\n';
  for (const QString& key : bag.Keys()) {
    if (!IsValidKey(key)) throw Failure{key, QStringLiteral("a key may hold only A-Z, 0-9 and _")};
    text += key + QStringLiteral(" = ") + FormatValue(key, bag.Read(key), ctx) + u'\n';
  }
  return (text + kEnd + u'\n').toUtf8();
}

// ---------------------------------------------------------------- reading

// Walks the value part of one line.
class Cursor {
 public:
  // The key is kept only so that every failure raised while reading this value names it.
  Cursor(QString text, QString key) : text_(std::move(text)), key_(std::move(key)) {}

  [[noreturn]] void Fail(const QString& what) const { throw Failure{key_, what}; }
  void SkipSpaces() {
    while (pos_ < text_.size() && text_[pos_].isSpace()) ++pos_;
  }
  bool AtEnd() {
    SkipSpaces();
    return pos_ >= text_.size();
  }
  // Reads a run of non-space characters; an empty run means the line ended too early. Quoted text
  // must be read with Quoted, because Word would split it at its spaces.
  QString Word() {
    SkipSpaces();
    const qsizetype start = pos_;
    while (pos_ < text_.size() && !text_[pos_].isSpace()) ++pos_;
    if (start == pos_) Fail(QStringLiteral("value missing"));
    return text_.mid(start, pos_ - start);
  }
  bool PeekQuote() {
    SkipSpaces();
    return pos_ < text_.size() && text_[pos_] == u'"';
  }
  QString Quoted();
  void ExpectEnd() {
    if (!AtEnd()) Fail(QStringLiteral("unexpected text \"%1\"").arg(text_.mid(pos_)));
  }
  [[nodiscard]] const QString& Key() const { return key_; }

 private:
  QChar Escape();

  QString text_;
  QString key_;
  qsizetype pos_ = 0;
};

QChar Cursor::Escape() {
  // Called just after a backslash, with pos_ on the escape letter.
  if (pos_ >= text_.size()) Fail(QStringLiteral("unterminated string"));
  const QChar c = text_[pos_++];
  switch (c.unicode()) {
    case u'n':
      return u'\n';
    case u'r':
      return u'\r';
    case u't':
      return u'\t';
    case u'"':
    case u'\\':
      return c;
    case u'x': {
      bool ok = false;
      // Exactly two hex digits are required; for example, \x1b gives U+001B. At the end of the
      // line mid returns fewer than two, and the size check rejects that.
      const int code = text_.mid(pos_, 2).toInt(&ok, 16);
      if (!ok || text_.mid(pos_, 2).size() != 2) Fail(QStringLiteral("bad \\x escape"));
      pos_ += 2;
      return QChar(code);
    }
    default:
      Fail(QStringLiteral("unknown escape \\%1").arg(c));
  }
}

// Skips spaces and consumes the opening quote, then stops just after the closing one. Text after
// the quote stays for the caller, so a font's size can follow its family.
QString Cursor::Quoted() {
  if (!PeekQuote()) Fail(QStringLiteral("a quoted text is expected"));
  ++pos_;
  QString out;
  while (pos_ < text_.size()) {
    const QChar c = text_[pos_++];
    if (c == u'"') return out;
    out += c == u'\\' ? Escape() : c;
  }
  Fail(QStringLiteral("unterminated string"));
}

// toLongLong refuses values beyond 64 bits, and lo and hi keep narrower types from wrapping: int16
// 70000 fails here instead of becoming 4464 after the cast.
qlonglong ParseInteger(Cursor& in, qlonglong lo, qlonglong hi) {
  const QString w = in.Word();
  bool ok = false;
  const qlonglong v = w.toLongLong(&ok);
  if (!ok || v < lo || v > hi) in.Fail(QStringLiteral("\"%1\" is not a number in range").arg(w));
  return v;
}

template <typename Real>
Real ParseReal(Cursor& in, const QString& word) {
  // The whole word must be consumed, so "1.5x" fails, and a value out of the type's range sets ec
  // and fails too.
  const QByteArray bytes = word.toLatin1();
  Real v{};
  const auto r = std::from_chars(bytes.constData(), bytes.constData() + bytes.size(), v);
  if (r.ec != std::errc() || r.ptr != bytes.constData() + bytes.size())
    in.Fail(QStringLiteral("\"%1\" is not a number").arg(word));
  return v;
}

QFont ParseFont(Cursor& in) {
  QFont f;
  f.setFamily(in.Quoted());
  const QString size = in.Word();
  // Size words look like 9pt, 10.5pt or 13px; chopped(2) drops the unit before the number is
  // parsed.
  const bool points = size.endsWith(QStringLiteral("pt"));
  if (!points && !size.endsWith(QStringLiteral("px")))
    in.Fail(QStringLiteral("font size \"%1\" needs pt or px").arg(size));
  const double value = ParseReal<double>(in, size.chopped(2));
  // The size must be above 0 and at most 4096, and a pixel size must be whole, so 12.5px fails.
  // Writing the test as !(value > 0) also rejects a parsed NaN.
  if (!(value > 0) || value > 4096 || (!points && value != std::floor(value)))
    in.Fail(QStringLiteral("font size \"%1\" is not a usable size").arg(size));
  if (points)
    f.setPointSizeF(value);
  else
    f.setPixelSize(static_cast<int>(value));
  // Flags may come in any order and may repeat; any other word fails the line.
  while (!in.AtEnd()) {
    const QString flag = in.Word();
    if (flag == QStringLiteral("bold"))
      f.setBold(true);
    else if (flag == QStringLiteral("italic"))
      f.setItalic(true);
    else if (flag == QStringLiteral("underline"))
      f.setUnderline(true);
    else if (flag == QStringLiteral("strikeout"))
      f.setStrikeOut(true);
    else
      in.Fail(QStringLiteral("unknown font flag \"%1\"").arg(flag));
  }
  return f;
}

PicturePtr ParsePictureImage(Cursor& in, const QDir& folder, PictureType type) {
  // A quoted word names a PNG file relative to the stored file's folder. Otherwise the word is
  // either "empty" or "png:" followed by base64.
  if (in.PeekQuote()) {
    const QString name = in.Quoted();
    const QString path = folder.filePath(name);
    // Only a regular file: a FIFO of that name would never answer.
    if (!IsRegularFile(path)) in.Fail(QStringLiteral("picture file %1 is missing").arg(name));
    const QImage image = ReadImageAs(path, "png");
    if (image.isNull()) in.Fail(QStringLiteral("cannot read picture file %1").arg(name));
    return MakePicture(image, type, name);
  }
  const QString word = in.Word();
  if (word == QStringLiteral("empty")) return MakePicture({}, type);
  if (!word.startsWith(QStringLiteral("png:")))
    in.Fail(QStringLiteral("a picture file is expected"));
  // With this option, any character outside base64 fails the decode. The image then stays null and
  // the line fails.
  const auto decoded = QByteArray::fromBase64Encoding(word.mid(4).toLatin1(),
                                                      QByteArray::AbortOnBase64DecodingErrors);
  QBuffer buffer;
  if (decoded) buffer.setData(*decoded);
  const QImage image =
      decoded && buffer.open(QIODevice::ReadOnly) ? ReadImageAs(buffer, "png") : QImage();
  if (image.isNull()) in.Fail(QStringLiteral("embedded picture is not a PNG image"));
  return MakePicture(image, type);
}

QVariant ParsePicture(Cursor& in, const QDir& folder) {
  const QString type = in.Word();
  if (type == QStringLiteral("none")) return QVariant::fromValue(PicturePtr{});
  // "none" has been handled already, so only the types with an image, 1 to 3, are searched.
  for (int t = 1; t < 4; ++t)
    if (type == QLatin1String(kPictureTypes[t]))
      return QVariant::fromValue(ParsePictureImage(in, folder, PictureType(t)));
  in.Fail(QStringLiteral("unknown picture type \"%1\"").arg(type));
}

QVariant ParseValue(Cursor& in, const QDir& folder) {
  const QString type = in.Word();
  if (type == QStringLiteral("bool")) {
    const QString w = in.Word();
    if (w != QStringLiteral("true") && w != QStringLiteral("false"))
      in.Fail(QStringLiteral("\"%1\" is not true or false").arg(w));
    return w == QStringLiteral("true");
  }
  if (type == QStringLiteral("int16"))
    return QVariant::fromValue(static_cast<short>(ParseInteger(in, -32768, 32767)));
  if (type == QStringLiteral("int32"))
    return QVariant::fromValue(static_cast<int>(ParseInteger(in, INT32_MIN, INT32_MAX)));
  // toLongLong already limits the value to 64 bits, so the full range needs no further check.
  if (type == QStringLiteral("int64")) return ParseInteger(in, LLONG_MIN, LLONG_MAX);
  if (type == QStringLiteral("color")) {
    const QString w = in.Word();
    bool ok = false;
    // Only 0x-prefixed hex is accepted, and the 10-character limit allows at most 8 digits, as in
    // 0x00FF0000.
    const uint v = w.startsWith(QStringLiteral("0x")) ? w.mid(2).toUInt(&ok, 16) : 0;
    if (!ok || w.size() > 10) in.Fail(QStringLiteral("\"%1\" is not a 0x colour").arg(w));
    return QVariant::fromValue(v);
  }
  // A value that does not fit a float fails through from_chars instead of becoming infinity.
  if (type == QStringLiteral("single")) return ParseReal<float>(in, in.Word());
  if (type == QStringLiteral("double")) return ParseReal<double>(in, in.Word());
  if (type == QStringLiteral("string")) return in.Quoted();
  if (type == QStringLiteral("font")) return ParseFont(in);
  if (type == QStringLiteral("picture")) return ParsePicture(in, folder);
  in.Fail(QStringLiteral("unknown type \"%1\"").arg(type));
}

// Names the offending line in errors raised before a key could be read from it.
QString FirstWord(const QString& line) {
  return line.section(u' ', 0, 0, QString::SectionSkipEmpty);
}

void ParseLine(const QString& line, const QDir& folder, PropertyBag& bag) {
  // The line is split at the first '=', so a string value may itself contain one; Caption = string
  // "a=b" gives the key Caption.
  const qsizetype eq = line.indexOf(u'=');
  if (eq < 0) throw Failure{FirstWord(line), QStringLiteral("\"=\" missing")};
  const QString key = line.left(eq).trimmed();
  if (!IsValidKey(key)) throw Failure{key, QStringLiteral("not a valid key")};
  // A key already in the bag fails the line instead of letting the later value win.
  if (bag.Contains(key)) throw Failure{key, QStringLiteral("key given twice")};
  Cursor in(line.mid(eq + 1), key);
  const QVariant value = ParseValue(in, folder);
  // Anything left after the value, such as a second number, fails the line.
  in.ExpectEnd();
  bag.Write(key, value);
}

QString DecodeUtf8(const QByteArray& text) {
  QStringDecoder decoder(QStringDecoder::Utf8);
  QString s = decoder.decode(text);
  // Invalid UTF-8 fails the whole file instead of turning into replacement characters.
  if (decoder.hasError()) throw Failure{{}, QStringLiteral("not UTF-8 text")};
  return s;
}

PropertyBag Parse(const QByteArray& text, const QDir& folder, KeyLines* keyLines) {
  // Trimming each line also removes a trailing '\r', so files with CRLF line ends read the same.
  const QStringList lines = DecodeUtf8(text).split(u'\n');
  PropertyBag bag;
  bool header = false, ended = false;
  QString lastKey;
  for (qsizetype n = 0; n < lines.size(); ++n) {
    const QString line = lines[n].trimmed();
    // Blank and "#" lines are skipped anywhere, before the header and after "end" included; this
    // is what lets WriteStoredPropertiesFile insert comment lines after the header.
    if (line.isEmpty() || line.startsWith(u'#')) continue;
    try {
      if (ended) throw Failure{FirstWord(line), QStringLiteral("text after \"end\"")};
      if (!header && line != kHeader)
        throw Failure{{}, QStringLiteral("not a stored-properties file")};
      if (!header)
        header = true;
      else if (line == kEnd)
        ended = true;
      else {
        ParseLine(line, folder, bag);
        lastKey = bag.Keys().constLast();
        // The numbers are 1-based file lines, stored under the upper-cased key.
        if (keyLines) keyLines->insert(lastKey.toUpper(), static_cast<int>(n + 1));
      }
    } catch (Failure& f) {
      // Every failure gets its 1-based line number here, before the public functions add the file
      // name.
      f.what = QStringLiteral("line %1: %2").arg(n + 1).arg(f.what);
      throw;
    }
  }
  if (!header) throw Failure{{}, QStringLiteral("not a stored-properties file")};
  // lastKey names the last property read, which shows where the truncated text stopped.
  if (!ended) throw Failure{lastKey, QStringLiteral("the file ends before \"end\" (truncated)")};
  return bag;
}

}  // namespace

QByteArray StoredPropertiesText(const PropertyBag& bag) {
  try {
    return Compose(bag, nullptr);
  } catch (const Failure& f) {
    throw StoredPropertiesError({}, f.key, f.what);
  }
}

PropertyBag ParseStoredProperties(const QByteArray& text, const QString& path, KeyLines* lines) {
  try {
    // The absolute folder of path anchors relative picture file names, whatever the current
    // directory is.
    return Parse(text, QFileInfo(path).absoluteDir(), lines);
  } catch (const Failure& f) {
    throw StoredPropertiesError(path, f.key, f.what);
  }
}

// Compiled-in resources cannot be opened with ::open, so they are read through QFile.
static PropertyBag ReadResourceFile(const QString& path, KeyLines* lines) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    throw StoredPropertiesError(path, {},
                                QStringLiteral("cannot open: %1").arg(file.errorString()));
  return ParseStoredProperties(file.readAll(), path, lines);
}

PropertyBag ReadStoredPropertiesFile(const QString& path, KeyLines* lines) {
  if (IsResource(path)) return ReadResourceFile(path, lines);
  // Non-blocking, so a FIFO in its place cannot hang the reader; only regular files are read.
  const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0)
    throw StoredPropertiesError(path, {},
                                QStringLiteral("cannot open: %1").arg(qt_error_string(errno)));
  struct stat st {};
  // fstat checks the file that was actually opened, not whatever the path names afterwards; a
  // directory, device or FIFO is refused.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    throw StoredPropertiesError(path, {}, QStringLiteral("not a regular file"));
  }
  // The size is checked before reading, so an oversized file is never loaded into memory.
  if (st.st_size > kMaxFileBytes) {
    ::close(fd);
    throw StoredPropertiesError(path, {}, QStringLiteral("too large for a stored-properties file"));
  }
  QFile file;
  if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
    ::close(fd);
    throw StoredPropertiesError(path, {},
                                QStringLiteral("cannot open: %1").arg(file.errorString()));
  }
  // Reading one byte beyond the limit shows a file that grew after fstat as too large, instead of
  // silently cutting it off.
  const QByteArray text = file.read(kMaxFileBytes + 1);
  if (file.error() != QFileDevice::NoError)
    throw StoredPropertiesError(path, {},
                                QStringLiteral("cannot read: %1").arg(file.errorString()));
  if (text.size() > kMaxFileBytes)
    throw StoredPropertiesError(path, {}, QStringLiteral("too large for a stored-properties file"));
  return ParseStoredProperties(text, path, lines);
}

void WriteStoredPropertiesFile(const QString& path, const PropertyBag& bag) {
  // Without a choice, pictures are written as PNG files beside the stored file.
  WriteStoredPropertiesFile(path, bag, PictureStorage::Files);
}

void WriteStoredPropertiesFile(const QString& path, const PropertyBag& bag,
                               PictureStorage pictures) {
  WriteStoredPropertiesFile(path, bag, pictures, {});
}

void WriteStoredPropertiesFile(const QString& path, const PropertyBag& bag, PictureStorage pictures,
                               const QByteArray& comment) {
  const QFileInfo info(path);
  // For Main.props, completeBaseName gives "Main", which starts fallback picture names such as
  // Main.Open.png.
  WriteContext ctx{info.absoluteDir(), info.completeBaseName(), pictures, {}};
  QByteArray text;
  try {
    text = Compose(bag, &ctx);
  } catch (const Failure& f) {
    throw StoredPropertiesError(path, f.key, f.what);
  }
  // Compose always ends the header with a newline, so the comment lines land directly after it,
  // where Parse skips them.
  text.insert(text.indexOf('\n') + 1, comment);
  QSaveFile file(path);  // all or nothing: a failed write keeps the old file
  if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.commit())
    throw StoredPropertiesError(path, {},
                                QStringLiteral("cannot write: %1").arg(file.errorString()));
}

}  // namespace tolvar
