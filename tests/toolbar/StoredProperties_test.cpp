// The stored-properties text file: round trips of every value type, and bad files.
#include "toolbar/StoredProperties.h"

#include <tolvar/Error.h>

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPoint>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tolvar {
namespace {

// Magenta matches the mask colour 0xFF00FF used in the tests. The half-transparent highlight makes
// a round trip that drops alpha fail.
QImage Icon16() {
  QImage image(16, 16, QImage::Format_ARGB32);
  image.fill(QColor(255, 0, 255));
  QPainter p(&image);
  p.fillRect(3, 3, 10, 10, QColor(20, 90, 200));
  p.fillRect(5, 5, 2, 2, QColor(250, 250, 250, 128));  // a half-transparent highlight
  return image;
}

// One key for each stored kind: bool, short as int16, int as int32, qlonglong, uint as a colour,
// float, double, strings with quotes, escapes, a control character and non-ASCII, an empty string,
// point- and pixel-sized fonts, and pictures that are ARGB, indexed, null or empty. 0x8000000F has
// its top bit set, so it only fits the unsigned colour form. 1/3 and 0.1f survive only if enough
// digits are written.
PropertyBag EveryType() {
  PropertyBag bag;
  bag.Write(QStringLiteral("DisabledText3D"), false);
  bag.Write(QStringLiteral("ButtonGap"), QVariant::fromValue<short>(-4));
  bag.Write(QStringLiteral("BorderStyle"), 3);
  bag.Write(QStringLiteral("Tick"), QVariant::fromValue<qlonglong>(-9000000000LL));
  bag.Write(QStringLiteral("BackColor"), QVariant::fromValue<uint>(0x8000000Fu));
  bag.Write(QStringLiteral("ButtonMaskColor1"), QVariant::fromValue<uint>(0xFF00FFu));
  bag.Write(QStringLiteral("FixedSize"), QVariant::fromValue(0.1f));
  bag.Write(QStringLiteral("Ratio"), 1.0 / 3.0);
  bag.Write(QStringLiteral("buttoncaption1"),
            QStringLiteral("Gr\u00fc\u00dfe \"quoted\" back\\slash\nline\ttab\x01 \u00a9"));
  bag.Write(QStringLiteral("ButtonKey1"), QString());
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPointSizeF(8.25);
  font.setBold(true);
  font.setItalic(true);
  font.setUnderline(true);
  font.setStrikeOut(true);
  bag.Write(QStringLiteral("Font"), font);
  QFont pixels(QStringLiteral("DejaVu Sans Mono"));
  pixels.setPixelSize(11);
  bag.Write(QStringLiteral("ToolTipFont"), pixels);
  bag.Write(QStringLiteral("ButtonPicture1"), QVariant::fromValue(MakePicture(Icon16())));
  QImage indexed = Icon16().convertToFormat(QImage::Format_Indexed8);
  bag.Write(QStringLiteral("ButtonPictureOver1"),
            QVariant::fromValue(MakePicture(indexed, PictureType::Icon)));
  bag.Write(QStringLiteral("ButtonPictureDown1"), QVariant::fromValue(PicturePtr{}));
  bag.Write(QStringLiteral("MouseIcon"),
            QVariant::fromValue(MakePicture(QImage(), PictureType::Metafile)));
  bag.Write(QStringLiteral("ButtonCount"), QVariant::fromValue<short>(1));
  return bag;
}

// Types must match exactly, so a short that comes back as int fails. Pictures are compared by
// presence, type and pixels converted to ARGB32, so the indexed icon may reload in another pixel
// format. Fonts are compared only on the listed attributes.
void ExpectSameValue(const QString& key, const QVariant& a, const QVariant& b) {
  SCOPED_TRACE(key.toStdString());
  ASSERT_EQ(a.metaType(), b.metaType());
  if (a.metaType() == QMetaType::fromType<PicturePtr>()) {
    const PicturePtr pa = a.value<PicturePtr>(), pb = b.value<PicturePtr>();
    ASSERT_EQ(bool(pa), bool(pb));
    if (!pa) return;
    EXPECT_EQ(pa->type, pb->type);
    EXPECT_EQ(pa->image.convertToFormat(QImage::Format_ARGB32),
              pb->image.convertToFormat(QImage::Format_ARGB32));
  } else if (a.metaType() == QMetaType::fromType<QFont>()) {
    const QFont fa = a.value<QFont>(), fb = b.value<QFont>();
    EXPECT_EQ(fa.family(), fb.family());
    EXPECT_EQ(fa.pointSizeF(), fb.pointSizeF());
    EXPECT_EQ(fa.pixelSize(), fb.pixelSize());
    EXPECT_EQ(fa.bold(), fb.bold());
    EXPECT_EQ(fa.italic(), fb.italic());
    EXPECT_EQ(fa.underline(), fb.underline());
    EXPECT_EQ(fa.strikeOut(), fb.strikeOut());
  } else {
    EXPECT_EQ(a, b);
  }
}

void ExpectSameBag(const PropertyBag& a, const PropertyBag& b) {
  // Comparing the key lists also proves that the lower-case "buttoncaption1" keeps its spelling.
  ASSERT_EQ(a.Keys(), b.Keys());  // order and spelling kept
  for (const QString& key : a.Keys()) ExpectSameValue(key, a.Read(key), b.Read(key));
}

// By default each picture is written as a PNG next to the text file. Its name is the file name
// without ".tolvar", then the key and ".png", for example frmMain.tlbToolbar.ButtonPicture1.png.
TEST(StoredProperties, EveryValueTypeRoundTripsWithPicturesBesideTheFile) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("frmMain.tlbToolbar.tolvar"));
  const PropertyBag bag = EveryType();
  WriteStoredPropertiesFile(path, bag);
  ExpectSameBag(bag, ReadStoredPropertiesFile(path));

  EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("frmMain.tlbToolbar.ButtonPicture1.png"))));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray text = file.readAll();
  EXPECT_TRUE(
      text.contains("ButtonPicture1 = picture bitmap \"frmMain.tlbToolbar.ButtonPicture1.png\"\n"));
  EXPECT_FALSE(text.contains(dir.path().toUtf8())) << "pictures are named relative to the file";
}

