#pragma once
// How the control reports its numbered errors: raised to the caller at run time, a message box
// at design time.

#include <QString>

#include <cstdint>
#include <exception>
#include <functional>

namespace tolvar {

inline constexpr int32_t kErrSubscript = 9;
inline constexpr int32_t kErrInvalidValue = 380;
inline constexpr int32_t kErrObjectRequired = 424;
inline constexpr int32_t kErrInvalidPicture = 481;
inline constexpr int32_t kErrKeyNotFound = 35601;
inline constexpr int32_t kErrAutoSizeDocked = static_cast<int32_t>(0x80040001);

/// Our wording for the numbered errors that come without a text of their own.
QString PlatformErrorText(int32_t number);

/// "Tolvar.asxToolbar" plus ":" and the member when one is given.
QString ErrorSource(const QString& member);

/// Run time: throws TolvarError. Design time: shows the message box and returns.
void RaisePropertyError(bool designTime, const QString& member, int32_t number,
                        const QString& text = {});

/// An unexpected failure inside a drawing procedure ("Refresh", "RefreshButton").
void ReportInternalError(bool designTime, const QString& procedure, int32_t number,
                         const QString& text);

/// A failure on a path that Qt's event dispatch called (a resize, a mouse event, a timer): never
/// thrown on. Design time shows the message box; run time hands it to the event error sink, by
/// default the warning log.
void ReportEventError(bool designTime, const QString& procedure, const std::exception& error);
using EventErrorSink = std::function<void(const QString& source, const QString& text)>;
void SetEventErrorSink(EventErrorSink sink);

/// The design-time message box, replaceable so tests can read it without a dialog.
using MessageSink = std::function<void(const QString& title, const QString& text)>;
void SetDesignMessageSink(MessageSink sink);

/// The system beep after an uncancelled right click, replaceable for tests.
void SetBeepSink(std::function<void()> sink);
void Beep();

}  // namespace tolvar
