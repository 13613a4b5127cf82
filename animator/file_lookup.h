// Where the player finds script and object files on a case-sensitive file system.
//
// Scripts and object files written for the old system name their files in any case ("l BOX",
// "zelmo DEMO") while the default extensions are added in lower case. A name is first tried as
// written; only when nothing is there, the player looks further:
//   - a name whose only dots stand in its folder part ("./demo", "../demos/robot") is tried with
//     the default extension;
//   - then the name's folder is searched for the one file whose name equals the name's last part
//     ignoring case (the extension too). Two or more such files: none is chosen.
// The folder part itself is taken as written.
#pragma once

#include <optional>
#include <string>

namespace zelmo {

// The file to open for name (after the default extension rule), or nullopt when there is none.
// A name that exists as written is returned as it is, whatever it names.
std::optional<std::string> FindFile(const std::string& name, const std::string& extension);

// An object file named in a script: relative to the current folder first and, when not found
// there, in the script's own folder (for a relative name).
std::optional<std::string> FindObjectFile(const std::string& name, const std::string& extension,
                                          const std::string& scriptFolder);

// The folder part of a file name, "" when it has none ("demos/robot.m3d" gives "demos").
std::string FolderOf(const std::string& name);

}  // namespace zelmo
