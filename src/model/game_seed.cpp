#include "model/game_seed.h"

#include <openssl/evp.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

#include <memory>

namespace tarmaq {

namespace {

constexpr char HexDigits[] = "0123456789abcdef";

std::string hex(const std::uint8_t* bytes, std::size_t n) {
  std::string out;
  out.reserve(n * 2);
  for (std::size_t i = 0; i < n; ++i) {
    out += HexDigits[bytes[i] >> 4];
    out += HexDigits[bytes[i] & 15u];
  }
  return out;
}

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The nonce's fixed part: the dice stream of a seed is its own, apart from any other use
// that key might have.
constexpr std::uint8_t DiceNonce[4] = {'d', 'i', 'c', 'e'};

struct CipherFree {
  void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};

}  // namespace

std::optional<GameSeed> drawGameSeed() {
  GameSeed seed;
  // RAND_bytes takes its seed from the operating system (getrandom) and keeps reseeding.
  if (RAND_bytes(seed.bytes.data(), static_cast<int>(seed.bytes.size())) != 1) return std::nullopt;
  return seed;
}

GameSeed gameSeedFromNumber(std::uint64_t number) {
  GameSeed seed;
  const std::string text = "tarmaq game seed " + std::to_string(number);
  SHA256(reinterpret_cast<const unsigned char*>(text.data()), text.size(), seed.bytes.data());
  return seed;
}

std::string formatGameSeed(const GameSeed& seed) {
  return hex(seed.bytes.data(), seed.bytes.size());
}

std::optional<GameSeed> parseGameSeed(std::string_view text) {
  GameSeed seed;
  if (text.size() != seed.bytes.size() * 2) return std::nullopt;
  for (std::size_t i = 0; i < seed.bytes.size(); ++i) {
    const int hi = hexValue(text[2 * i]), lo = hexValue(text[2 * i + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    seed.bytes[i] = static_cast<std::uint8_t>(hi * 16 + lo);
  }
  return seed;
}

double seededDraw(const GameSeed& seed, std::uint64_t index, std::uint32_t attempt) {
  // The IV is the 32-bit block counter (little-endian) and a 96-bit nonce; the index's
  // high half and the attempt go into the nonce, so every draw has a block of its own.
  std::uint8_t iv[16] = {};
  for (int i = 0; i < 4; ++i) iv[i] = static_cast<std::uint8_t>(index >> (8 * i));
  for (int i = 0; i < 4; ++i) iv[4 + i] = static_cast<std::uint8_t>(index >> (32 + 8 * i));
  for (int i = 0; i < 4; ++i) iv[8 + i] = static_cast<std::uint8_t>(attempt >> (8 * i));
  for (int i = 0; i < 4; ++i) iv[12 + i] = DiceNonce[i];
  std::uint8_t zeros[8] = {}, out[8] = {};
  std::unique_ptr<EVP_CIPHER_CTX, CipherFree> ctx(EVP_CIPHER_CTX_new());
  int len = 0;
  if (!ctx || EVP_EncryptInit_ex(ctx.get(), EVP_chacha20(), nullptr, seed.bytes.data(), iv) != 1 ||
      EVP_EncryptUpdate(ctx.get(), out, &len, zeros, sizeof zeros) != 1 || len != 8)
    return 0.0;  // not reached with a working library; the lowest face rather than garbage
  std::uint64_t bits = 0;
  for (int i = 0; i < 8; ++i) bits = (bits << 8) | out[i];
  return static_cast<double>(bits >> 11) * 0x1.0p-53;
}

std::string sha256Hex(std::string_view text) {
  std::uint8_t digest[SHA256_DIGEST_LENGTH];
  SHA256(reinterpret_cast<const unsigned char*>(text.data()), text.size(), digest);
  return hex(digest, sizeof digest);
}

}  // namespace tarmaq
