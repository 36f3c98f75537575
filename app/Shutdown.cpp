#include "app/Shutdown.h"

#include "app/frmMain.h"

#include <QSessionManager>
#include <QSocketNotifier>

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>
#include <array>
#include <cerrno>
#include <csignal>

namespace zelvane {
namespace {

// A signal handler may only write a byte; the notifier reads it on the user-interface thread.
int signalPipe[2] = {-1, -1};

extern "C" void NoteEndingSignal(int) {
  const char byte = 1;
  const int saved = errno;
  (void)::write(signalPipe[0], &byte, 1);
  errno = saved;
}

constexpr std::array kEndingSignals = {SIGTERM, SIGHUP, SIGINT};

}  // namespace

void CloseOnEndingSignals(frmMain& main) {
  if (signalPipe[0] < 0 &&
      ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, signalPipe) != 0) {
    return;
  }
  auto* notifier = new QSocketNotifier(signalPipe[1], QSocketNotifier::Read, &main);
  QObject::connect(notifier, &QSocketNotifier::activated, &main, [&main] {
    char bytes[16];
    while (::read(signalPipe[1], bytes, sizeof bytes) > 0) {
    }
    main.CloseWithoutQuestions();
  });
  struct sigaction action {};
  action.sa_handler = NoteEndingSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (const int signal : kEndingSignals) ::sigaction(signal, &action, nullptr);
}

void AnswerSessionEnd(frmMain& main, QSessionManager& manager) {
  if (manager.allowsInteraction()) {
    // Asked like a close; a Cancel anywhere keeps the session from ending.
    const bool agreed = main.AgreeToCloseChildren();
    manager.release();
    if (!agreed) {
      manager.cancel();
      return;
    }
  }
  main.CloseWithoutQuestions();
}

}  // namespace zelvane
