#pragma once
// A band container across the top of a window: bands side by side in one row, each holding one
// child. A band that may be resized shows a gripper; the last band runs to the right edge.

#include <QList>
#include <QString>
#include <QWidget>

namespace zelvane {

struct BandLayout {
  QString key;
  QWidget* child = nullptr;
  int minWidth = 0;   // pixels, the child's least width
  int minHeight = 0;  // pixels, the child's least height
  int width = 0;      // pixels, the band's width
  bool fixedSize = false;
};

class Coolbar : public QWidget {
  Q_OBJECT

 public:
  explicit Coolbar(QWidget* parent = nullptr);

  void AddBand(const BandLayout& layout);
  [[nodiscard]] int BandCount() const { return static_cast<int>(bands_.size()); }
  /// The band with this key (compared without regard to case), or null.
  [[nodiscard]] QWidget* Band(const QString& key) const;
  [[nodiscard]] QWidget* BandChild(const QString& key) const;
  /// Widens (or narrows) a band; it never gets narrower than its child's least width.
  void SetBandWidth(const QString& key, int width);
  /// Puts `child` into the band in place of its current child, which is deleted.
  void ReplaceBandChild(const QString& key, QWidget* child);

  [[nodiscard]] QSize sizeHint() const override;
  [[nodiscard]] QSize minimumSizeHint() const override;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  struct Entry {
    BandLayout layout;
    QWidget* frame = nullptr;
  };
  [[nodiscard]] qsizetype IndexOf(const QString& key) const;
  [[nodiscard]] const Entry* Find(const QString& key) const;
  [[nodiscard]] int RowHeight() const;
  void LayOut();

  QList<Entry> bands_;
};

}  // namespace zelvane
