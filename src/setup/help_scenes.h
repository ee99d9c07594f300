// The pictures of the help's guide: small situations of a real race on a shipped circuit,
// set up with the game's own rules (a roll, the steps of a move, a slipstream taken) so
// that what the pictures show is what the player will meet. The shell draws each scene
// with the track view's renderer.
#pragma once

#include <optional>
#include <string_view>

namespace tarmaq {

struct Game;

enum class HelpScene { Board, Gears, Planning, Corner, Slipstream, Pits };
inline constexpr HelpScene AllHelpScenes[] = {HelpScene::Board,      HelpScene::Gears,
                                              HelpScene::Planning,   HelpScene::Corner,
                                              HelpScene::Slipstream, HelpScene::Pits};

// The scene's name as the help's pages refer to it ("board", "gears", ...).
std::string_view helpSceneName(HelpScene scene);
std::optional<HelpScene> helpSceneNamed(std::string_view name);

// Builds the scene in `game`, whose folders service must be set: a race on the shipped
// circuit with cars from the shipped team files, the view sized to a picture of
// widthPx x heightPx pixels and framed on the scene. Returns false when the circuit or
// the race class cannot be read. The game keeps no other service afterwards.
bool setUpHelpScene(Game& game, HelpScene scene, int widthPx, int heightPx);

}  // namespace tarmaq
