#include "driver/expert_driver.h"

#include "driver/computer_seats.h"

namespace tarmaq {

std::shared_ptr<const ExpertTables> buildExpertTables(const PolicyRequest& request) {
  auto tables = std::make_shared<ExpertTables>();
  tables->laps = request.laps;
  return tables;
}

}  // namespace tarmaq
