// The Expert: the balance solver's policy for the race (built once at its start, on a
// worker thread in the window) tells what each way of ending a move is worth on an empty
// circuit; the Expert adds what the other cars make of it (the collision rolls of the
// cars alongside, a car standing in the way of the next move) and takes the way of least
// expected rounds. Until the policy is there, or where a car stands off its model, the
// Expert judges as a Club driver does, minding the traffic more.
#pragma once

#include <map>
#include <memory>

#include "driver/balance_policy.h"
#include "driver/club_driver.h"

namespace tarmaq {

struct PolicyRequest;
// What the Experts learn of the race before it starts: one policy, solved for one of
// their pit spaces. Where the race has pit stops, a car of another pit sees the pit
// lane shifted so that its own garage stands where the solved one does (the garages
// differ by a few pit-lane spaces; solving each would cost as much again per pit).
struct ExpertTables {
  std::shared_ptr<const balance::Policy> policy;
  int solvedPit = 0;
  struct PitView {
    int garageSpace = -1;  // the car's own garage in the garages lane
    int shift = 0;         // pit-lane spaces from its garage exit to the solved one's
  };
  std::map<int, PitView> pits;
  // The policy for a car of `pitSpace`; nothing when the circuit could not be solved.
  const balance::Policy* policyFor(int pitSpace) const;
  // Where a car of `pitSpace` standing at `location` stands in the solved race.
  int seenFrom(int pitSpace, int location) const;
};
std::shared_ptr<const ExpertTables> buildExpertTables(const PolicyRequest& request);

class ExpertDriver final : public ClubDriver {
 public:
  ExpertDriver() : ClubDriver(expertStyle()) {}
  void useTables(std::shared_ptr<const ExpertTables> tables) { tables_ = std::move(tables); }
  // The choices made, and those of them made by a Club driver's judgement (no policy
  // yet, or the car off its model).
  int choices() const { return choices_; }
  int choicesAsClub() const { return asClub_; }

 protected:
  int chooseGear(const Game& game) override;
  std::size_t choosePlan(const Game& game, const std::vector<drive::Plan>& plans,
                         int roll) override;

 private:
  const balance::Policy* policy(const Game& game) const;
  int asClubGear(const Game& game);
  std::size_t asClubPlan(const Game& game, const std::vector<drive::Plan>& plans, int roll);
  std::shared_ptr<const ExpertTables> tables_;
  int choices_ = 0, asClub_ = 0;
};

}  // namespace tarmaq
