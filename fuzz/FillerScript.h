// The fuzz program's filler words are scripted (FillerScript.cpp defines FillRandom, so the linker
// leaves the platform's generator out): an encryption repeats a container's own filler words.
#pragma once

#include "Property.h"

void ScriptFiller(Input bytes);

// True when every scripted byte was drawn and no draw went beyond the script.
bool FillerScriptUsedUp();
