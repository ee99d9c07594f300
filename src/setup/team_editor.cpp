/*
 * Turns the Edit Team dialog's choices into changes to one Team value. Names pass through
 * typedName; a picture is stored as a name relative to a teams folder, with files from elsewhere
 * first copied into the player's folder; colours come from a caller-supplied asking function.
 * Saving writes the team file and switches that file on in the team lists. carPreview separately
 * maps a class's car polygons to pixel coordinates for drawing in the chosen colours.
 */
#include "setup/team_editor.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <system_error>

#include "model/folders.h"
#include "model/race_class.h"
#include "setup/team_list.h"

namespace tarmaq {

namespace {

// The part of `file` below `folder`, or nothing when it is not inside it.
std::optional<std::filesystem::path> below(const std::filesystem::path& folder,
                                           const std::filesystem::path& file) {
  std::error_code ec;
  // weakly_canonical resolves links, "." and ".." in the part that exists, so a file reached by
  // another spelling of the folder still counts as inside.
  const auto base = std::filesystem::weakly_canonical(folder, ec);
  if (ec) return std::nullopt;
  const auto full = std::filesystem::weakly_canonical(file, ec);
  if (ec) return std::nullopt;
  const auto relative = full.lexically_relative(base);
  // A first part of ".." means outside, e.g. folder /t and file /t/../x.bmp give ../x.bmp.
  if (relative.empty() || *relative.begin() == "..") return std::nullopt;
  return relative;
}

bool sameContents(const std::filesystem::path& a, const std::filesystem::path& b) {
  std::ifstream x(a, std::ios::binary), y(b, std::ios::binary);
  if (!x || !y) return false;
  // Reads both files to their ends byte by byte; files of different lengths compare unequal.
  return std::equal(std::istreambuf_iterator<char>(x), std::istreambuf_iterator<char>(),
                    std::istreambuf_iterator<char>(y), std::istreambuf_iterator<char>());
}

// A name in `folder` for a copy of `source`: its own name, unless another file has it;
// then "name-2.ext", "name-3.ext", ... A file with the same contents is reused.
std::optional<std::filesystem::path> copyTarget(const std::filesystem::path& folder,
                                                const std::filesystem::path& source) {
  std::error_code ec;
  // A team file cannot name a file whose name holds a double quote: the copy does without.
  const std::string stem = TeamEditor::typedName(source.stem().string());
  const std::string extension = source.extension().string();
  // Tries at most 999 names; when every one holds other contents there is no target, and
  // choosePicture fails.
  for (int n = 1; n < 1000; ++n) {
    const std::string name = n == 1 ? stem + extension : stem + "-" + std::to_string(n) + extension;
    const auto target = folder / name;
    // A name already taken by a file with the same bytes is returned too, and choosePicture then
    // reuses that file without copying.
    if (!std::filesystem::exists(target, ec) || sameContents(source, target)) return target;
  }
  return std::nullopt;
}

// generic_string writes forward slashes, so the stored name reads the same on every system.
std::string pictureName(const std::filesystem::path& relative) { return relative.generic_string(); }

}  // namespace

TeamEditor TeamEditor::open(const Team* slotTeam) {
  TeamEditor e;
  if (slotTeam) {
    e.team = *slotTeam;
    // The slot's names go through setName so that quotes or line breaks already in them are
    // replaced, as typing would replace them.
    for (TeamPart p : {TeamPart::Team, TeamPart::Driver1, TeamPart::Driver2})
      e.setName(p, e.name(p));
    return e;
  }
  e.team.name = NewTeamName;
  e.team.color = NewTeamColor;
  // Both drivers get the placeholder name and white as well.
  for (TeamDriver& d : e.team.drivers) {
    d.name = NewDriverName;
    d.color = NewTeamColor;
  }
  return e;
}

std::string TeamEditor::typedName(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c == '"') c = '\'';
    // E.g. the text A "B" becomes A 'B'.
    if (c == '\r' || c == '\n') c = ' ';
  }
  return out;
}

void TeamEditor::setName(TeamPart part, std::string_view text) {
  std::string typed = typedName(text);
  switch (part) {
    case TeamPart::Team:
      team.name = std::move(typed);
      break;
    case TeamPart::Driver1:
      team.drivers[0].name = std::move(typed);
      break;
    case TeamPart::Driver2:
      team.drivers[1].name = std::move(typed);
      break;
  }
}

// Any part other than a driver gives the team's own field; picture and color below follow the same
// rule.
const std::string& TeamEditor::name(TeamPart part) const {
  switch (part) {
    case TeamPart::Driver1:
      return team.drivers[0].name;
    case TeamPart::Driver2:
      return team.drivers[1].name;
    default:
      return team.name;
  }
}

const std::string& TeamEditor::picture(TeamPart part) const {
  switch (part) {
    case TeamPart::Driver1:
      return team.drivers[0].picture;
    case TeamPart::Driver2:
      return team.drivers[1].picture;
    default:
      return team.picture;
  }
}

std::uint32_t TeamEditor::color(TeamPart part) const {
  switch (part) {
    case TeamPart::Driver1:
      return team.drivers[0].color;
    case TeamPart::Driver2:
      return team.drivers[1].color;
    default:
      return team.color;
  }
}

