#pragma once
// What the host window tells a control about itself, and hears back from it.

#include <QApplication>
#include <QFont>
#include <QString>

#include <cstdint>

namespace tolvar {

class IToolbarSite {
 public:
  virtual ~IToolbarSite() = default;

  /// False while the host designs the form (design time), true at run time.
  [[nodiscard]] virtual bool UserMode() const = 0;
  [[nodiscard]] virtual QFont AmbientFont() const = 0;
  /// Non-zero while the host docks the control along one of its edges.
  [[nodiscard]] virtual int32_t Align() const = 0;
  /// A persisted property changed, so the host's form is dirty.
  virtual void PropertyChanged(const QString& name) = 0;
  /// The host-provided tooltip text of the control (its extender property).
  virtual void SetExtenderToolTipText(const QString& text) = 0;
};

/// The site a control uses when its host gives none: run time, the application font, not docked.
class DefaultToolbarSite : public IToolbarSite {
 public:
  [[nodiscard]] bool UserMode() const override { return true; }
  [[nodiscard]] QFont AmbientFont() const override { return QApplication::font(); }
  [[nodiscard]] int32_t Align() const override { return 0; }
  void PropertyChanged(const QString&) override {}
  void SetExtenderToolTipText(const QString&) override {}
};

}  // namespace tolvar
