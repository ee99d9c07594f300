/*
 * Opens a saved game file and, when it checks out, puts it in place of the current game and
 * resumes play. gameFileOpen reads the bytes and parses the head. It then loads the class and the
 * circuit into a scratch Game, so that a failure leaves the current game whole. It parses the full
 * save and checks it against them, and only then calls install, which resets the game and moves in
 * the scratch's class, track and view settings with the saved state. Failures are shown to the
 * player through the frontend and returned as an OpenResult, with an optional reason text. Finally
 * resume re-runs the step where the file stopped, or restarts the result pause that was running
 * when the game was saved.
 */
#include "gamefile/game_file_open.h"

#include "engine/consistency.h"
#include "engine/die_panel.h"
#include "engine/folders.h"
#include "engine/frontend.h"
#include "engine/game_state.h"
#include "engine/load_race_class.h"
#include "engine/turn_controller.h"
#include "gamefile/file_fingerprint.h"
#include "gamefile/file_read.h"
#include "gamefile/item_reader.h"
#include "gamefile/saved_game.h"
#include "log/game_log_rounds.h"
#include "movement/driver_card.h"
#include "movement/planned_move.h"
#include "track/track_loader.h"
#include "view/navigation.h"

namespace tarmaq {

namespace {

void tell(Game& game, const std::string& title, const std::string& text, MessageIcon icon) {
  // Without a frontend nothing is shown, but the callers still return their result and set the
  // reason.
  if (game.services.frontend)
    game.services.frontend->ask(Message{title, text, icon, MessageButtons::Ok});
}

OpenResult damaged(Game& game, const std::filesystem::path& path, const std::string& why,
                   std::string* reason) {
  tell(game, "Game File Damaged",
       "The game file you specified:\r\n" + path.string() + "\r\ncould not be loaded: " + why + ".",
       MessageIcon::Error);
  // The reason is written only when the caller passed somewhere to put it.
  if (reason) *reason = why;
  return OpenResult::Damaged;
}

// A race the circuit or the class here cannot hold, created with another one: the file is
// sound, and the message says which file to get rather than calling the game damaged.
enum class RaceFile { Circuit, Class };

OpenResult fileDiffers(Game& game, const std::filesystem::path& path, RaceFile kind,
                       const std::string& title, const std::string& why, std::string* reason) {
  const bool circuit = kind == RaceFile::Circuit;
  const std::string differs = "your " + title + " differs from the one this race was created with";
  tell(game, circuit ? "Circuit Differs" : "Class Differs",
       "The game file you specified:\r\n" + path.string() + "\r\ncannot be played here: " +
           differs + ", and " + why + ". Get the " + (circuit ? "circuit" : "class") +
           " file the other players use, then open the game again.",
       MessageIcon::Error);
  // The reason joins the two parts as "your <title> differs ...: <why>".
  if (reason) *reason = differs + ": " + why;
  return circuit ? OpenResult::CircuitDiffers : OpenResult::ClassDiffers;
}

// "Brackwood Ring (BrackwoodRing.trk)", or the file's name alone when it gives no title.
std::string titled(const std::string& title, const std::string& file) {
  return title.empty() ? file : title + " (" + file + ")";
}

// The file here is not the one the race was created with: the race noted its
// fingerprint, and the file reads with another.
bool differsFrom(const std::string& held, const std::filesystem::path& file) {
  // A race that noted no fingerprint is never said to differ, and neither is a file here that
  // cannot be read; both cases are then reported as damage.
  if (held.empty()) return false;
  const std::string here = fileFingerprint(file);
  return !here.empty() && here != held;
}

OpenResult notRead(Game& game, const std::filesystem::path& path, const FileBytes& file,
                   std::string* reason) {
  if (reason) *reason = file.reason;
  // Only a missing file counts as not found; any other refusal is reported with the reader's own
  // reason.
  if (file.refusal == ReadRefusal::Missing) {
    tell(game, "Game File Not Found",
         "The game file you specified:\r\n" + path.string() +
             "\r\ncould not be found. Please check the file location and try again",
         MessageIcon::Error);
    return OpenResult::NotFound;
  }
  tell(game, "Game File Not Readable",
       "The game file you specified:\r\n" + path.string() +
           "\r\ncould not be read: " + file.reason + ".",
       MessageIcon::Error);
  return OpenResult::Unreadable;
}

// A file that does not even begin like a game file is not called damaged: the player
// most likely picked another kind of file. The reader's own reason follows for anyone
// who wants to know more.
OpenResult refused(Game& game, const std::filesystem::path& path, std::string_view text,
                   const std::string& why, std::string* reason) {
  // Both branches return Damaged; only the message differs, depending on whether the text looks
  // like a game file.
  if (looksLikeGameFile(text)) return damaged(game, path, why, reason);
  tell(game, "Not a Game File",
       "This is not a game file: " + path.string() + "\r\n(It could not be loaded: " + why + ".)",
       MessageIcon::Error);
  if (reason) *reason = why;
  return OpenResult::Damaged;
}

bool newer(const std::array<int, 3>& file, const std::array<int, 3>& program, int upTo) {
  // The first part that differs decides: a file at {2,1,0} against a program at {2,0,5} is newer,
  // and equal parts give false.
  for (int k = 0; k < upTo; ++k) {
    if (file[static_cast<std::size_t>(k)] != program[static_cast<std::size_t>(k)])
      return file[static_cast<std::size_t>(k)] > program[static_cast<std::size_t>(k)];
  }
  return false;
}

void versionWarnings(Game& game, const SavedGame& saved, const Track& track) {
  const auto file = versionNumbers(saved.versionLine);
  const auto program = versionNumbers(std::string("Version ") + TARMAQ_VERSION);
  const std::string site = ProjectHomePage;
  // A newer major version is an error; a file newer in any of the three parts is only a warning,
  // and a lower major version stops newer at its first part.
  if (file[0] > program[0]) {
    tell(game, "Version Warning",
         "Your version of Tarmaq is older than the one used to create this\r\n"
         "save game. You will most likely experience gameplay problems and\r\n"
         "should download the newest version immediately from:\r\n" +
             site,
         MessageIcon::Error);
  } else if (newer(file, program, 3)) {
    tell(game, "Version Warning",
         "Your version of Tarmaq is slightly older than the one used to\r\n"
         "create this save game. If you experience gameplay problems\r\n"
         "you should download the newest version immediately from:\r\n" +
             site,
         MessageIcon::Warning);
  }
  const auto savedTrack = parseNumber(saved.trackVersion);
  const auto loadedTrack = parseNumber(track.info.version);
  // A loaded track version that cannot be read counts as 0, so any readable saved version above 0
  // warns; a saved version that cannot be read never warns.
  if (savedTrack && *savedTrack > (loadedTrack ? *loadedTrack : 0.0))
    tell(game, "Version Warning",
         "Your version of the track file:\r\n" + saved.trackFile +
             "\r\nis older than the one used to create this save game.\r\n"
             "You will most likely experience gameplay problems and\r\n"
             "should download the newest Tarmaq version immediately from:\r\n" +
             site,
         MessageIcon::Error);
}

// The timer of a result pause, for a game saved during one; nothing for a step that is
// re-run as it stands.
std::optional<TimerId> pauseOf(const Game& game, const Step& step) {
  switch (step.kind) {
    case StepKind::GridRoll:
      return TimerId::GridRoll;
    case StepKind::StartRoll: {
      const Car* car = game.car(game.currCar);
      // These statuses match the ones handleStartRoll sets before each of its pauses.
      if (car && car->status == Stalled) return TimerId::BadStart;
      if (car && car->status == FlyingStart) return TimerId::FlyingStart;
      return TimerId::NormalStart;
    }
    case StepKind::CollisionRoll:
      return TimerId::CollisionRoll;
    case StepKind::EngineRoll:
      return TimerId::EngineRoll;
    case StepKind::RoadHoldingRoll:
      return TimerId::RoadHoldingRoll;
    case StepKind::PitRoll: {
      // A roll not made yet reads as rolled low.
      const int v = step.phase == RollPhase::Rolled ? step.value : -1;
      // With FastPitRoll at 3, a roll of 5 restarts the slow pause.
      return v <= game.rules[Rule::FastPitRoll] ? TimerId::PitStopQuick : TimerId::PitStopSlow;
    }
    case StepKind::Status:
      // A retired-engine status resumes in the engine pause; any other status resumes in the
      // collision pause.
      return step.status == RetiredEngine ? TimerId::EngineRoll : TimerId::CollisionRoll;
    case StepKind::Wear:
      if (step.wear == WearKind::Body) return TimerId::CollisionRoll;
      if (step.wear == WearKind::Engine) return TimerId::EngineRoll;
      if (step.wear == WearKind::RoadHolding) return TimerId::RoadHoldingRoll;
      // Any other wear kind is re-run as it stands.
      return std::nullopt;
    default:
      return std::nullopt;
  }
}

// The value of the last roll of the current round ("ROLL CLSN 11" gives "11").
std::string lastRolledValue(const Game& game) {
  // A round out of range gives an empty text, so the die shows no value.
  if (game.currRound < 0 || game.currRound >= static_cast<int>(game.gameLogArray.size())) return {};
  const auto& round = game.gameLogArray[static_cast<std::size_t>(game.currRound)];
  // Scans the round from its newest step back, skipping rolls that are still waiting.
  for (auto it = round.rbegin(); it != round.rend(); ++it)
    if (it->isRoll() && it->phase == RollPhase::Rolled) return std::to_string(it->value);
  return {};
}

void resume(Game& game) {
  const Step* current = game.currentStep();
  if (!current) return;
  const Step step = *current;
  // Waiting steps and the results step are re-run through advanceGame, which writes their waiting
  // line again.
  if (step.waits() || step.is(StepKind::ShowResults)) {
    advanceGame(game, step);
    return;
  }
  // Restarting the timer lets its elapsed handler carry on as if the game had never been saved.
  if (auto timer = pauseOf(game, step)) {
    // The die shows the roll whose result pause this is: the event die with the value
    // of the round's last roll.
    setDie(game, 0);
    auto& die = game.controls.diePanel;
    die.valueText = lastRolledValue(game);
    die.valueVisible = true;
    startResultPause(game, *timer);
    return;
  }
  // Every other step is re-run as it stands.
  advanceGame(game, step);
}

void install(Game& game, SavedGame saved, Game& scratch) {
  // The game is reset first, so what follows comes only from the scratch game and the saved file.
  initializeVariables(game);
  game.raceClass = std::move(scratch.raceClass);
  game.controls.driverCard.gears = scratch.controls.driverCard.gears;
  game.track = std::move(scratch.track);
  game.view.hScroll = scratch.view.hScroll;
  game.view.vScroll = scratch.view.vScroll;
  // The scroll values are applied after both have been copied.
  game.view.applyHorizontalValue();
  game.view.applyVerticalValue();
  game.controls.panelBackColor = scratch.controls.panelBackColor;
  game.controls.panelTextColor = scratch.controls.panelTextColor;

  game.startDate = saved.startDate;
  game.gameType = saved.gameType;
  game.classFile = saved.classFile;
  game.laps = saved.laps;
  game.trackFile = saved.trackFile;
  game.trackVersion = saved.trackVersion;
  game.rules = saved.rules;
  game.cars = std::move(saved.cars);
  for (const Car& car : game.cars) {
    // Only pit spaces 0 to 9 get a colour; a car with any other pit space has none.
    if (car.pitSpace >= 0 && car.pitSpace < 10)
      game.pitColors[static_cast<std::size_t>(car.pitSpace)] = car.color[0];
    // The pictures are added in car order, one of each per car.
    game.teamPictures.push_back(car.teamPicture);
    game.driverPictures.push_back(car.driverPicture);
  }
  game.positions = std::move(saved.positions);
  game.currPos = saved.currPos;
  game.currCar = saved.currCar;
  game.results = saved.results;
  game.trapCar = saved.trapCar;
  game.trapSpeed = saved.trapSpeed;
  game.leadChange = saved.leadChange;
  game.moves = std::move(saved.moves);
  game.snapshot = saved.snapshot;
  game.gameLogArray = std::move(saved.gameLogArray);
  game.addedEntries = std::move(saved.addedEntries);
  game.seed = saved.seed;
  game.circuitFingerprint = saved.circuitFingerprint;
  game.classFingerprint = saved.classFingerprint;
  // The game resumes at the last step of its last round; back() needs gameLogArray to hold at
  // least one round here.
  game.currRound = static_cast<int>(game.gameLogArray.size()) - 1;
  game.currStep = static_cast<int>(game.gameLogArray.back().size()) - 1;
  game.log.rows = std::move(saved.logRows);
  // At least one log row is kept, even when the file had none.
  if (game.log.rows.empty()) game.log.rows.emplace_back();
  for (LogRow& row : game.log.rows) {
    // Row heights and picture flags are not taken from the file: every row gets the standard
    // height, and a picture is shown for any icon above 0.
    row.height = LogRowHeight;
    row.pictureShown = row.icon > 0;
  }
  refreshGameLogGrid(game);
}

}  // namespace

std::string incompleteLogText(std::size_t rows) {
  // For 12 rows this reads "...: 12 rows could be read. The race itself is complete."
  return "The game log of this file is incomplete: " + std::to_string(rows) +
         " rows could be read. The race itself is complete.";
}

OpenResult gameFileOpen(Game& game, const std::filesystem::path& path, std::string* reason) {
  CommandScope command(game);
  FileBytes file = readRegularFile(path, MaxGameFileBytes);
  // The read is capped at MaxGameFileBytes; a missing or refused file is reported before anything
  // is parsed.
  if (!file) return notRead(game, path, file, reason);
  const std::string& bytes = *file.bytes;
  auto head = parseSavedGameHead(bytes);
  if (!head) return refused(game, path, bytes, "it holds no game", reason);
  // Both names are later joined onto a folder path, so only plain file names are taken.
  if (!isPlainFileName(head->classFile))
    return refused(game, path, bytes, "its class is not a file name", reason);
  if (!isPlainFileName(head->trackFile))
    return refused(game, path, bytes, "its circuit is not a file name", reason);
  // The race length is limited to 1 to 3 laps, because it indexes classWear as laps - 1 further
  // down.
  if (head->laps < 1 || head->laps > 3)
    return refused(game, path, bytes, "its race length is not 1 to 3 laps", reason);

  // The class and the circuit are read aside first: when one is missing, the critical
  // error comes while the current game is still whole.
  Game scratch;
  scratch.services = game.services;
  // The scratch game shares the services, but without follow-ups, so loading into it cannot set
  // off an automatic save or mail.
  scratch.services.followUps = nullptr;
  // Critical errors set only the reason; no message is shown here.
  auto critical = [&](const std::string& why) {
    if (reason) *reason = why;
    return OpenResult::CriticalError;
  };
  if (!loadRaceClass(scratch, head->classFile))
    return critical("its race class " + head->classFile + " cannot be loaded");
  scratch.rules = head->rules;
  scratch.trackFile = head->trackFile;
  // Without a folders service the bare file name is used, relative to the working folder.
  const std::filesystem::path trackPath = game.services.folders
                                              ? game.services.folders->tracks() / head->trackFile
                                              : std::filesystem::path(head->trackFile);
  if (!loadTrack(scratch, trackPath))
    return critical("its circuit " + head->trackFile + " cannot be loaded");

  Car carTemplate;
  // The race length has already been checked, so the index is 0 to 2.
  applyClassWear(carTemplate,
                 scratch.raceClass.classWear[static_cast<std::size_t>(head->laps - 1)]);
  SavedGameParse parsed = parseSavedGame(bytes, carTemplate);
  if (!parsed.game) return refused(game, path, bytes, parsed.damage, reason);
  const SavedGame& saved = *parsed.game;
  if (std::string problem = checkSavedGame(saved, scratch.track); !problem.empty()) {
    // The circuit is blamed only when the problem is exactly the on-track check's problem and the
    // circuit's fingerprint differs; any other problem is reported as damage.
    if (problem == checkOnTrack(saved, scratch.track) &&
        differsFrom(saved.circuitFingerprint, trackPath))
      return fileDiffers(game, path, RaceFile::Circuit,
                         titled(scratch.track.info.name, head->trackFile),
                         "the race's cars stand where your circuit has no space", reason);
    return refused(game, path, bytes, problem, reason);
  }
  // The checks against the class come after the checks against the circuit.
  if (std::string problem = checkRollAndMove(saved, scratch.raceClass); !problem.empty()) {
    const std::filesystem::path classPath = game.services.folders
                                                ? game.services.folders->classes() / head->classFile
                                                : std::filesystem::path(head->classFile);
    // As with the circuit, the class is blamed only for the on-class problem when its fingerprint
    // differs.
    if (problem == checkOnClass(saved, scratch.raceClass) &&
        differsFrom(saved.classFingerprint, classPath))
      return fileDiffers(game, path, RaceFile::Class,
                         titled(scratch.raceClass.title, head->classFile),
                         problem == LongerThanAnyMove
                             ? "the move being planned is longer than your class's dice allow"
                             : "the roll the race waits at is on none of your class's dice",
                         reason);
    return refused(game, path, bytes, problem, reason);
  }
  // Version warnings never stop the open.
  versionWarnings(game, *parsed.game, scratch.track);
  const bool logIncomplete = parsed.game->logIncomplete;
  if (logIncomplete)
    tell(game, IncompleteLogTitle, incompleteLogText(parsed.game->logRows.size()),
         MessageIcon::Warning);

  // install comes only after every check has passed, so every failure above leaves the current
  // game untouched.
  install(game, std::move(*parsed.game), scratch);
  // A file whose race holds together must resume into a game that does.
  command.judgeFromHere();
  game.gameFileName = path.string();
  // The rows past the cut are still in the player's file: no automatic save may write
  // the shortened log over it.
  game.keepGameFile = logIncomplete;

  // For game type 1, when no car's address matches the local address, the player is asked to pick
  // one.
  if (game.gameType == 1) {
    bool localCar = false;
    for (const Car& car : game.cars) localCar |= sameAddress(car.eMail, game.options.localEMail);
    if (!localCar && game.services.frontend) {
      std::vector<std::string> addresses;
      for (const Car& car : game.cars) addresses.push_back(car.eMail);
      const int chosen = game.services.frontend->selectLocalEMail(addresses);
      // A choice within range is stored in the options and in the settings; any other answer
      // leaves both unchanged.
      if (chosen >= 0 && chosen < static_cast<int>(addresses.size())) {
        game.options.localEMail = addresses[static_cast<std::size_t>(chosen)];
        if (game.services.settings)
          game.services.settings->setValue("Settings", "LocalEMail", game.options.localEMail);
      }
    }
  }
  // The game is marked unchanged before the controls are set up and the game resumes.
  setGameChanged(game, false);
  game.controls.recentGamesStale = true;
  game.controls.menu.setEnabled(control::TrackInfoMenu, true);
  // The send button is enabled only with automatic mail off, game type 1 and a remote active car.
  game.controls.toolbar.setEnabled(control::SendMailButton, !game.options.autoMail &&
                                                                game.gameType == 1 &&
                                                                activeCarIsRemote(game));
  game.view.visible = true;
  game.controls.scrollBarsVisible = game.options.scrollBars;
  centerCar(game, game.currCar);
  game.controls.standingsStale = true;
  game.controls.startingGridStale = true;
  game.controls.gameInfoPanelVisible = true;
  showTurn(game, game.currCar);
  game.controls.driverCard.visible = true;
  const Step* current = game.currentStep();
  const std::optional<Step> step = current ? std::optional<Step>(*current) : std::nullopt;
  // For a game saved while a move was being planned, the die shows the spaces still to plan
  // instead of the roll, and the planned wear is shown.
  if (step && step->is(StepKind::MoveWait) && game.snapshot.move >= 1) {
    auto& die = game.controls.diePanel;
    die.valueText = std::to_string(plannedRemainingCount(game));
    die.valueVisible = true;
    showPlannedWear(game);
  }
  // The car blinks on a 500 ms timer when the option is on.
  if (game.options.carBlink) startTimer(game, TimerId::CarBlink, 500);
  // Resuming comes last, once the view and all the controls are set.
  resume(game);
  // The waiting line that resuming writes again is not a change of the game: a game
  // loaded and left as it was is not "unsaved".
  const Step* now = game.currentStep();
  // Only when resuming re-ran the same waiting step is the changed mark cleared again; any other
  // result of resuming keeps it.
  if (now && step && *now == *step && now->waits()) setGameChanged(game, false);
  return OpenResult::Opened;
}

}  // namespace tarmaq