// Embedded storage puts the pictures inside the text, so the folder holds only the one file. The
// in-memory text and parse pair gives the same bag with no file at all.
TEST(StoredProperties, EmbeddedPicturesRoundTripInOneFile) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("embedded.tolvar"));
  WriteStoredPropertiesFile(path, EveryType(), PictureStorage::Embedded);
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files),
            QStringList{QStringLiteral("embedded.tolvar")});
  ExpectSameBag(EveryType(), ReadStoredPropertiesFile(path));
  ExpectSameBag(EveryType(), ParseStoredProperties(StoredPropertiesText(EveryType()), path));
}

// The output has a header line, one "Key = type value" line per key in insertion order, and a
// closing "end". A uint is written as an 8-digit upper-case hex colour. Quotes are escaped with a
// backslash, while ß is written as raw UTF-8.
TEST(StoredProperties, TextIsOneReadableLinePerKeyInUtf8) {
  PropertyBag bag;
  bag.Write(QStringLiteral("BorderStyle"), 3);
  bag.Write(QStringLiteral("BackColor"), QVariant::fromValue<uint>(0x8000000Fu));
  bag.Write(QStringLiteral("PlaySounds"), false);
  bag.Write(QStringLiteral("FixedSize"), QVariant::fromValue(12.5f));
  bag.Write(QStringLiteral("ButtonCaption1"), QStringLiteral("Stra\u00dfe \"1\""));
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPointSize(9);
  font.setBold(true);
  bag.Write(QStringLiteral("Font"), font);
  bag.Write(QStringLiteral("ButtonCount"), QVariant::fromValue<short>(1));
  EXPECT_EQ(StoredPropertiesText(bag),
            QStringLiteral("tolvar-properties 1\n"
                           "BorderStyle = int32 3\n"
                           "BackColor = color 0x8000000F\n"
                           "PlaySounds = bool false\n"
                           "FixedSize = single 12.5\n"
                           "ButtonCaption1 = string \"Stra\u00dfe \\\"1\\\"\"\n"
                           "Font = font \"DejaVu Sans\" 9pt bold\n"
                           "ButtonCount = int16 1\n"
                           "end\n")
                .toUtf8());
}

// Lookup by "buttoncount" finds the key written as ButtonCount, so Read ignores case. Indented '#'
// lines count as comments too.
TEST(StoredProperties, CommentsBlankLinesAndCrLfAreAccepted) {
  const PropertyBag bag = ParseStoredProperties(
      "# written by hand\r\ntolvar-properties 1\r\n\r\n  # buttons\r\nButtonCount = int16 2\r\n"
      "end\r\n",
      QStringLiteral("hand.tolvar"));
  EXPECT_EQ(bag.Read(QStringLiteral("buttoncount")), QVariant::fromValue<short>(2));
}

struct BadFile {
  const char* why;
  // key is the key the error must name; says is a phrase its message must contain.
  const char* body;  // after the header line; "" header means none
  const char* key;
  const char* says;
};

