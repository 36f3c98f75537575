// InitProperties, WriteProperties and ReadProperties through a property bag.
#include "tests/toolbar/ToolbarTestSupport.h"

#include <tolvar/Error.h>
#include "toolbar/StoredProperties.h"

#include <QFile>
#include <QPainter>
#include <QTemporaryDir>

#include <sys/stat.h>

namespace tolvar::testing {
namespace {

// Adds Fresh to the shared toolbar fixture, so a test can read a bag into a second toolbar and
// compare it with tb.
class ToolbarPersistTest : public ToolbarTest {
 protected:
  // The second toolbar gets the same recording site and the same 200 x 28 size as tb, but it gets
  // no event sink and no InitProperties call. Whatever ReadProperties leaves on it therefore comes
  // from the bag or from the constructor.
  std::unique_ptr<asxToolbar> Fresh() {
    auto t = std::make_unique<asxToolbar>();
    t->SetSite(&site);
    t->resize(200, 28);
    return t;
  }
};

// Checks what WriteProperties writes. After InitProperties only ButtonCount is written. After one
// keyed button and one toolbar setting, keys come in a fixed order: ButtonCount, then PlaySounds,
// then button 1's ButtonKey1, the only field of that button away from its default.
TEST_F(ToolbarPersistTest, DefaultsAreLeftOutButButtonCountIsAlwaysWritten) {
  tb->InitProperties();
  PropertyBag bag;
  tb->WriteProperties(bag);
  EXPECT_EQ(bag.Keys(), QStringList{QStringLiteral("ButtonCount")});
  EXPECT_EQ(bag.Read(QStringLiteral("buttoncount")).toInt(), 0);
  tb->AddButton();
  tb->SetButtonKey(1, QStringLiteral("Save"));
  tb->SetPlaySounds(false);
  PropertyBag second;
  tb->WriteProperties(second);
  EXPECT_EQ(second.Keys(), QStringList({QStringLiteral("ButtonCount"), QStringLiteral("PlaySounds"),
                                        QStringLiteral("ButtonKey1")}));
}

// Sets every toolbar and button property away from its default. It then checks both the exact
// order of the keys and the QMetaType each value is stored with.
TEST_F(ToolbarPersistTest, EveryKeyIsWrittenInOrderWithItsType) {
  // Colours are stored as unsigned int, and ButtonCount, ButtonGap and ButtonGroupID as 16-bit
  // Short. Pictures use the id of the registered PicturePtr type, because that type has no
  // built-in QMetaType value.
  const int b = QMetaType::Bool, i16 = QMetaType::Short, i32 = QMetaType::Int, f = QMetaType::Float,
            c = QMetaType::UInt, s = QMetaType::QString, font = QMetaType::QFont,
            pic = QMetaType::fromType<PicturePtr>().id();
  // The table order is the order Keys must return. Toolbar-wide keys come first, with ButtonCount
  // in their middle, then the 16 fields of button 1 with its number as suffix. The colour keys
  // such as TextColor appear without being set in this test because UsePlainColors in SetUp
  // already moved them off their defaults.
  const std::pair<const char*, int> keys[] = {
      {"DisabledText3D", b},
      {"FixedSize", f},
      {"Style", i32},
      {"ToolTipFont", font},
      {"TextColor", c},
      {"TextDisabledColor", c},
      {"ButtonGap", i16},
      {"BorderStyle", i32},
      {"BorderLeft", b},
      {"BorderTop", b},
      {"BorderRight", b},
      {"BorderBottom", b},
      {"DoubleTopBorder", b},
      {"DoubleBottomBorder", b},
      {"BackColor", c},
      {"HighlightColor", c},
      {"ShadowColor", c},
      {"HighlightDarkColor", c},
      {"ShadowDarkColor", c},
      {"Font", font},
      {"Appearance", i32},
      {"Enabled", b},
      {"ButtonCount", i16},
      {"PlaySounds", b},
      {"ShowToolTips", b},
      {"MousePointer", i32},
      {"MouseIcon", pic},
      {"CaptionOptions", i32},
      {"SolidChecked", b},
      {"ShowSeparators", b},
      {"HotTracking", b},
      {"BoldOnChecked", b},
      {"AutoSize", b},
      {"HotTrackingColor", c},
      {"CaptionAlignment", i32},
      {"BackStyle", i32},
      {"ButtonEnabled1", b},
      {"ButtonChecked1", b},
      {"ButtonCaption1", s},
      {"ButtonDescription1", s},
      {"ButtonKey1", s},
      {"ButtonUseMaskColor1", b},
      {"ButtonMaskColor1", c},
      {"ButtonPicture1", pic},
      {"ButtonPictureOver1", pic},
      {"ButtonPictureDown1", pic},
      {"ButtonWidth1", f},
      {"ButtonStyle1", i32},
      {"ButtonToolTipText1", s},
      {"ButtonVisible1", b},
      {"ButtonAlwaysShowCaption1", b},
      {"ButtonGroupID1", i16},
  };
  // Every property away from its default, so that every key is written.
  const PicturePtr p = MakePicture(QImage(4, 4, QImage::Format_RGB32));
  // This differs from the site's ambient font (DejaVu Sans 8, set in SetUp), which InitProperties
  // hands to both Font and ToolTipFont, so both keys count as changed.
  QFont other(QStringLiteral("DejaVu Serif"), 13);
  tb->SetDisabledText3D(false);
  tb->SetFixedSize(3.5f);
  tb->SetStyle(tbtsFixed);
  // SetToolTipFont takes a pointer, while SetFont below takes the font itself.
  tb->SetToolTipFont(&other);
  tb->SetButtonGap(3);
  tb->SetBorderStyle(tbbsInset);
  tb->SetDoubleTopBorder(true);
  tb->SetDoubleBottomBorder(true);
  // Calls each border setter through a member-function pointer, turning all four borders off.
  for (auto set : {&asxToolbar::SetBorderLeft, &asxToolbar::SetBorderTop,
                   &asxToolbar::SetBorderRight, &asxToolbar::SetBorderBottom})
    (tb.get()->*set)(false);
  tb->SetFont(other);
  tb->SetAppearance(ifcaFlat);
  tb->SetEnabled(false);
  tb->SetPlaySounds(false);
  tb->SetShowToolTips(false);
  tb->SetMousePointer(2);
  tb->SetMouseIcon(p);
  tb->SetCaptionOptions(iftoSelectedLabels);
  for (auto set :
       {&asxToolbar::SetSolidChecked, &asxToolbar::SetShowSeparators, &asxToolbar::SetHotTracking,
        &asxToolbar::SetBoldOnChecked, &asxToolbar::SetAutoSize})
    (tb.get()->*set)(true);
  tb->SetHotTrackingColor(0x0000FF);
  tb->SetCaptionAlignment(ifcaCaptionOnTop);
  tb->SetBackStyle(ifbsTransparent);
  // Builds button 1 from the fields AddButtonEx accepts. Description, the over and down pictures,
  // AlwaysShowCaption and GroupID are set by the calls after it, so every one of the 16 button
  // keys is written.
  tb->AddButtonEx(QStringLiteral("k"), tbbsPlaceholder, p, QStringLiteral("tip"), 0x00FF00, false,
                  QStringLiteral("c"), true, false, 9, false);
  tb->SetButtonDescription(1, QStringLiteral("d"));
  tb->SetButtonPictureOver(1, p);
  tb->SetButtonPictureDown(1, p);
  tb->SetButtonAlwaysShowCaption(1, true);
  tb->SetButtonGroupID(1, 4);

  PropertyBag bag;
  tb->WriteProperties(bag);
  QStringList expected;
  // Checks each key's stored type on its own, with the key as the failure message, and builds the
  // expected order for the comparison after the loop.
  for (const auto& [key, type] : keys) {
    expected << QLatin1String(key);
    EXPECT_EQ(bag.Read(QLatin1String(key)).metaType().id(), type) << key;
  }
  EXPECT_EQ(bag.Keys(), expected);
  // The newlines on both sides pin a whole line of the text form: key, type tag int16, value. This
  // also shows the type tag is written out beside each value.
  EXPECT_TRUE(StoredPropertiesText(bag).contains("\nButtonCount = int16 1\n"));
}

// InitProperties resets a toolbar that already has changes and buttons. The two buttons are
// dropped, Flat goes back to Standard, and both fonts come from the site's ambient font.
TEST_F(ToolbarPersistTest, InitPropertiesGivesTheDocumentedDefaults) {
  tb->SetAppearance(ifcaFlat);
  AddButtons(2);
  tb->InitProperties();
  EXPECT_EQ(tb->ButtonCount(), 0);
  EXPECT_EQ(tb->BorderStyle(), tbbsRaised);
  EXPECT_EQ(tb->Appearance(), ifcaStandard);
  EXPECT_EQ(tb->BackColor(), 0x8000000Fu);
  EXPECT_EQ(tb->CaptionAlignment(), ifcaCaptionOnRight);
  EXPECT_EQ(tb->CaptionOptions(), iftoShowLabels);
  EXPECT_TRUE(tb->PlaySounds() && tb->ShowToolTips() && tb->DisabledText3D());
  EXPECT_TRUE(tb->Redraw());
  EXPECT_EQ(tb->Font(), site.font);
  EXPECT_EQ(tb->ToolTipFont(), site.font);
}

// Writes a full bag, reads it into a Fresh toolbar, and writes again. The two bags must hold the
// same keys in the same order with equal values, and spot checks confirm the getters agree.
TEST_F(ToolbarPersistTest, ReadPropertiesRestoresEveryPropertyAndButtonField) {
  QImage img(16, 16, QImage::Format_RGB32);
  img.fill(qRgb(10, 20, 30));
  const PicturePtr pic = MakePicture(img);
  tb->SetBorderStyle(tbbsFrame);
  tb->SetAppearance(ifcaFlat);
  tb->SetButtonGap(4);
  tb->SetCaptionAlignment(ifcaCaptionOnBottom);
  tb->SetHotTracking(true);
  tb->SetFixedSize(33.5f);
  QFont tipFont(QStringLiteral("DejaVu Serif"), 11);
  tb->SetToolTipFont(&tipFont);
  tb->AddButtonEx(QStringLiteral("open"), tbbsButton, pic, QStringLiteral("Open a ROM"), 0x00FF00,
                  false, QStringLiteral("Open"), true, false, 0, true);
  tb->AddButtonEx(QStringLiteral("ph"), tbbsPlaceholder, {}, {}, 0xFF00FF, true, {}, false, true,
                  40, false);
  tb->SetButtonDescription(1, QStringLiteral("free text"));
  tb->SetButtonGroupID(1, 7);
  tb->SetButtonAlwaysShowCaption(1, true);
  tb->SetButtonPictureOver(1, pic);

  PropertyBag bag;
  tb->WriteProperties(bag);
  // Fresh skips InitProperties, so a field that ReadProperties leaves unset would show up as a
  // difference between bag and again.
  auto copy = Fresh();
  copy->ReadProperties(bag);
  PropertyBag again;
  copy->WriteProperties(again);
  EXPECT_EQ(again.Keys(), bag.Keys());
  for (const QString& key : bag.Keys())
    EXPECT_EQ(again.Read(key), bag.Read(key)) << key.toStdString();

  EXPECT_EQ(copy->BorderStyle(), tbbsFrame);
  EXPECT_EQ(copy->ButtonCount(), 2);
  // The button was keyed "open", so looking it up as "OPEN" shows that key lookup ignores case.
  EXPECT_EQ(copy->ButtonToolTipText(QStringLiteral("OPEN")), QStringLiteral("Open a ROM"));
  EXPECT_EQ(copy->ButtonPicture(1), pic) << "pictures are shared references";
  // The 40 given to AddButtonEx for the placeholder button comes back as ButtonPlaceholderWidth.
  EXPECT_EQ(copy->ButtonPlaceholderWidth(2), 40);
  EXPECT_FALSE(copy->ButtonVisible(2));
  EXPECT_EQ(copy->ToolTipFont(), tipFont);
  EXPECT_TRUE(copy->Redraw());
}

// Checks that a hand-built bag with lowercase keys is still read.
TEST_F(ToolbarPersistTest, KeysAreReadWithoutRegardToCase) {
  PropertyBag bag;
  // The count is written as a plain int, not the int16 WriteProperties stores, and the bag path
  // still accepts it. The file parser below refuses an int32 for a 16-bit key, so only that parser
  // is strict about width.
  bag.Write(QStringLiteral("buttoncount"), 2);
  bag.Write(QStringLiteral("buttonkey2"), QStringLiteral("Exit"));
  bag.Write(QStringLiteral("buttoncaption2"), QStringLiteral("Exit"));
  bag.Write(QStringLiteral("borderstyle"), 0);
  bag.Write(QStringLiteral("autosize"), true);
  // Set before Fresh and ReadProperties, since the site's Align is what overrides the stored
  // autosize true.
  site.align = 1;  // docked: AutoSize comes up false
  auto t = Fresh();
  t->ReadProperties(bag);
  // "exit" finds button 2 keyed "Exit", so keys read from the bag keep their case-blind lookup.
  EXPECT_EQ(t->KeyToIndex(QStringLiteral("exit")), 2);
  // A stored borderstyle of 0 reads back as tbbsNone.
  EXPECT_EQ(t->BorderStyle(), tbbsNone);
  EXPECT_FALSE(t->AutoSize());
  // The bag has no keys for button 1 at all, so that button comes up with default fields such as
  // tbbsButton style.
  EXPECT_EQ(t->ButtonStyle(1), tbbsButton);
}

// Draws a 16 x 16 magenta square with an 8 x 8 block of the given colour at (4, 4), so pictures
// differ only in that inner block. Magenta is 0xFF00FF in OLE order too, the mask colour given to
// the Open button.
PicturePtr Square(QColor color) {
  QImage image(16, 16, QImage::Format_RGB32);
  image.fill(QColor(255, 0, 255));
  QPainter(&image).fillRect(4, 4, 8, 8, color);
  return MakePicture(image);
}

// Saves a toolbar to a file and loads it into a second toolbar, then compares the two toolbars'
// bags key by key.
TEST(StoredControl, WritingThenReadingAFileGivesTheSameControl) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("frmTest.tlbToolbar.tolvar"));
  QWidget parent;
  // Both toolbars are children of parent, so they are deleted with it. Neither gets a site, unlike
  // the fixture's tb.
  auto* first = new asxToolbar(&parent);
  first->InitProperties();
  first->SetBorderStyle(tbbsFrame);
  first->SetAppearance(ifcaFlat);
  first->SetButtonGap(3);
  first->SetBackColor(0x00C0E0F0);
  first->AddButtonEx(QStringLiteral("Open"), tbbsButton, Square(Qt::blue), QStringLiteral("Open"),
                     0xFF00FF, true, QStringLiteral("\u00d6ffnen"));
  first->AddButtonEx(QStringLiteral("Sep"), tbbsSeparator);
  first->AddButtonEx(QStringLiteral("Grid"), tbbsButton, Square(Qt::red));
  first->SetButtonPictureOver(3, Square(Qt::green));
  first->SetButtonGroupID(3, 5);
  first->SetButtonChecked(3, true);
  first->SetButtonDescription(1, QStringLiteral("Stra\u00dfe \"1\"\nzwei"));
  first->SaveStoredProperties(path);

