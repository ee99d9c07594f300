/*
 * Reads a team file and prints its teams as one JSON array: each team's name and picture, its
 * drivers with name, picture and colour as a number, then the team colour. A wrong argument count
 * or an unreadable file gives exit 2 with the reader's reason.
 */
#include <iostream>

#include "cli/commands.h"
#include "cli/json.h"
#include "setup/team_file.h"

namespace tarmaq::cli {

int teamInfo(const Args& args) {
  if (args.size() != 1) {
    std::cerr << "usage: tarmaq-cli team-info FILE\n";
    return 2;
  }
  std::string why;
  auto teams = readTeamFile(args[0], &why);
  if (!teams) {
    std::cerr << "tarmaq-cli: cannot read team file " << args[0] << ": " << why << "\n";
    return 2;
  }
  Json json;
  json.beginArray();
  for (const Team& team : *teams) {
    json.beginObject().key("team").value(team.name).key("teamPicture").value(team.picture);
    json.key("drivers").beginArray();
    for (const TeamDriver& driver : team.drivers)
      json.beginObject()
          .key("name")
          .value(driver.name)
          .key("picture")
          .value(driver.picture)
          .key("color")
          .value(static_cast<long long>(driver.color))
          .endObject();
    json.endArray().key("teamColor").value(static_cast<long long>(team.color)).endObject();
  }
  json.endArray();
  std::cout << json.str() << "\n";
  return 0;
}

}  // namespace tarmaq::cli