// These cases separate the kinds of cut. A file ending after whole lines with no "end" is
// "truncated" and names the last key read. A file cut mid-line names that line's key. "int" alone
// is an unknown type, not a prefix of int16. The repeated key matches without regard to case, and
// the error names its second spelling.
TEST(StoredProperties, MalformedOrTruncatedFilesNameTheFileAndTheKey) {
  const BadFile cases[] = {
      {"no header", "!ButtonCount = int16 1\nend\n", "", "not a stored-properties file"},
      {"cut inside a text", "ButtonCaption1 = string \"Hal", "ButtonCaption1", "unterminated"},
      {"cut after a whole line", "ButtonCount = int16 2\nButtonKey1 = string \"Open\"\n",
       "ButtonKey1", "truncated"},
      {"cut after =", "ButtonCount = int16 2\nButtonKey2 =", "ButtonKey2", "value missing"},
      {"cut before =", "ButtonCount = int16 2\nButtonKey2", "ButtonKey2", "\"=\" missing"},
      {"cut inside a type", "ButtonStyle1 = int", "ButtonStyle1", "unknown type"},
      {"value out of range", "ButtonGap = int16 40000\nend\n", "ButtonGap", "range"},
      {"not a number", "FixedSize = single 1,5\nend\n", "FixedSize", "not a number"},
      {"not a Boolean", "PlaySounds = bool yes\nend\n", "PlaySounds", "true or false"},
      {"colour without 0x", "BackColor = color 8000000F\nend\n", "BackColor", "colour"},
      {"bad escape", "ButtonCaption1 = string \"a\\qb\"\nend\n", "ButtonCaption1", "escape"},
      {"text after the value", "ButtonCount = int16 1 2\nend\n", "ButtonCount", "unexpected"},
      {"key twice", "ButtonKey1 = string \"a\"\nbuttonkey1 = string \"b\"\nend\n", "buttonkey1",
       "twice"},
      {"bad key", "Button Key = string \"a\"\nend\n", "Button Key", "not a valid key"},
      {"font without unit", "Font = font \"DejaVu Sans\" 8 bold\nend\n", "Font", "pt or px"},
      {"font of no size", "Font = font \"DejaVu Sans\" 0pt\nend\n", "Font", "usable size"},
      {"font of part pixels", "Font = font \"DejaVu Sans\" 9.5px\nend\n", "Font", "usable size"},
      {"unknown font flag", "Font = font \"DejaVu Sans\" 8pt heavy\nend\n", "Font", "heavy"},
      {"missing picture file", "ButtonPicture1 = picture bitmap \"gone.png\"\nend\n",
       "ButtonPicture1", "gone.png"},
      {"broken embedded picture", "ButtonPicture1 = picture icon png:AAAA\nend\n", "ButtonPicture1",
       "PNG"},
      {"unknown picture type", "MouseIcon = picture cursor \"x.png\"\nend\n", "MouseIcon",
       "picture type"},
      {"text after end", "end\nStyle = int32 1\n", "Style", "after \"end\""},
  };
  // The folder does not exist. The path is only reported, and picture names resolve against it, so
  // gone.png is missing.
  const QString path = QStringLiteral("/nowhere/frmSpecial.tlbObject.tolvar");
  for (const BadFile& c : cases) {
    SCOPED_TRACE(c.why);
    const QByteArray body(c.body);
    // A leading '!' means the body is used as it stands, with no header line; otherwise the header
    // is put in front.
    const QByteArray text = body.startsWith('!') ? body.mid(1) : "tolvar-properties 1\n" + body;
    try {
      ParseStoredProperties(text, path);
      ADD_FAILURE() << "accepted";
    } catch (const StoredPropertiesError& e) {
      EXPECT_EQ(e.file(), path);
      EXPECT_EQ(e.key(), QString::fromLatin1(c.key));
      const QString what = QString::fromUtf8(e.what());
      EXPECT_TRUE(what.contains(path)) << e.what();
      EXPECT_TRUE(what.contains(QString::fromLatin1(c.says))) << e.what();
    }
  }
}

// text ends in "end\n", so left(size - 1) is the whole file except its last newline. Every shorter
// prefix, down to the empty text at n = 0, has to throw.
TEST(StoredProperties, EveryTruncationOfAFileIsRejected) {
  const QByteArray text = StoredPropertiesText(EveryType());
  const QString path = QStringLiteral("cut.tolvar");
  // Only the final newline may go missing.
  for (qsizetype n = 0; n < text.size() - 1; ++n)
    EXPECT_THROW(ParseStoredProperties(text.left(n), path), StoredPropertiesError) << n;
  EXPECT_NO_THROW(ParseStoredProperties(text.left(text.size() - 1), path));
}

