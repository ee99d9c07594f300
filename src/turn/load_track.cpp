/*
 * Gets the circuit through the track cache and turns each kind of failure into a critical-error
 * dialog. On success it copies the track, its version, optional panel colours and the scroll
 * position into the game. Failures after the file was found reset game.track to an empty Track; a
 * missing file leaves it as it was.
 */
#include "turn/load_track.h"

#include "model/controls.h"
#include "model/frontend.h"
#include "model/game_state.h"
#include "model/track_geometry.h"
#include "track/track_cache.h"
#include "track/track_loader.h"

namespace tarmaq {

bool loadTrack(Game& game, const std::filesystem::path& path) {
  // Messages use the name stored with the game in preference to the path's file name.
  const std::string shown = game.trackFile.empty() ? path.filename().string() : game.trackFile;
  auto tell = [&](const std::string& title, const std::string& text) {
    if (game.services.frontend)
      game.services.frontend->ask(Message{title, text, MessageIcon::Error, MessageButtons::Ok});
  };
  // The FinishNose rule is passed to the parse, so the rule's value goes into how the track is
  // read.
  const CachedTrack cached = parsedTrack(path, game.rules[Rule::FinishNose]);
  if (cached.read == TrackRead::Missing) {
    tell("Critical Error - Track File Missing",
         "The track file used to create this game:\n" + shown +
             "\nwas not found on your system. Please check your installation.");
    return false;
  }
  if (cached.read == TrackRead::TooLarge) {
    game.track = Track{};
    tell("Critical Error - Track File Refused", "The track file used to create this game:\n" +
                                                    shown + "\nis too large to be a track file.");
    return false;
  }
  if (cached.read == TrackRead::Refused) {
    game.track = Track{};
    tell("Critical Error - Track File Refused", "The track file used to create this game:\n" +
                                                    shown + "\ncannot be used: " + cached.reason +
                                                    ".");
    return false;
  }
  // This is dereferenced only once the three read failures above are ruled out.
  const TrackLoadResult& r = *cached.result;
  if (r.status == TrackLoadStatus::Refused) {
    game.track = Track{};
    tell("Critical Error - Track File Refused", "The track file used to create this game:\n" +
                                                    shown + "\ncannot be used: " + r.message + ".");
    return false;
  }
  game.track = r.track;
  game.trackVersion = game.track.info.version;
  if (r.backColorRead) {
    game.controls.panelBackColor = game.track.backColor;
    // Text is white on a dark track background and black otherwise.
    game.controls.panelTextColor =
        colorShade(game.track.backColor) == Shade::Dark ? 0xFFFFFFu : 0x000000u;
  }
  // Scroll values are applied only when the loader reports it finished, horizontal before
  // vertical.
  if (r.finished) {
    game.view.hScroll = r.hScroll;
    game.view.vScroll = r.vScroll;
    game.view.applyHorizontalValue();
    game.view.applyVerticalValue();
  }
  return true;
}

}  // namespace tarmaq
