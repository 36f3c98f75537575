#pragma once
// The numbered error a toolbar member raises to its caller at run time.

#include <QString>

#include <cstdint>
#include <stdexcept>

namespace tolvar {

class TolvarError : public std::runtime_error {
 public:
  TolvarError(int32_t number, QString source, QString text)
      : std::runtime_error(text.toStdString()),
        number_(number),
        source_(std::move(source)),
        text_(std::move(text)) {}

  [[nodiscard]] int32_t number() const { return number_; }
  /// "Tolvar.asxToolbar:" followed by the member, e.g. "Tolvar.asxToolbar:KeyToIndex".
  [[nodiscard]] const QString& source() const { return source_; }
  [[nodiscard]] const QString& text() const { return text_; }

 private:
  int32_t number_;
  QString source_;
  QString text_;
};

}  // namespace tolvar

namespace tolvar {

/// A stored-properties file that cannot be read: names the file and, where known, the key.
class StoredPropertiesError : public std::runtime_error {
 public:
  StoredPropertiesError(QString file, QString key, QString what)
      : std::runtime_error(Compose(file, key, what).toStdString()),
        file_(std::move(file)),
        key_(std::move(key)) {}

  [[nodiscard]] const QString& file() const { return file_; }
  [[nodiscard]] const QString& key() const { return key_; }

 private:
  static QString Compose(const QString& file, const QString& key, const QString& what) {
    return key.isEmpty() ? QStringLiteral("%1: %2").arg(file, what)
                         : QStringLiteral("%1: key \"%2\": %3").arg(file, key, what);
  }

  QString file_;
  QString key_;
};

}  // namespace tolvar
