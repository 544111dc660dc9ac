// The console as the tool sees it: whether standard streams are terminals, text out, lines in,
// and a prompt that reads without echo.
#pragma once

#include "core/crypto/SecureBuffer.h"

#include <optional>
#include <string_view>

bool StandardInputIsTerminal();
bool StandardErrorIsTerminal();

// Text is UTF-8; a console is written in its own wide form so names in any script show.
void WriteStandardOutput(std::string_view text);
void WriteStandardError(std::string_view text);

// The bytes of standard input up to the first line feed (kept), the end, or `limit` bytes,
// whichever comes first; empty when reading fails.
std::optional<SecureBytes> ReadStandardInputLine(std::size_t limit);

// Shows the prompt on standard error and reads one line from the terminal without echo, as UTF-8
// like ReadStandardInputLine; empty when the terminal cannot be read. Echo is back on when it
// returns, by whatever way.
std::optional<SecureBytes> PromptHidden(std::string_view prompt, std::size_t limit);

// Puts back the terminal's settings while a hidden prompt is open, and does nothing otherwise:
// the interrupt handler calls it so a tool ended at the prompt does not leave the terminal without
// echo. Safe in a signal handler.
void RestoreTerminal();
