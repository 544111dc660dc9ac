// Wires the windows to the program once at start-up: what each window asks of the runs, of the
// drop zone and of the texts.
#pragma once

void ConnectWindows();
