/*
 * Turns the control's numbered errors into one of two outcomes: a thrown TolvarError at run time,
 * or a message box at design time. A missing text falls back to PlatformErrorText, and ErrorSource
 * builds the source from the title and the member. Three function-local sinks can replace the
 * message box, the warning log and the system beep. Each Set call replaces the previous sink, and
 * an empty function brings back the default, because every use first tests the function for
 * emptiness.
 */
#include "toolbar/ErrorReporting.h"

#include <tolvar/Error.h>
#include <tolvar/Identity.h>

#include <QApplication>
#include <QMessageBox>

namespace tolvar {
namespace {

// Function-local statics exist on first use, whatever the order of static initialisation.
MessageSink& Sink() {
  static MessageSink sink;
  return sink;
}

EventErrorSink& EventSink() {
  static EventErrorSink sink;
  return sink;
}

std::function<void()>& BeepSinkRef() {
  static std::function<void()> sink;
  return sink;
}

QString Title() {
  return QString::fromLatin1(kErrorTitle.data(), static_cast<qsizetype>(kErrorTitle.size()));
}

// Number 380 with an empty text shows "Invalid property value (380)". The body goes to the message
// sink when one is set, otherwise to a critical box over the active window.
void ShowDesignMessage(const QString& title, int32_t number, const QString& text) {
  const QString body =
      QStringLiteral(
          "An unexpected application error has occured!\n\n%1 (%2)\n\n"
          "Please contact the Tolvar technical support and quote the information above.")
          .arg(text.isEmpty() ? PlatformErrorText(number) : text)
          .arg(number);
  if (Sink()) {
    Sink()(title, body);
    return;
  }
  QMessageBox::critical(QApplication::activeWindow(), title, body);
}

}  // namespace

// Numbers without a case, kErrKeyNotFound among them, get the generic wording.
QString PlatformErrorText(int32_t number) {
  switch (number) {
    case kErrSubscript:
      return QStringLiteral("Subscript out of range");
    case kErrInvalidValue:
      return QStringLiteral("Invalid property value");
    case kErrObjectRequired:
      return QStringLiteral("Object required");
    case kErrInvalidPicture:
      return QStringLiteral("Invalid picture");
    default:
      return QStringLiteral("Application-defined or object-defined error");
  }
}

// For example, "Refresh" gives the title plus ":Refresh", and an empty member gives the title
// alone.
QString ErrorSource(const QString& member) {
  return member.isEmpty() ? Title() : Title() + QLatin1Char(':') + member;
}

void RaisePropertyError(bool designTime, const QString& member, int32_t number,
                        const QString& text) {
  if (designTime) {
    ShowDesignMessage(Title(), number, text);
    return;
  }
  // At design time ShowDesignMessage supplies the fallback text; here the thrown error gets it.
  throw TolvarError(number, ErrorSource(member), text.isEmpty() ? PlatformErrorText(number) : text);
}

// Unlike RaisePropertyError, the design message is titled with the procedure's source, and the
// thrown text is kept as given, even when empty.
void ReportInternalError(bool designTime, const QString& procedure, int32_t number,
                         const QString& text) {
  if (designTime) {
    ShowDesignMessage(ErrorSource(procedure), number, text);
    return;
  }
  throw TolvarError(number, ErrorSource(procedure), text);
}

// A TolvarError keeps its own number, source and text. Any other exception gets number 0, the
// procedure's source and its what() text.
void ReportEventError(bool designTime, const QString& procedure, const std::exception& error) {
  const auto* te = dynamic_cast<const TolvarError*>(&error);
  const int32_t number = te ? te->number() : 0;
  const QString source = te ? te->source() : ErrorSource(procedure);
  const QString text = te ? te->text() : QString::fromLocal8Bit(error.what());
  if (designTime) {
    ShowDesignMessage(source, number, text);
    return;
  }
  // An empty text with number 9 gives "Subscript out of range (9)".
  const QString line =
      QStringLiteral("%1 (%2)").arg(text.isEmpty() ? PlatformErrorText(number) : text).arg(number);
  if (EventSink()) {
    EventSink()(source, line);
    return;
  }
  qWarning("%s: %s", qUtf8Printable(source), qUtf8Printable(line));
}

void SetEventErrorSink(EventErrorSink sink) {
  EventSink() = std::move(sink);
}

void SetDesignMessageSink(MessageSink sink) {
  Sink() = std::move(sink);
}

void SetBeepSink(std::function<void()> sink) {
  BeepSinkRef() = std::move(sink);
}

void Beep() {
  if (BeepSinkRef()) {
    BeepSinkRef()();
    return;
  }
  QApplication::beep();
}

}  // namespace tolvar