bool TeamEditor::choosePicture(TeamPart part, const std::filesystem::path& chosen,
                               const Folders& folders) {
  // Only a picture file: a pipe or a device under a picture's name would hang the copy.
  std::error_code notAFile;
  if (!std::filesystem::is_regular_file(chosen, notAFile)) return false;
  // The player's folder is tried before the shipped one, the order in which findTeamPicture
  // searches.
  std::optional<std::filesystem::path> relative = below(folders.teams(), chosen);
  if (!relative) relative = below(folders.shippedTeams(), chosen);
  // E.g. a file named a"b.bmp inside a teams folder is still copied, as a'b.bmp.
  if (relative && typedName(relative->generic_string()) != relative->generic_string())
    relative.reset();  // a name the team file cannot hold: use a copy under one it can
  if (!relative) {
    std::error_code ec;
    // Creates the player's folder first, since the copy goes there.
    std::filesystem::create_directories(folders.teams(), ec);
    const auto target = copyTarget(folders.teams(), chosen);
    if (!target) return false;
    // An existing target already holds the same bytes, as copyTarget returns only such a file or a
    // free name, so it is used without copying.
    if (!std::filesystem::exists(*target, ec) && !std::filesystem::copy_file(chosen, *target, ec))
      return false;
    // The copy lies directly in the player's folder, so its file name alone is its path below that
    // folder.
    relative = target->filename();
  }
  std::string name = pictureName(*relative);
  switch (part) {
    case TeamPart::Team:
      team.picture = std::move(name);
      break;
    case TeamPart::Driver1:
      team.drivers[0].picture = std::move(name);
      break;
    case TeamPart::Driver2:
      team.drivers[1].picture = std::move(name);
      break;
  }
  return true;
}

bool TeamEditor::chooseColor(TeamPart part, const AskColor& ask) {
  // Points at the field being edited, so each answer lands there before the next question is
  // asked.
  std::uint32_t* box = part == TeamPart::Team      ? &team.color
                       : part == TeamPart::Driver1 ? &team.drivers[0].color
                                                   : &team.drivers[1].color;
  const std::uint32_t before = *box;
  // A guard against a dialog that keeps answering the other driver's colour.
  for (int asked = 0; asked < 100; ++asked) {
    auto answer = ask(*box, asked > 0);
    if (!answer) break;
    *box = *answer & 0xFFFFFFu;
    // The team box takes one answer; a driver box asks again while both drivers' colours match.
    if (part == TeamPart::Team || team.drivers[0].color != team.drivers[1].color) break;
  }
  // Compares with the colour held before asking, so picking the same colour again reports no
  // change.
  return *box != before;
}

std::filesystem::path TeamEditor::saveFolder(const Folders& folders) { return folders.teams(); }

std::optional<std::filesystem::path> TeamEditor::saveTarget(const Folders& folders,
                                                            const std::filesystem::path& chosen) {
  // Only the last path component is used, so whatever folder the dialog was in is dropped.
  std::string name = chosen.filename().string();
  if (name.empty() || name == "." || name == "..") return std::nullopt;
  // The team lists take files ending in ".tem" exactly.
  std::string lower = name;
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  // E.g. "Mine.TEM" and "Mine" both become "Mine.tem".
  if (lower.size() >= 4 && lower.compare(lower.size() - 4, 4, ".tem") == 0)
    name = name.substr(0, name.size() - 4);
  // A name that was only ".tem" leaves nothing.
  if (name.empty()) return std::nullopt;
  return folders.teams() / (name + ".tem");
}

bool TeamEditor::save(const std::filesystem::path& file, SettingsStore& settings) const {
  std::error_code ec;
  // The folder is made first so that a first save into a missing teams folder can succeed.
  std::filesystem::create_directories(file.parent_path(), ec);
  if (!writeTeamFile(file, team)) return false;
  // The flag is keyed by the file name alone, as the team lists key it.
  setTeamFileEnabled(settings, file.filename().string(), true);
  return true;
}

std::vector<PreviewPolygon> carPreview(const std::vector<Polygon>& carShape, std::uint32_t body,
                                       std::uint32_t wing, int width, int height) {
  std::vector<PreviewPolygon> out;
  // Points are offsets from the centre; e.g. in a 200 by 100 preview the point (1, -1) lands at
  // (150, 25).
  const double cx = width / 2.0, cy = height / 2.0;
  for (const Polygon& polygon : carShape) {
    PreviewPolygon p;
    // Codes 1 and 2 take the chosen body and wing colours; any other code is itself a colour, cut
    // to 24 bits.
    p.fill = polygon.color == 1   ? body
             : polygon.color == 2 ? wing
                                  : static_cast<std::uint32_t>(polygon.color) & 0xFFFFFFu;
    // A class file's points may lie anywhere a single reaches; the preview holds them
    // far outside its picture rather than convert what no integer holds.
    auto pixel = [](double v) {
      constexpr double limit = 1.0e8;
      // NaN becomes 0 and anything beyond 1e8 is clamped first, so lround and the int cast stay in
      // range.
      return std::isnan(v) ? 0 : static_cast<int>(std::lround(std::clamp(v, -limit, limit)));
    };
    for (const ClassPoint& point : polygon.points)
      p.points.push_back({pixel(cx + point.x * 50.0), pixel(cy + point.y * 25.0)});
    out.push_back(std::move(p));
  }
  return out;
}

}  // namespace tarmaq
