/*
 * Turns termination signals into the quit flag.
 */
#include "platform/Application.hpp"

#include <signal.h>

namespace platform {

static_assert(std::atomic<bool>::is_always_lock_free, "the signal handler writes it");

namespace {
extern "C" void AskToQuit(int) { Application::quitRequested = true; }
}  // namespace

void Application::QuitOnTerminationSignals() {
  struct sigaction action {};
  action.sa_handler = AskToQuit;
  // Interrupted system calls that can be restarted carry on instead of failing with EINTR.
  action.sa_flags = SA_RESTART;
  sigemptyset(&action.sa_mask);
  for (const int signal : {SIGTERM, SIGINT, SIGHUP}) sigaction(signal, &action, nullptr);
}

}  // namespace platform
