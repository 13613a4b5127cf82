// Rotawin's resources: the menu "3DMEN", the about dialog, the icons "3DICO" and "3DCICO" and the
// cursor "3DCUR" (pictures kept as text in windemo/pictures/).
#pragma once

#include <string>

#include "platform/desktop/resources.h"

namespace rotawin {

// Menu command numbers.
inline constexpr int kCmAbout = 101;
inline constexpr int kCmRedraw = 102;
inline constexpr int kCmExit = 103;

// The name the about dialog's template is kept under.
inline const std::string kAboutDialog = "ABOUTDLG";

const desk::Resources& RotawinResources();

}  // namespace rotawin
