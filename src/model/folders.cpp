/*
 * Works out at run time where the program's folders are. locate() takes the executable's folder
 * from executableDirectory() and the player's folder from userDataFolder(). It picks one of three
 * layouts by looking for a "Tracks" folder: first beside the executable, then in share/tarmaq
 * beside the bin folder, and otherwise the installed data folder. createUserFolders() then makes
 * Games and Teams under whichever user root was chosen.
 */
#include "model/folders.h"

#include <cstdlib>
#include <system_error>

namespace tarmaq {

ProgramFolders ProgramFolders::locate(const std::filesystem::path& executableDir,
                                      const std::filesystem::path& installedData,
                                      const std::filesystem::path& userData) {
  std::error_code ec;
  // Shipped and user roots are the same path here, so portable() is true. The error_code overload
  // reports a failure as false rather than throwing, so the search just moves on.
  if (std::filesystem::is_directory(executableDir / "Tracks", ec))
    return ProgramFolders(executableDir, executableDir);
  // For example, /opt/x/bin gives /opt/x/share/tarmaq.
  const std::filesystem::path beside = executableDir.parent_path() / "share" / "tarmaq";
  if (std::filesystem::is_directory(beside / "Tracks", ec)) return ProgramFolders(beside, userData);
  return ProgramFolders(installedData, userData);
}

void ProgramFolders::createUserFolders() const {
  // Failures are ignored: the call never throws, and a folder that could not be made is left
  // missing.
  std::error_code ignored;
  std::filesystem::create_directories(games(), ignored);
  std::filesystem::create_directories(teams(), ignored);
}

std::filesystem::path executableDirectory() {
  std::error_code ec;
  // On Linux this link names the running executable. If it cannot be read, the current directory
  // is used instead, and that is an empty path if it too fails.
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return std::filesystem::current_path(ec);
  return self.parent_path();
}

std::filesystem::path userDataFolder() {
  // A variable that is set but empty counts as unset.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
    return std::filesystem::path(xdg) / "tarmaq";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".local" / "share" / "tarmaq";
  std::error_code ec;
  return std::filesystem::current_path(ec) / "tarmaq";
}

}  // namespace tarmaq
