// Files dropped on the favourites list: folders walked into it, duplicates refused, each file added
// in the form the path mode asks for. During a run a drop is refused.
#pragma once

#include <string>
#include <vector>

void DropFavourites(const std::vector<std::wstring>& paths);
