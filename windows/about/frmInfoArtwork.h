// The pictures of the about window's three picture buttons, drawn at run time for the screen's
// DPI: a globe with a downward arrow (update check), the social network's "f", an envelope.
#pragma once

#include "base/WinHandles.h"

enum class InfoPicture { LiveUpdate, SocialPage, Email };
enum class InfoFace { Rest, Hover, Down };

// A square picture `size` pixels wide on the button face colour.
UniqueHbitmap DrawInfoPicture(InfoPicture picture, InfoFace face, int size);
