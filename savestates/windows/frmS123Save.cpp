/*
 * Shows twelve savestate values, each as a label, a text box and a SpinControl. The spin control's
 * value is the bound field; the text box only shows it in the chosen base. Typing passes through
 * eventFilter/FilterKey and TextChanged, which normalizes the text, sets the spin control and
 * reports Changed. Moving the spin control goes through SpinChanged, which rewrites the text and
 * reports Changed. Loaded values arrive through BindCustom. Both handlers return at once while
 * Binder().Showing() holds, so values the window sets inside AsProgram are not reported as edits.
 */
#include "savestates/windows/frmS123Save.h"

#include "savestates/SavestateWindows.h"
#include "savestates/core/EmulatorStateStore.h"
#include "savestates/core/PlaceNumberCodec.h"
#include "savestates/core/SavestateLayouts.h"
#include "savestates/windows/SpinControl.h"
#include "savestates/windows/frmS123SaveTexts.h"
#include "ui/platform/QtText.h"
#include "ui/platform/Settings.h"

#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabBar>
#include <QVBoxLayout>

namespace zelvane {
namespace {

QString Text(const char* text) {
  return QString::fromLatin1(text);
}

QString Text(std::string_view text) {
  return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

frmS123Save::frmS123Save(QWidget* parent)
    : EditorWindow(S123SaveLayout(SavestateLayout::Genecyst), S123SaveInitialValues(),
                   SavestateToolbarFile("frmS123Save"), parent) {
  SetChecksumAfterSave(false);
  // Only the exact text "1" selects decimal; an absent or any other setting shows hexadecimal.
  base_ = GetSetting(Text(s123save::kSettingSection), Text(s123save::kSettingKey)) ==
                  QStringLiteral("1")
              ? NumberBase::Decimal
              : NumberBase::Hexadecimal;
  QWidget* frame =
      AddFrame(Text(s123save::kFrameArray), Text(s123save::kTab), Text(s123save::kTabToolTip));
  TabStrip()->setTabData(0, Text(s123save::kTabKey));
  BuildItems(frame);
  // The bindings made in BuildItems have to exist before the initial values (all 0) are pushed.
  // ShowEveryItem then writes the texts in the chosen base.
  ProcessInitialValues();
  ShowEveryItem();
  SetDesignSize(QSize(440, 420));
}

void frmS123Save::BuildItems(QWidget* frame) {
  auto* outer = new QHBoxLayout(frame);
  auto* grid = new QGridLayout;
  grid->setVerticalSpacing(2);
  outer->addLayout(grid);
  const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  for (int item = 0; item < kItems; ++item) {
    const QString label = Text(kMiscItems[static_cast<std::size_t>(item)].label);
    // Named as the layout names the item: the label's words without its colon.
    const QString name =
        QString::fromStdString(Model().Layout().fields[static_cast<std::size_t>(item)].label);
    lblMiscText[item] = new QLabel(label);
    lblMiscText[item]->setObjectName(Indexed("lblMiscText", item));
    auto* box = txtMisc[item] = new QLineEdit(QStringLiteral("0"));
    box->setObjectName(Indexed("txtMisc", item));
    box->setFont(fixed);
    // Room for six fixed-pitch digits plus 12 pixels of frame and padding.
    box->setFixedWidth(QFontMetrics(fixed).horizontalAdvance(QStringLiteral("000000")) + 12);
    box->setAccessibleName(name);
    // Typed characters pass the key filter; an input method would go around it.
    box->setAttribute(Qt::WA_InputMethodEnabled, false);
    box->installEventFilter(this);
    lblMiscText[item]->setBuddy(box);
    auto* spin = vscMisc[item] = new SpinControl;
    spin->setObjectName(Indexed("vscMisc", item));
    const Place place = *ParsePlace(kMiscItems[static_cast<std::size_t>(item)].place);
    // The top of the range is the place width's maximum, and TextChanged passes that same maximum
    // to ReadTypedNumber as the cap.
    spin->setRange(0, static_cast<int>(PlaceMaximum(place.type)));
    // Matches the text box's height, so the arrows sit level with their row.
    spin->setFixedHeight(box->sizeHint().height());
    spin->setAccessibleName(name);
    grid->addWidget(lblMiscText[item], item, 0);
    grid->addWidget(box, item, 1);
    grid->addWidget(spin, item, 2);
    connect(box, &QLineEdit::textChanged, this, [this, item] { TextChanged(item); });
    connect(spin, &SpinControl::valueChanged, this, [this, item] { SpinChanged(item); });
    BindCustom(spin, [this, item](const FieldValue& value) {
      // An unchanged value leaves the text as the user typed it. Otherwise the spin control takes
      // the loaded value and the text is rewritten in the current base.
      if (vscMisc[item]->value() == value.number) return;
      vscMisc[item]->setValue(static_cast<int>(value.number));
      ShowItem(item);
    });
  }
  // A stretching row below the last item keeps the twelve rows packed at the top.
  grid->setRowStretch(kItems, 1);
  auto* side = new QVBoxLayout;
  side->addWidget(BuildDisplay());
  side->addStretch(1);
  outer->addSpacing(16);
  outer->addLayout(side);
  outer->addStretch(1);
}

QWidget* frmS123Save::BuildDisplay() {
  auto* frame = new QGroupBox(Text(s123save::kDisplayFrame));
  frame->setObjectName(QStringLiteral("fraDisplay"));
  auto* layout = new QVBoxLayout(frame);
  const char* const captions[] = {s123save::kHexadecimal, s123save::kDecimal};
  for (int option = 0; option < 2; ++option) {
    optDisplay[option] = new QRadioButton(Text(captions[option]));
    optDisplay[option]->setObjectName(Indexed("optDisplay", option));
    layout->addWidget(optDisplay[option]);
    connect(optDisplay[option], &QRadioButton::clicked, this, &frmS123Save::DisplayClicked);
  }
  // setChecked emits no `clicked`, so DisplayClicked does not run and the setting is not written
  // again.
  optDisplay[base_ == NumberBase::Decimal ? 1 : 0]->setChecked(true);
  return frame;
}

void frmS123Save::KGenOn() {
  UseStateLayout(SavestateLayout::KGen);
}

void frmS123Save::KGenOff() {
  UseStateLayout(SavestateLayout::Genecyst);
}

void frmS123Save::OtherEmulatorOn() {
  UseStateLayout(SavestateLayout::OtherEmulator);
}

void frmS123Save::UseStateLayout(SavestateLayout layout) {
  // Set before UseLayout, so StateLayout() and KGenLayout() already report the new layout while
  // the fields are re-bound.
  layout_ = layout;
  UseLayout(S123SaveLayout(layout), SavestateStoreOpener(layout));
}

void frmS123Save::ProcessRom() {
  (void)LoadFields();
  ShowEveryItem();
}

bool frmS123Save::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    for (int item = 0; item < kItems; ++item) {
      // Only key presses on one of the twelve text boxes are filtered; everything else goes to
      // EditorWindow.
      if (watched == txtMisc[item]) return FilterKey(item, static_cast<QKeyEvent&>(*event));
    }
  }
  return EditorWindow::eventFilter(watched, event);
}

// True drops the key. Arrows and page keys step the value; a typed character passes only when it
// is a digit of the base. Editing keys, shortcuts and backspace (a control character) pass.
bool frmS123Save::FilterKey(int item, QKeyEvent& key) {
  const auto step = [this, item](QAbstractSlider::SliderAction action) {
    vscMisc[item]->triggerAction(action);
    return true;
  };
  switch (key.key()) {
    case Qt::Key_Up:
      return step(QAbstractSlider::SliderSingleStepAdd);
    case Qt::Key_Down:
      return step(QAbstractSlider::SliderSingleStepSub);
    case Qt::Key_PageUp:
      return step(QAbstractSlider::SliderPageStepAdd);
    case Qt::Key_PageDown:
      return step(QAbstractSlider::SliderPageStepSub);
    default:
      break;
  }
  // Ctrl, Alt and Meta keys pass, so a shortcut such as paste can bring in any text. TextChanged
  // still normalizes what arrives.
  if (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
  const QString text = key.text();
  for (const QChar c : text) {
    // Control characters such as backspace (0x08) and delete (0x7F) are never refused.
    if (c.unicode() < 0x20 || c.unicode() == 0x7F) continue;
    if (!AcceptsCharacter(c.toLatin1(), base_)) return true;
  }
  return false;
}

void frmS123Save::TextChanged(int item) {
  if (Binder().Showing()) return;
  QLineEdit* box = txtMisc[item];
  // The typed text is read in the current base and capped at the spin control's maximum. `read`
  // holds both the normalized text and the number.
  const TypedNumber read = ReadTypedNumber(box->text().toLatin1().toStdString(), base_,
                                           static_cast<std::uint32_t>(vscMisc[item]->maximum()));
  const QString shown = QString::fromLatin1(read.text);
  if (box->text() != shown) box->setText(shown);  // runs these steps again, to the same end
  // The up-down control follows what was typed without writing the text back.
  Binder().AsProgram([&] { vscMisc[item]->setValue(static_cast<int>(read.value)); });
  // Reports the spin control's value after setValue, which QAbstractSlider has clamped to the
  // range.
  Changed(IndexOf(vscMisc[item]), FieldValue{.number = vscMisc[item]->value()});
}

void frmS123Save::SpinChanged(int item) {
  if (Binder().Showing()) return;
  // The user moved the arrows, so the text follows before the change is reported.
  ShowItem(item);
  Changed(IndexOf(vscMisc[item]), FieldValue{.number = vscMisc[item]->value()});
}

void frmS123Save::ShowItem(int item) {
  Binder().AsProgram([this, item] {
    txtMisc[item]->setText(QString::fromLatin1(
        FormatNumber(static_cast<std::uint32_t>(vscMisc[item]->value()), base_)));
  });
}

void frmS123Save::ShowEveryItem() {
  for (int item = 0; item < kItems; ++item) ShowItem(item);
}

void frmS123Save::DisplayClicked() {
  // Option 0 is hexadecimal, saved as "0"; option 1 is decimal, saved as "1", the same values the
  // constructor reads.
  const bool hexadecimal = optDisplay[0]->isChecked();
  base_ = hexadecimal ? NumberBase::Hexadecimal : NumberBase::Decimal;
  ShowEveryItem();
  SaveSetting(Text(s123save::kSettingSection), Text(s123save::kSettingKey),
              hexadecimal ? QStringLiteral("0") : QStringLiteral("1"));
}

}  // namespace zelvane
