/*
 * Keeps the settings in a map keyed by (section, key) pairs.
 */
#include "model/settings_store.h"

namespace tarmaq {

std::optional<std::string> MemorySettings::value(const std::string& section,
                                                 const std::string& key) const {
  auto it = values_.find({section, key});
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

void MemorySettings::setValue(const std::string& section, const std::string& key,
                              const std::string& value) {
  values_[{section, key}] = value;
}

void MemorySettings::removeSection(const std::string& section) {
  for (auto it = values_.begin(); it != values_.end();) {
    // Only exact section matches are erased, so removing "Settings" keeps "Settings\GameLog";
    // erase returns the next iterator, which keeps the loop valid.
    if (it->first.first == section)
      it = values_.erase(it);
    else
      ++it;
  }
}

}  // namespace tarmaq
