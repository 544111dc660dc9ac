// The entry procedure: whether this instance may run, the language, and the command-line road.
#pragma once

#include <string_view>

// Runs the start-up for the argument text (everything after the program's own path).
void SubMain(std::wstring_view argumentText);

enum class CommandLineOutcome {
    Refused,       // a message was shown; the process is to end at once
    NothingQueued, // the process is to end at once, silently
    Queued,        // at least one run list holds an entry
};

// Splits the argument text and classifies each item into the main window's run lists.
CommandLineOutcome QueueCommandLine(std::wstring_view argumentText);

// The argument text of a whole command line: what follows the program's path, quoted or not.
std::wstring_view ArgumentTextOf(std::wstring_view commandLine);
