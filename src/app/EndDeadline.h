#pragma once
// The end's last line of defence. A thread waits from the start on; armed when an end that
// nobody waits for begins (a signal, the session's end), it ends the process at the deadline
// even when the main thread is stuck, says so on stderr and leaves a notice for the next start
// unless the main thread left one. The normal end finishes well before it.
#include <chrono>
#include <string>

namespace EndDeadline {
// Starts the waiting thread (once); noticePath is where the next start looks for a notice.
void Start(std::chrono::milliseconds deadline, const std::string& noticePath);
// Async-signal-safe: may be called from a signal handler, and more than once.
void Arm() noexcept;
// The main thread has written what the next start is to tell (or there was nothing to tell).
void NoticeWritten() noexcept;
}  // namespace EndDeadline
