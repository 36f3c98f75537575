// The ROM badges: a rounded tile in the game's own colours with a short mark, drawn in code.
#include "ui/widgets/ImageList.h"

#include "catalog/EditorKinds.h"

#include <QFont>
#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <vector>

namespace zelvane {
namespace {

// Gradient colours for each key, from the top of the tile to the bottom.
struct Colours {
  std::string_view key;
  QRgb top;
  QRgb bottom;
  bool ring;  // a gold ring behind the mark
};

// Keys here are matched exactly; a key missing from this table gets a grey tile without a ring.
constexpr Colours kColours[] = {
    {"S1", 0x3f7fe0, 0x12357a, true},    {"S1K", 0x3f7fe0, 0xb3202a, false},
    {"S2", 0x2f5fd0, 0x0d1f66, true},    {"S2v1.54", 0x6a6ad8, 0x2a2a70, false},
    {"S2K", 0x2f5fd0, 0xb3202a, false},  {"S3", 0x22a0b0, 0x0c4a5a, true},
    {"S3K", 0x22a0b0, 0xb3202a, true},   {"SK", 0xe04848, 0x7a1010, true},
    {"S3D", 0x3ab04a, 0x145a1e, false},  {"SCR", 0xf0a020, 0x9a4a08, false},
    {"SSB", 0xb050d0, 0x4a1462, true},   {"SO", 0xe07040, 0x7a2a10, false},
    {"SCOM", 0x70808e, 0x2c343c, false}, {"U", 0xa0a0a0, 0x505050, false},
};

struct Mark {
  std::string_view key;
  std::string_view mark;
  std::string_view small;  // second, smaller line; may be empty
};

// The codes without an editor; an editor's code takes its mark from the table of editor kinds.
constexpr Mark kOtherMarks[] = {
    {"S1K", "1", "+K"}, {"S2K", "2", "+K"},  {"S3D", "3D", ""},  {"SCR", "CR", ""},
    {"SSB", "SB", ""},  {"SO", "K", "solo"}, {"SCOM", "CO", ""}, {"U", "?", ""},
};

struct Badge {
  QString key;
  QString mark;
  QString small;
  Colours colours;
};

QString Text(std::string_view text) {
  // The length is passed explicitly because a string_view need not end in a null character.
  return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

Badge MakeBadge(std::string_view key, std::string_view mark, std::string_view small) {
  // Looks the key up by the key field of each row and falls back to a grey tile with no ring.
  const auto* colours = std::ranges::find(kColours, key, &Colours::key);
  const Colours grey{key, 0xa0a0a0, 0x505050, false};
  return {Text(key), Text(mark), Text(small), colours == std::end(kColours) ? grey : *colours};
}

std::vector<Badge> Badges() {
  std::vector<Badge> badges;
  // Editor kinds come first, in their table order and only those with a badge mark, and the other
  // codes follow; this is the order of RomPictureKeys and of the list.
  for (const RomEditorKind& row : RomEditorKinds()) {
    if (!row.badgeMark.empty())
      badges.push_back(MakeBadge(row.code, row.badgeMark, row.badgeSmall));
  }
  for (const Mark& other : kOtherMarks)
    badges.push_back(MakeBadge(other.key, other.mark, other.small));
  return badges;
}

void DrawTile(QPainter& p, const Badge& badge, int size) {
  // The tile is inset by 1 pixel so its 1-pixel outline stays inside the picture; at size 48 it is
  // 46 pixels square with a corner radius of 8.
  const QRectF tile(1, 1, size - 2, size - 2);
  QLinearGradient fill(tile.topLeft(), tile.bottomLeft());
  fill.setColorAt(0, QColor(badge.colours.top));
  fill.setColorAt(1, QColor(badge.colours.bottom));
  p.setPen(QPen(QColor(0x20, 0x20, 0x20), 1));
  p.setBrush(fill);
  p.drawRoundedRect(tile, size / 6.0, size / 6.0);
  // A translucent white inner outline, 1.5 pixels further in and with a slightly smaller radius,
  // gives the tile a bevelled edge.
  p.setPen(QPen(QColor(255, 255, 255, 110), 1));
  p.setBrush(Qt::NoBrush);
  p.drawRoundedRect(tile.adjusted(1.5, 1.5, -1.5, -1.5), size / 7.0, size / 7.0);
}

void DrawRing(QPainter& p, int size) {
  // At size 48 the ring has a 4-pixel pen and a radius of about 15.4, centred on the tile.
  p.setPen(QPen(QColor(0xf5, 0xc8, 0x30), size / 12.0));
  p.setBrush(Qt::NoBrush);
  const qreal r = size * 0.32;
  p.drawEllipse(QPointF(size / 2.0, size / 2.0), r, r);
}

void DrawMark(QPainter& p, const Badge& badge, int size) {
  const bool twoLines = !badge.small.isEmpty();
  QFont font = QGuiApplication::font();
  font.setBold(true);
  const QString& mark = badge.mark;
  // Single characters get a larger font than longer marks: at size 48, 26 pixels against 19, since
  // the cast truncates.
  font.setPixelSize(static_cast<int>(size * (mark.size() > 1 ? 0.40 : 0.55)));
  p.setFont(font);
  // With a second line the mark is centred in the top 72 percent; the small line spans 62 to 92
  // percent, so the two overlap a little.
  const QRectF markBox(0, 0, size, twoLines ? size * 0.72 : size);
  p.setPen(QColor(0, 0, 0, 120));
  // A translucent dark copy one pixel down and to the right, drawn first, acts as a shadow under
  // the white mark.
  p.drawText(markBox.translated(1, 1), Qt::AlignCenter, mark);
  p.setPen(Qt::white);
  p.drawText(markBox, Qt::AlignCenter, mark);
  if (!twoLines) return;
  font.setPixelSize(static_cast<int>(size * 0.22));
  p.setFont(font);
  p.setPen(QColor(0xff, 0xf0, 0xa0));
  p.drawText(QRectF(0, size * 0.62, size, size * 0.3), Qt::AlignCenter, badge.small);
}

QPixmap Paint(const Badge& badge, int size) {
  QPixmap picture(size, size);
  // A new QPixmap's contents are undefined, so it is cleared to transparent to keep the corners
  // outside the rounded tile see-through.
  picture.fill(Qt::transparent);
  QPainter p(&picture);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  // Order matters: the ring goes over the tile and the mark over the ring.
  DrawTile(p, badge, size);
  if (badge.colours.ring) DrawRing(p, size);
  DrawMark(p, badge, size);
  return picture;
}

}  // namespace

QStringList RomPictureKeys() {
  QStringList keys;
  for (const Badge& badge : Badges()) keys << badge.key;
  return keys;
}

ImageList MakeRomPictures(int size) {
  ImageList list;
  // Each picture is drawn at once, not through the lazy constructor; a key listed twice keeps its
  // last picture.
  for (const Badge& badge : Badges()) list.Add(badge.key, Paint(badge, size));
  return list;
}

}  // namespace zelvane
