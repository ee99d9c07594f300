// Fuzz target: the item reader and the race class loader on arbitrary bytes.
#include <cstdint>
#include <string>

#include "model/item_reader.h"
#include "model/race_class.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  tarmaq::RaceClass c;
  tarmaq::parseRaceClass(text, c);
  // Asks for a tooltip for every gear from 1 to the parsed count; a count of zero or less asks for
  // none.
  for (int g = 1; g <= c.gearCount; ++g) (void)tarmaq::gearTooltip(c, g);

  tarmaq::ItemReader reader(tarmaq::decodeText(text));
  reader.skipComments();
  // The cap of 100000 reads ends the loop even if some read never moves the reader forward.
  for (int i = 0; i < 100000 && !reader.atEnd(); ++i) {
    // Each typed read that fails falls back to a string read; when both fail, the rest of the
    // input is left unread.
    switch (i % 4) {
      case 0:
        if (!reader.readNumber(true) && !reader.readString()) return 0;
        break;
      case 1:
        if (!reader.readInt16() && !reader.readString()) return 0;
        break;
      case 2:
        if (!reader.readSingle() && !reader.readString()) return 0;
        break;
      default:
        if (!reader.readString()) return 0;
    }
  }
  return 0;
}