  auto* second = new asxToolbar(&parent);
  second->LoadStoredProperties(path);
  PropertyBag a, b;
  first->WriteProperties(a);
  second->WriteProperties(b);
  ASSERT_EQ(a.Keys(), b.Keys());
  for (const QString& key : a.Keys()) {
    SCOPED_TRACE(key.toStdString());
    const QVariant va = a.Read(key), vb = b.Read(key);
    // Pictures are compared by their images, because loading a file decodes new picture objects.
    // Every other value is compared by QVariant equality.
    if (va.metaType() == QMetaType::fromType<PicturePtr>())
      EXPECT_EQ(va.value<PicturePtr>()->image, vb.value<PicturePtr>()->image);
    else
      EXPECT_EQ(va, vb);
  }
  EXPECT_EQ(second->KeyToIndex(QStringLiteral("grid")), 3);
  // Button 3 was checked in group 5 before saving, and it is still the group's current button
  // after loading.
  EXPECT_EQ(second->CurrentGroupID(5), 3);
}

TEST_F(ToolbarPersistTest, DamagedFilesAreRefusedNamingTheLineAndLeaveTheControlAsItWas) {
  const struct {
    const char* why;
    const char* body;  // after the header line
    const char* key;
    const char* says;
  } cases[] = {
      {"unknown key", "ButtonCount = int16 0\nColour = color 0x00000000\nend\n", "Colour",
       "line 3: unknown key"},
      {"wrong type", "BorderStyle = string \"3\"\nend\n", "BorderStyle",
       "line 2: a int32 value is expected"},
      {"16-bit key as 32-bit", "\nButtonGap = int32 4\nend\n", "ButtonGap", "line 3: a int16"},
      {"button past the count", "ButtonCount = int16 1\nButtonKey2 = string \"x\"\nend\n",
       "ButtonKey2", "line 3: button 2 is past ButtonCount (1)"},
      {"button keys without a count", "ButtonKey1 = string \"x\"\nend\n", "ButtonKey1",
       "past ButtonCount (0)"},
      {"negative count", "ButtonCount = int16 -2\nend\n", "ButtonCount",
       "line 2: -2 is not a number of buttons"},
      {"button number with a leading zero",
       "ButtonCount = int16 1\nButtonKey01 = string \"\"\nend\n", "ButtonKey01", "unknown key"},
      {"cut short", "ButtonCount = int16 1\nButtonKey1 = string \"Sa", "ButtonKey1",
       "line 3: unterminated"},
      {"picture missing", "MouseIcon = picture icon \"gone.png\"\nend\n", "MouseIcon",
       "line 2: picture file gone.png is missing"},
  };
  QTemporaryDir dir;
  // tb holds two buttons before each load. ButtonCount is still 2 after every refused file, so a
  // failing load applies none of the lines it read before the bad one.
  AddButtons(2);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    const QString path = dir.filePath(QStringLiteral("bad.tolvar"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // Every file starts with the same header line that the loader expects, followed by the case's
    // body.
    file.write(QByteArray("tolvar-properties 1\n") + c.body);
    file.close();
    try {
      tb->LoadStoredProperties(path);
      ADD_FAILURE() << "accepted";
    } catch (const StoredPropertiesError& e) {
      // The key reported must be the one on the bad line, such as ButtonKey2 in the past-the-count
      // case.
      EXPECT_EQ(e.key(), QString::fromLatin1(c.key));
      EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QString::fromLatin1(c.says))) << e.what();
    }
    EXPECT_EQ(tb->ButtonCount(), 2);
  }
}

// Checks that a FIFO and a directory are both refused with "not a regular file". Opening a FIFO
// for reading blocks until a writer appears, so the check must happen before the file is read.
TEST_F(ToolbarPersistTest, OnlyRegularFilesAreRead) {
  QTemporaryDir dir;
  const QString fifo = dir.filePath(QStringLiteral("fifo.tolvar"));
  ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  for (const QString& path : {fifo, dir.path()}) {
    SCOPED_TRACE(path.toStdString());
    try {
      tb->LoadStoredProperties(path);
      ADD_FAILURE() << "accepted";
    } catch (const StoredPropertiesError& e) {
      EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("not a regular file")))
          << e.what();
    }
  }
}

}  // namespace
}  // namespace tolvar::testing
