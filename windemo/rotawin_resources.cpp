// Rotawin's resources, made once from the tables below and the embedded picture texts.
#include "windemo/rotawin_resources.h"

#include <map>
#include <string>
#include <string_view>

#include "platform/runtime/version.h"

namespace embedded {
// This maps each embedded picture's file name to its text, which Make looks up by name.
const std::map<std::string, std::string_view>& RotawinPictures();
}

namespace rotawin {

namespace {

using desk::ControlKind;
using desk::MenuItem;

// The about box's library line: the name with the release number.
std::string LibraryLine() {
  // The library line puts the name and rt::kVersion on its first line and the team on its second.
  return std::string("Ostra 3D V") + rt::kVersion + "\n(C) Ostra team";
}

// Make builds everything in one pass: the menu, the about dialog, two icons and a cursor, with
// each one stored under the name that the window and the dialog look it up by.
desk::Resources Make() {
  desk::Resources r;
  // The command ids given to the menu items are the same ones DemoWindow's response table sends to
  // CmAbout, CmRedraw and CmExit.
  r.AddMenu("3DMEN", {MenuItem{MenuItem::Kind::Popup,
                               "&Menu",
                               0,
                               {
                                   MenuItem{MenuItem::Kind::Item, "&About", kCmAbout, {}},
                                   MenuItem{MenuItem::Kind::Item, "&Re-draw", kCmRedraw, {}},
                                   MenuItem{MenuItem::Kind::Separator, "", 0, {}},
                                   MenuItem{MenuItem::Kind::Item, "E&xit", kCmExit, {}},
                               }}});
  // The dialog is registered under kAboutDialog, which CmAbout opens, and it holds five controls
  // including the "O&k" default button with id 1 and the "3DICO" icon.
  r.AddDialog(kAboutDialog,
              desk::DialogTemplate{
                  59,
                  60,
                  121,
                  88,
                  desk::kDsPopup | desk::kDsCaption | desk::kDsSysMenu | desk::kDsModalFrame,
                  "About Ostra",
                  {
                      {ControlKind::DefPushButton, 1, "O&k", 6, 70, 109, 12},
                      {ControlKind::Icon, -1, "3DICO", 14, 8, 16, 16},
                      {ControlKind::CentredText, 2, LibraryLine(), 38, 8, 68, 25},
                      {ControlKind::CentredText, 3, "Ostra team\nsee README.md", 9, 46, 102, 19},
                      {ControlKind::LeftText, -1, "By the Ostra team", 23, 36, 75, 8},
                  }});
  // map::at throws std::out_of_range if a picture name is missing, so building the resources fails
  // instead of adding an empty picture.
  const auto& pictures = embedded::RotawinPictures();
  r.AddIcon("3DICO", pictures.at("3dico.txt"));
  r.AddIcon("3DCICO", pictures.at("3dcico.txt"));
  r.AddCursor("3DCUR", pictures.at("3dcur.txt"));
  return r;
}

}  // namespace

const desk::Resources& RotawinResources() {
  // The function-local static is built on the first call and kept for the rest of the run, and
  // every later call returns that same object.
  static const desk::Resources resources = Make();
  return resources;
}

}  // namespace rotawin
