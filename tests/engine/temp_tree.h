#pragma once
// A fresh folder for one engine test, named by its root as the walk takes its
// folders; Write() and MakeFolder() lay small document trees into it.

#include <string>

#include "tests/support/temp_files.h"

class TempTree : public TempFolder {
public:
    // Absolute, ending in "/".
    std::string Root() const { return Folder(); }
};
