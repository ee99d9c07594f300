// The game seed: 256 bits drawn from the operating system's random source when a race is
// created, kept in the game file, and the key of the stream every die roll of the race
// comes from. A draw depends only on the seed and how many rolls the race has made before
// it, so reloading a file and rolling again gives the same draw.
//
// The stream is ChaCha20 (OpenSSL's, the library the mail already links): draw n is the
// first eight bytes of the keystream block numbered n, under the seed as key and a fixed
// nonce made of the index's high half and the attempt. Nothing here is a generator of our own.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tarmaq {

struct GameSeed {
  std::array<std::uint8_t, 32> bytes{};
  bool operator==(const GameSeed&) const = default;
};

// A fresh seed from the operating system's random source; nothing when it fails.
std::optional<GameSeed> drawGameSeed();
// A seed made from a number, for runs that must repeat (the command line's --seed).
GameSeed gameSeedFromNumber(std::uint64_t number);

// 64 lower-case hex digits, and back; a text of another length or with other characters
// gives nothing.
std::string formatGameSeed(const GameSeed& seed);
std::optional<GameSeed> parseGameSeed(std::string_view text);

// Draw `index` of the seed's stream, uniform in [0, 1) on the grid of 2^-53. A roll the
// rules make again before it is recorded (a grid roll that ties with another car's)
// takes the same index and the next `attempt`.
double seededDraw(const GameSeed& seed, std::uint64_t index, std::uint32_t attempt = 0);

// SHA-256 of a text, as 64 lower-case hex digits.
std::string sha256Hex(std::string_view text);

}  // namespace tarmaq
