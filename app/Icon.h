#pragma once
// The window's icon: the pictures the desktop is given, made into pixels at build time.

#include <vector>

#include "toolkit/Application.h"

extern const std::vector<ludrix::TIconPicture> WindowIcon;
