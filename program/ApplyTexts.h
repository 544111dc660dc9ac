// Putting the string table's texts on every window of the program.
#pragma once

// Touches every window in turn, which loads the ones not yet loaded (hidden).
void ApplyTexts();
