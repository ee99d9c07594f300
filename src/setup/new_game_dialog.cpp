/*
 * Models the New Game dialog and its follow-on Pit Order and Starting Grid dialogs as plain state.
 * `open` scans the class and track folders, counting each circuit's grid places, and the ten team
 * slots then fill through `teamSlotChanged` and `tickDriver`. Those two methods keep `selected`
 * equal to the number of ticked boxes and never tick past `maximumDrivers()`. `toSetup` turns the
 * slots into the `NewGameSetup` that `PitOrderDialog` and `StartingGridDialog` then arrange by
 * team row and car position.
 */
#include "setup/new_game_dialog.h"

#include <algorithm>

#include "model/folders.h"
#include "model/item_reader.h"
#include "model/race_class.h"
#include "model/random_source.h"
#include "model/settings_store.h"
#include "setup/team_list.h"

namespace tarmaq {

namespace {

// Iteration errors are reported through `ec` instead of throwing, so an unreadable folder gives an
// empty or partial list. The extension must include its dot, as in ".cls". The result is sorted by
// path.
std::vector<std::filesystem::path> filesWithExtension(const std::filesystem::path& folder,
                                                      const char* extension) {
  std::vector<std::filesystem::path> files;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
    if (entry.is_regular_file(ec) && entry.path().extension() == extension)
      files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  return files;
}

// The circuit's caption is its first item after any comments. nullopt, when the file cannot be
// opened or that item is unreadable, lets the caller show the file name instead.
std::optional<std::string> circuitName(const std::filesystem::path& file) {
  auto reader = ItemReader::open(file);
  if (!reader) return std::nullopt;
  reader->skipComments();
  return reader->readString();
}

}  // namespace

int circuitGridPlaces(const std::filesystem::path& trackFile) {
  auto reader = ItemReader::open(trackFile);
  if (!reader) return 0;
  // The marker must appear within the first 64 items; otherwise, or on a failed read, the circuit
  // counts as having no places.
  for (int guard = 0; guard < 64; ++guard) {
    auto item = reader->readString();
    if (!item) return 0;
    if (*item == "Start Positions") break;
  }
  int places = 0;
  // At most 40 numbers are read. For example, the items 3, -1, 5 followed by a text item give 2
  // places.
  for (int k = 0; k < 40; ++k) {
    auto v = reader->readNumber(true);
    if (!v) break;
    if (*v != -1) ++places;
  }
  return places;
}

NewGameDialog NewGameDialog::open(const Folders& folders, const SettingsStore& settings,
                                  bool eMailGames) {
  NewGameDialog d;
  d.gameTypes = {"Local"};
  // Index 1 of the game types exists only when e-mail games are on.
  if (eMailGames) d.gameTypes.push_back("E-Mail");
  for (const auto& file : filesWithExtension(folders.classes(), ".cls"))
    d.classes.push_back(
        {readClassTitle(file).value_or(file.filename().string()), file.filename().string()});
  // `circuits` and `circuitPlaces` are filled together, so one index serves both.
  for (const auto& file : filesWithExtension(folders.tracks(), ".trk")) {
    d.circuits.push_back(
        {circuitName(file).value_or(file.filename().string()), file.filename().string()});
    d.circuitPlaces.push_back(circuitGridPlaces(file));
  }
  d.teams = enabledTeams(folders, settings);
  d.rules = RulesDialog::load(settings);
  // Only the first slot starts usable; each later slot's list opens once the slot before it is
  // filled and room remains.
  d.slots[0].listEnabled = true;
  d.slots[0].editEnabled = true;
  // Selecting the 1-lap entry also sets the rules' race length to match it.
  d.chooseRaceType(1);
  return d;
}

int NewGameDialog::maximumDrivers() const {
  // An out-of-range circuit gives 0 places, which refuses every tick and keeps "OK" disabled.
  return circuit >= 0 && circuit < static_cast<int>(circuitPlaces.size())
             ? circuitPlaces[static_cast<std::size_t>(circuit)]
             : 0;
}

std::string NewGameDialog::playersLabel() const {
  return std::to_string(maximumDrivers()) + " Players max.";
}

void NewGameDialog::chooseCircuit(int index) { circuit = index; }

void NewGameDialog::chooseRaceType(int index) {
  raceType = index;
  // Index 0 is the empty entry of `raceTypes`: the rules are left as they were, and `okEnabled`
  // stays false.
  if (index >= 1 && index <= 3) rules.setRaceLength(index);
}

void NewGameDialog::teamSlotChanged(int s, int position, bool shifting) {
  // `selected` is decremented below for every box that was ticked, so the count stays right
  // however the slot changes.
  if (s < 0 || s >= TeamSlots) return;
  TeamSlot& slot = slots[static_cast<std::size_t>(s)];
  // The driver boxes are cleared first, so a team without a second driver never keeps
  // the driver of the team the slot held before.
  for (int d = 0; d < 2; ++d) {
    if (slot.ticked[static_cast<std::size_t>(d)]) --selected;
    slot.ticked[static_cast<std::size_t>(d)] = false;
    slot.driverEnabled[static_cast<std::size_t>(d)] = false;
  }
  // List position 0, and any position past the table, mean "Not Participating".
  const int team = position - 1;
  if (team >= 0 && team < static_cast<int>(teams.size())) {
    // A team already held by another slot is refused: this slot is left empty, with its boxes
    // already cleared. Shifting skips the check because the team is only moving up.
    if (!shifting)
      for (int o = 0; o < TeamSlots; ++o)
        if (o != s && slots[static_cast<std::size_t>(o)].team == team) {
          slot.team = -1;
          return;
        }
    // A team chosen anew starts with people at the wheel; a team moving up a slot keeps
    // its seats (they moved with it).
    if (!shifting && slot.team != team) slot.seats = {};
    slot.team = team;
    const Team& t = teams[static_cast<std::size_t>(team)];
    for (int d = 0; d < 2; ++d) {
      if (t.drivers[static_cast<std::size_t>(d)].name.empty()) continue;
      slot.driverEnabled[static_cast<std::size_t>(d)] = true;
      // Drivers are ticked only while room lasts. For example, with 3 places, 2 already selected
      // and a two-driver team, the first driver is ticked and the second is enabled but unticked.
      if (selected < maximumDrivers()) {
        slot.ticked[static_cast<std::size_t>(d)] = true;
        ++selected;
      }
    }
    slot.editEnabled = true;
    if (s + 1 < TeamSlots && selected < maximumDrivers())
      slots[static_cast<std::size_t>(s + 1)].listEnabled = true;
    return;
  }
  // "Not Participating": the later slots move up and close the gap.
  bool laterTeam = false;
  for (int o = s + 1; o < TeamSlots; ++o) laterTeam |= slots[static_cast<std::size_t>(o)].team >= 0;
  if (laterTeam) {
    // Each slot takes the seats and team of the slot after it, with shifting on, so seats travel
    // with the team. The ticks are redone by the available room, so a driver who was unticked may
    // come back ticked.
    for (int o = s; o + 1 < TeamSlots; ++o) {
      slots[static_cast<std::size_t>(o)].seats = slots[static_cast<std::size_t>(o + 1)].seats;
      teamSlotChanged(o, slots[static_cast<std::size_t>(o + 1)].team + 1, true);
    }
    slots[TeamSlots - 1].seats = {};
    teamSlotChanged(TeamSlots - 1, 0, true);
    return;
  }
  slot.seats = {};
  slot.team = -1;
  // An empty slot stays editable only when it is the first. The next slot's list closes unless
  // that slot still holds a team.
  slot.editEnabled = s == 0;
  if (s + 1 < TeamSlots && slots[static_cast<std::size_t>(s + 1)].team < 0)
    slots[static_cast<std::size_t>(s + 1)].listEnabled = false;
}

// A Message is returned only for a refused tick. Out-of-range arguments, a disabled box, an
// unchanged value or an accepted change all return nullopt. For example, with 4 places and 4
// selected, ticking leaves the box as it was and returns the warning.
std::optional<Message> NewGameDialog::tickDriver(int s, int d, bool ticked) {
  if (s < 0 || s >= TeamSlots || d < 0 || d > 1) return std::nullopt;
  TeamSlot& slot = slots[static_cast<std::size_t>(s)];
  bool& box = slot.ticked[static_cast<std::size_t>(d)];
  if (!slot.driverEnabled[static_cast<std::size_t>(d)] || box == ticked) return std::nullopt;
  if (ticked && selected >= maximumDrivers())
    return Message{"Maximum Drivers Selected",
                   "The number of selected drivers is currently equal to the number of \n"
                   "starting grid spaces on the currently-selected track.\n"
                   "If you wish to include more drivers in the race, please choose a\n"
                   "track file with more starting grid spaces.",
                   MessageIcon::Warning, MessageButtons::Ok};
  box = ticked;
  selected += ticked ? 1 : -1;
  // A driver dropped makes room again: the first free slot can take a team, as it
  // could had the room been there when the slot before it was filled.
  if (!ticked && selected < maximumDrivers())
    for (int o = 1; o < TeamSlots; ++o)
      if (slots[static_cast<std::size_t>(o)].team < 0) {
        // The first empty slot opens only when the slot before it holds a team, so no gap can be
        // skipped over.
        if (slots[static_cast<std::size_t>(o - 1)].team >= 0)
          slots[static_cast<std::size_t>(o)].listEnabled = true;
        break;
      }
  return std::nullopt;
}

void NewGameDialog::reloadTeams(const Folders& folders, const SettingsStore& settings) {
  struct Kept {
    std::string name;
    std::array<bool, 2> ticked;
    std::array<Seat, 2> seats;
  };
  std::vector<Kept> kept;
  // Team names are kept in slot order because team indexes may shift once the table is read again.
  for (const TeamSlot& slot : slots)
    if (slot.team >= 0 && slot.team < static_cast<int>(teams.size()))
      kept.push_back({teams[static_cast<std::size_t>(slot.team)].name, slot.ticked, slot.seats});
  teams = enabledTeams(folders, settings);
  for (TeamSlot& slot : slots) slot = TeamSlot{};
  selected = 0;
  slots[0].listEnabled = true;
  slots[0].editEnabled = true;
  // Kept teams refill the slots from the first one, one after another, so a team no longer in the
  // table drops out and the teams after it move up.
  int next = 0;
  for (const Kept& k : kept) {
    if (!chooseTeamByName(next, k.name)) continue;
    for (int d = 0; d < 2; ++d)
      if (!k.ticked[static_cast<std::size_t>(d)]) tickDriver(next, d, false);
    slots[static_cast<std::size_t>(next)].seats = k.seats;
    ++next;
  }
}

bool NewGameDialog::chooseTeamByName(int slot, const std::string& name) {
  if (slot < 0 || slot >= TeamSlots) return false;
  for (std::size_t t = 0; t < teams.size(); ++t)
    if (teams[t].name == name) {
      teamSlotChanged(slot, static_cast<int>(t) + 1);
      // This is false also when `teamSlotChanged` refused the team because another slot already
      // holds it.
      return slots[static_cast<std::size_t>(slot)].team == static_cast<int>(t);
    }
  return false;
}

std::vector<std::string> NewGameDialog::tickedDriverNames() const {
  std::vector<std::string> names;
  // This walks the slots and boxes in the same order as `tickedDriverSeats` and `toSetup`, so
  // entry k of each list refers to the same driver.
  for (const TeamSlot& slot : slots) {
    if (slot.team < 0 || slot.team >= static_cast<int>(teams.size())) continue;
    for (int d = 0; d < 2; ++d)
      if (slot.ticked[static_cast<std::size_t>(d)])
        names.push_back(
            teams[static_cast<std::size_t>(slot.team)].drivers[static_cast<std::size_t>(d)].name);
  }
  return names;
}

std::vector<Seat> NewGameDialog::tickedDriverSeats() const {
  std::vector<Seat> seats;
  for (const TeamSlot& slot : slots) {
    if (slot.team < 0 || slot.team >= static_cast<int>(teams.size())) continue;
    for (int d = 0; d < 2; ++d)
      if (slot.ticked[static_cast<std::size_t>(d)])
        seats.push_back(slot.seats[static_cast<std::size_t>(d)]);
  }
  return seats;
}

void NewGameDialog::chooseSeat(int slot, int driver, Seat seat) {
  if (slot < 0 || slot >= TeamSlots || driver < 0 || driver > 1) return;
  slots[static_cast<std::size_t>(slot)].seats[static_cast<std::size_t>(driver)] = seat;
}

bool NewGameDialog::okEnabled() const {
  // `selected` can exceed the maximum after `chooseCircuit` switches to a smaller circuit, because
  // no box is unticked then; "OK" stays off until drivers are dropped.
  return selected >= 1 && selected <= maximumDrivers() && raceType >= 1 && raceType <= 3;
}

NewGameSetup NewGameDialog::toSetup(const std::string& localEMail) const {
  NewGameSetup setup;
  setup.gameType = gameType;
  if (raceClass >= 0 && raceClass < static_cast<int>(classes.size()))
    setup.classFile = classes[static_cast<std::size_t>(raceClass)].file;
  // The race-type index doubles as the lap count, since entries 1–3 are 1–3 laps.
  setup.laps = raceType;
  if (circuit >= 0 && circuit < static_cast<int>(circuits.size()))
    setup.trackFile = circuits[static_cast<std::size_t>(circuit)].file;
  for (const TeamSlot& slot : slots) {
    // This test has no upper bound, so every non-negative slot team must index `teams`, as
    // `teamSlotChanged` ensures.
    if (slot.team < 0) continue;
    const Team& t = teams[static_cast<std::size_t>(slot.team)];
    SetupTeam team{t.name, t.picture, t.color, {}};
    for (int d = 0; d < 2; ++d)
      if (slot.ticked[static_cast<std::size_t>(d)])
        team.drivers.push_back({t.drivers[static_cast<std::size_t>(d)].name,
                                t.drivers[static_cast<std::size_t>(d)].picture,
                                t.drivers[static_cast<std::size_t>(d)].color, "",
                                slot.seats[static_cast<std::size_t>(d)]});
    // Teams with no ticked driver are left out, so a team's index in the set-up can differ from
    // its slot index. Every driver's e-mail starts empty.
    if (!team.drivers.empty()) setup.teams.push_back(std::move(team));
  }
  setup.rules = rulesForLaps(rules.toRules(), setup.laps);
  setup.localEMail = localEMail;
  return setup;
}

PitOrderDialog::PitOrderDialog(int teams) {
  // Pit rows are capped at ten, and row t starts with team t.
  for (int t = 0; t < teams && t < 10; ++t) rowTeam.push_back(t);
}

void PitOrderDialog::chooseTeam(int row, int team) {
  if (row < 0 || row >= static_cast<int>(rowTeam.size())) return;
  for (std::size_t i = 0; i < rowTeam.size(); ++i)
    if (rowTeam[i] == team) rowTeam[i] = rowTeam[static_cast<std::size_t>(row)];
  rowTeam[static_cast<std::size_t>(row)] = team;
}

void PitOrderDialog::switchRow(int row) {
  // Pressing "Switch" twice on a row restores that row.
  auto it = std::find(switched.begin(), switched.end(), row);
  if (it == switched.end())
    switched.push_back(row);
  else
    switched.erase(it);
}

PitAssignment PitOrderDialog::assignment(const std::vector<SetupTeam>& teams) const {
  return pitAssignment(teams, rowTeam, switched);
}

std::vector<PitOrderDialog::Row> PitOrderDialog::rows(const std::vector<SetupTeam>& teams) const {
  std::vector<Row> out(10);
  const int shown = static_cast<int>(rowTeam.size());
  const PitAssignment a = assignment(teams);
  for (int r = 0; r < 10; ++r) {
    Row& row = out[static_cast<std::size_t>(r)];
    row.color = a.colors[static_cast<std::size_t>(r)];
    // All ten rows get their pit colour, but only rows with a team show a list.
    row.listShown = r < shown;
    if (r < shown) row.team = rowTeam[static_cast<std::size_t>(r)];
  }
  // With more than five teams the rows of a pair belong to two teams: no labels.
  for (int j = 0; j < 5 && j < shown; ++j) {
    // Rows j and j + 5 are labelled as one team's pair only when row j + 5 has no team of its own.
    // With 7 teams, pairs 0 and 1 are skipped and pairs 2–4 are labelled.
    if (j + 5 < shown) continue;
    const int t = rowTeam[static_cast<std::size_t>(j)];
    if (t < 0 || t >= static_cast<int>(teams.size())) continue;
    const SetupTeam& team = teams[static_cast<std::size_t>(t)];
    if (team.drivers.size() == 1) {
      // The team's one driver takes the pit of the team's row; the other pit of the
      // pair is left to nobody, and says so.
      out[static_cast<std::size_t>(j)].driverLabel = team.drivers[0].name;
      out[static_cast<std::size_t>(j + 5)].driverLabel = UnusedPitLabel;
      continue;
    }
    // A team with no drivers, or with more than two, gets no label and no "Switch".
    if (!team.bothDriversOfTheTeam()) continue;
    const bool sw = std::find(switched.begin(), switched.end(), j) != switched.end();
    out[static_cast<std::size_t>(j)].driverLabel = team.drivers[sw ? 1 : 0].name;
    out[static_cast<std::size_t>(j + 5)].driverLabel = team.drivers[sw ? 0 : 1].name;
    out[static_cast<std::size_t>(j)].switchShown = true;
  }
  return out;
}

StartingGridDialog::StartingGridDialog(int cars) {
  for (int c = 0; c < cars; ++c) order.push_back(c);
}

void StartingGridDialog::choose(int position, int car) {
  if (position < 0 || position >= static_cast<int>(order.size())) return;
  auto it = std::find(order.begin(), order.end(), car);
  // A car not on the grid is ignored. Otherwise the two positions swap: {0,1,2} with `choose(0,
  // 2)` becomes {2,1,0}.
  if (it == order.end()) return;
  *it = order[static_cast<std::size_t>(position)];
  order[static_cast<std::size_t>(position)] = car;
  mark = GridMode::Manual;
}

void StartingGridDialog::randomize(RandomSource& random) {
  const int n = static_cast<int>(order.size());
  for (int p = 0; p < n; ++p) {
    // This is a Fisher–Yates step. For example, with n = 4, p = 1 and a draw of 0.5, k = 1 + 1 =
    // 2. The clamp below keeps k in range should the product reach n - p.
    int k = p + static_cast<int>(random.uniform() * (n - p));
    if (k >= n) k = n - 1;
    std::swap(order[static_cast<std::size_t>(p)], order[static_cast<std::size_t>(k)]);
  }
  mark = GridMode::Random;
}

}  // namespace tarmaq
