// The Expert: the Club driver's look-ahead with the traffic weighed closely, and the
// tables built for the race at its start (on a worker thread in the window).
#pragma once

#include <memory>

#include "driver/club_driver.h"

namespace tarmaq {

struct PolicyRequest;
// What an Expert learns of the race before it starts.
struct ExpertTables {
  int laps = 1;
};
std::shared_ptr<const ExpertTables> buildExpertTables(const PolicyRequest& request);

class ExpertDriver final : public ClubDriver {
 public:
  ExpertDriver() : ClubDriver(expertStyle()) {}
  void useTables(std::shared_ptr<const ExpertTables> tables) { tables_ = std::move(tables); }

 private:
  std::shared_ptr<const ExpertTables> tables_;
};

}  // namespace tarmaq
