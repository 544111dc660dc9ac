// A zyrcli that is interrupted or closed removes the output it was writing: the half-written
// temporary file would otherwise stay beside the output, and after a decryption it holds plain
// data. A tool ended at the pass-phrase prompt gives the terminal its echo back.
#pragma once

// Installs the handlers for the process; call once, first thing in main.
void RemoveTemporariesOnInterrupt();