TEST(StoredProperties, MissingFileAndBadEncodingAreReportedAgainstTheFile) {
  QTemporaryDir dir;
  const QString missing = dir.filePath(QStringLiteral("none.tolvar"));
  // A file that cannot be opened is reported with an empty key, since no line was read.
  try {
    ReadStoredPropertiesFile(missing);
    ADD_FAILURE() << "accepted";
  } catch (const StoredPropertiesError& e) {
    EXPECT_EQ(e.file(), missing);
    EXPECT_TRUE(e.key().isEmpty());
  }
  // 0xFF 0xFE is not valid UTF-8, so the text is rejected instead of being decoded loosely.
  EXPECT_THROW(
      ParseStoredProperties("tolvar-properties 1\nK = string \"\xff\xfe\"\nend\n", missing),
      StoredPropertiesError);
}

// QPoint has no stored form. The error names the key, and no file, not even a partial one, is left
// behind.
TEST(StoredProperties, ValuesWithoutAStoredFormAndUnwritableFilesFailOnWriting) {
  QTemporaryDir dir;
  PropertyBag odd;
  odd.Write(QStringLiteral("Where"), QPoint(1, 2));
  try {
    WriteStoredPropertiesFile(dir.filePath(QStringLiteral("odd.tolvar")), odd);
    ADD_FAILURE() << "accepted";
  } catch (const StoredPropertiesError& e) {
    EXPECT_EQ(e.key(), QStringLiteral("Where"));
  }
  EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("odd.tolvar"))));

  PropertyBag spaced;
  // A key containing a space fails when written, just as it fails when parsed.
  spaced.Write(QStringLiteral("Button Key"), QString());
  EXPECT_THROW(StoredPropertiesText(spaced), StoredPropertiesError);

  // The missing folders make the open fail, and the error names the intended file.
  const QString unwritable = dir.filePath(QStringLiteral("no/such/folder/x.tolvar"));
  try {
    WriteStoredPropertiesFile(unwritable, PropertyBag());
    ADD_FAILURE() << "accepted";
  } catch (const StoredPropertiesError& e) {
    EXPECT_EQ(e.file(), unwritable);
  }
}

// The appended bytes leave the decoded image unchanged but would be lost if the file were
// re-encoded, so comparing the bytes shows whether rom.png was rewritten.
TEST(StoredProperties, PictureFilesKeepTheirNamesAndUnchangedOnesAreNotRewritten) {
  QTemporaryDir dir;
  ASSERT_TRUE(Icon16().save(dir.filePath(QStringLiteral("rom.png")), "PNG"));
  QFile png(dir.filePath(QStringLiteral("rom.png")));
  ASSERT_TRUE(png.open(QIODevice::Append));
  png.write("trailing bytes a decoder ignores");  // so a rewrite would show
  png.close();
  const QByteArray before = [&] {
    QFile f(png.fileName());
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }();
  const QString path = dir.filePath(QStringLiteral("frmMain.tlbToolbar.tolvar"));
  QFile text(path);
  ASSERT_TRUE(text.open(QIODevice::WriteOnly));
  text.write(
      "tolvar-properties 1\nButtonPicture1 = picture bitmap \"rom.png\"\n"
      "ButtonPictureOver1 = picture bitmap \"rom.png\"\nend\n");
  text.close();

  PropertyBag bag = ReadStoredPropertiesFile(path);
  QImage other = Icon16();
  other.setPixel(0, 0, qRgb(1, 2, 3));
  // Different pixels under a name two keys already use, so it cannot share rom.png.
  bag.Write(
      QStringLiteral("ButtonPictureDown1"),
      QVariant::fromValue(MakePicture(other, PictureType::Bitmap, QStringLiteral("rom.png"))));
  WriteStoredPropertiesFile(path, bag);

  const QByteArray written = [&] {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }();
  EXPECT_TRUE(written.contains("ButtonPicture1 = picture bitmap \"rom.png\"\n"));
  EXPECT_TRUE(written.contains("ButtonPictureOver1 = picture bitmap \"rom.png\"\n"));
  EXPECT_TRUE(written.contains(
      "ButtonPictureDown1 = picture bitmap \"frmMain.tlbToolbar.ButtonPictureDown1.png\"\n"))
      << "another picture under a name already written gets a name of its own";
  QFile after(png.fileName());
  ASSERT_TRUE(after.open(QIODevice::ReadOnly));
  EXPECT_EQ(after.readAll(), before);
  // The folder should hold rom.png, the text file and the new PNG. QDir::Hidden also counts
  // dot-files, so a hidden temporary would push the count past 3.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 3)
      << "no temporary left";
}

}  // namespace
}  // namespace tolvar
