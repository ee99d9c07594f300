/*
 * Opens the team editor and the team-file-list dialog modally and returns what was accepted. A
 * cancelled dialog gives nullopt or false, and nothing is stored.
 */
#include "app/team_dialogs.h"

#include "app/edit_team_dialog.h"
#include "app/team_list_dialog.h"
#include "model/folders.h"
#include "model/race_class.h"

namespace tarmaq {

std::optional<SavedTeam> editTeam(QWidget* parent, const Folders& folders, SettingsStore& settings,
                                  const std::vector<Polygon>& carShape, const Team* slotTeam) {
  EditTeamDialog dialog(folders, settings, carShape, slotTeam, parent);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return SavedTeam{dialog.editor().team, dialog.savedFile()};
}

std::optional<SavedTeam> editTeam(QWidget* parent, const Folders& folders, SettingsStore& settings,
                                  const std::string& classFile, const Team* slotTeam) {
  RaceClass raceClass;
  // With no class file, the default RaceClass's car shape is used. The outcome of the read is not
  // checked, so whatever it leaves in raceClass is passed on.
  if (!classFile.empty()) readRaceClass(folders.classes() / classFile, raceClass);
  return editTeam(parent, folders, settings, raceClass.carShape, slotTeam);
}

bool editTeamFileList(QWidget* parent, const Folders& folders, SettingsStore& settings) {
  EditTeamFileListDialog dialog(TeamFileSelection::open(folders, settings), parent);
  if (dialog.exec() != QDialog::Accepted) return false;
  // The selection reaches the settings only when the dialog was accepted.
  dialog.selection().store(settings);
  return true;
}

}  // namespace tarmaq
