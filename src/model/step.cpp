/*
 * Converts race steps to and from their stored text. formatStep writes each kind in one fixed
 * form. parseStep reads a text back, first through strict readers for moves and running orders and
 * otherwise through the loose readStep. It keeps the result only when formatStep reproduces the
 * text exactly, so any other text becomes an Other step that holds it unchanged. The tables of
 * four-letter roll and wear codes serve both directions, and the Step factories build each kind
 * with only its own fields set.
 */
#include "model/step.h"

#include <charconv>

namespace tarmaq {

namespace {

// Pairs each roll kind with the four letters that follow "ROLL "; readStep searches it by code and
// rollCode searches it by kind.
struct RollCode {
  StepKind kind;
  std::string_view code;
};
constexpr RollCode RollCodes[] = {
    {StepKind::GridRoll, "POSN"},        {StepKind::StartRoll, "STRT"},
    {StepKind::GearRoll, "GEAR"},        {StepKind::PitRoll, "PITS"},
    {StepKind::CollisionRoll, "CLSN"},   {StepKind::EngineRoll, "ENGN"},
    {StepKind::RoadHoldingRoll, "ROAD"},
};

// formatStep indexes this by the WearKind value and readStep turns the found index back into a
// WearKind, so its order has to match the order of WearKind.
constexpr std::string_view WearCodes[] = {"TIRE", "BRAK", "FUEL", "ENGN", "BODY", "ROAD"};

std::string_view rollCode(StepKind kind) {
  for (const RollCode& r : RollCodes)
    if (r.kind == kind) return r.code;
  // Reached only for a kind that is not a roll; the empty view then appends nothing.
  return {};
}

std::optional<int> number(std::string_view text) {
  int value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // from_chars takes a leading minus but no plus or blank. Anything after the digits, an empty
  // text, or a number outside int gives nothing.
  if (ec != std::errc() || ptr != end || text.empty()) return std::nullopt;
  return value;
}

// Numbers separated by blanks; nothing when any part is not a number.
std::optional<std::vector<int>> numbers(std::string_view text) {
  std::vector<int> out;
  std::size_t i = 0;
  while (i < text.size()) {
    // Any run of blanks separates numbers, and blanks at either end are skipped, so "POSN  4 0"
    // reads like "POSN 4 0"; parseStep's comparison then rejects such texts.
    if (text[i] == ' ') {
      ++i;
      continue;
    }
    std::size_t end = text.find(' ', i);
    if (end == std::string_view::npos) end = text.size();
    auto v = number(text.substr(i, end - i));
    if (!v) return std::nullopt;
    out.push_back(*v);
    i = end;
  }
  return out;
}

// A number exactly as appendNumber writes it: no sign but a minus, no leading zero.
std::optional<int> writtenNumber(std::string_view text) {
  const std::size_t first = !text.empty() && text[0] == '-' ? 1 : 0;
  // Rejects "-", "-0" and "007", which to_chars never writes, so a number accepted here formats
  // back unchanged.
  if (first >= text.size() || (text[first] == '0' && text != "0")) return std::nullopt;
  return number(text);
}

// The numbers of a list exactly as formatStep writes it: each after `gap` blanks (the
// first after `firstGap`), one blank fewer before a negative number when
// `minusTakesABlank`, and nothing after the last.
std::optional<std::vector<int>> writtenList(std::string_view text, std::size_t firstGap,
                                            std::size_t gap, bool minusTakesABlank) {
  std::vector<int> out;
  out.reserve(text.size() / 4 + 1);
  std::size_t i = 0;
  while (i < text.size()) {
    std::size_t blanks = 0;
    while (i < text.size() && text[i] == ' ') ++i, ++blanks;
    std::size_t end = text.find(' ', i);
    if (end == std::string_view::npos) end = text.size();
    const auto v = writtenNumber(text.substr(i, end - i));
    if (!v) return std::nullopt;
    // For moves (firstGap 1, gap 3, minus takes a blank), " 1005   1006" has 1 then 3 blanks, and
    // " 1005  -999" has 3 − 1 = 2 before the negative; a negative first number follows "MOVE" with
    // no blank at all.
    const std::size_t expected = (out.empty() ? firstGap : gap) - (minusTakesABlank && *v < 0);
    if (blanks != expected) return std::nullopt;
    out.push_back(*v);
    i = end;
  }
  return out;
}

void appendNumber(std::string& out, int v) {
  char buffer[16];
  auto [ptr, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);
  out.append(buffer, ptr);
}

// The step a text stands for, read loosely: the caller keeps it only when it formats
// back to the same text.
std::optional<Step> readStep(std::string_view text) {
  // The empty text is the Empty step, which formats back to the empty text.
  if (text.empty()) return Step{};
  const std::string_view code = text.substr(0, 4);
  // The fifth character is skipped without checking that it is a blank; a text such as "DRVRx3"
  // still reads here, and parseStep then drops the reading because it formats back differently.
  const std::string_view rest = text.size() > 5 ? text.substr(5) : std::string_view();
  if (code == "ROUN") {
    if (text.size() == 4) return Step::round();
    // "ROUN 0" reads as an unnumbered round, which formats as "ROUN", so parseStep keeps "ROUN 0"
    // as an Other step.
    if (auto v = number(rest)) return Step::round(*v);
  } else if (code == "POSN") {
    if (text == "POSN SORT") return Step::sortPositions();
    if (text == "POSN GRID") return Step::gridPositions();
    // Reached only for "POSN" texts the strict reader in parseStep refused, such as ones with
    // extra blanks, and these fail the later comparison.
    if (auto list = numbers(text.substr(4))) return Step::positions(std::move(*list));
  } else if (code == "DRVR") {
    if (text == "DRVR ADVN") return Step::nextDriver();
    if (auto v = number(rest)) return Step::driver(*v);
  } else if (code == "SHFT") {
    if (auto v = number(rest)) return Step::shift(*v);
  } else if (code == "MOVE") {
    if (text == "MOVE WAIT") return Step::moveWait();
    if (auto list = numbers(text.substr(4))) return Step::move(std::move(*list));
  } else if (code == "WEAR") {
    for (std::size_t i = 0; i < std::size(WearCodes); ++i)
      if (rest == WearCodes[i]) return Step::wearPoint(static_cast<WearKind>(i));
  } else if (code == "ROLL") {
    // With an empty or short rest these substrings come out empty, match no code and fall through
    // to nullopt.
    const std::string_view die = rest.substr(0, 4);
    const std::string_view arg = rest.size() > 5 ? rest.substr(5) : std::string_view();
    for (const RollCode& r : RollCodes) {
      if (r.code != die) continue;
      if (arg == "WAIT") return Step::rollWait(r.kind);
      if (arg == "AUTO") return Step::rollAuto(r.kind);
      if (auto v = number(arg)) return Step::rolled(r.kind, *v);
    }
  } else if (code == "STAT") {
    const std::size_t blank = rest.find(' ');
    if (blank != std::string_view::npos) {
      auto car = number(rest.substr(0, blank));
      auto status = number(rest.substr(blank + 1));
      // The car goes into value and the new status into status, as Step::leaves stores them.
      if (car && status) return Step::leaves(*car, *status);
    }
  } else if (code == "MAIL") {
    // Everything after "MAIL SENT " is the address, blanks included; an empty address is read too.
    if (text.substr(0, 10) == "MAIL SENT ") return Step::mailSent(std::string(text.substr(10)));
  } else if (code == "SHOW") {
    if (text == "SHOW RSLT") return Step::showResults();
  }
  return std::nullopt;
}

}  // namespace

// A text of no known form also counts as waiting when its last four characters are "WAIT", such as
// a roll text with an unknown code.
bool Step::waits() const {
  if (kind == StepKind::MoveWait) return true;
  if (isRoll()) return phase == RollPhase::Wait;
  return kind == StepKind::Other && text.size() >= 4 &&
         text.compare(text.size() - 4, 4, "WAIT") == 0;
}

Step Step::withValue(StepKind kind, int value) {
  Step s = of(kind);
  s.value = value;
  return s;
}

Step Step::withPhase(StepKind kind, RollPhase phase) {
  Step s = of(kind);
  s.phase = phase;
  return s;
}

Step Step::positions(std::vector<int> order) {
  Step s = of(StepKind::Positions);
  s.list = std::move(order);
  return s;
}

Step Step::move(std::vector<int> spaces) {
  Step s = of(StepKind::Move);
  s.list = std::move(spaces);
  return s;
}

Step Step::wearPoint(WearKind kind) {
  Step s = of(StepKind::Wear);
  s.wear = kind;
  return s;
}

Step Step::rolled(StepKind roll, int value) {
  // The Rolled phase is what makes formatStep print the value instead of WAIT or AUTO.
  Step s = withPhase(roll, RollPhase::Rolled);
  s.value = value;
  return s;
}

Step Step::leaves(int car, int status) {
  // The car is kept in value, the same field Driver uses for its car.
  Step s = withValue(StepKind::Status, car);
  s.status = status;
  return s;
}

Step Step::mailSent(std::string address) {
  Step s = of(StepKind::MailSent);
  s.text = std::move(address);
  return s;
}

Step Step::other(std::string text) {
  Step s = of(StepKind::Other);
  s.text = std::move(text);
  return s;
}

std::string formatStep(const Step& step) {
  std::string out;
  switch (step.kind) {
    case StepKind::Empty:
      break;
    case StepKind::Round:
      out = "ROUN";
      // Round 0 is the unnumbered round and is written without a number.
      if (step.value != 0) {
        out += ' ';
        appendNumber(out, step.value);
      }
      break;
    case StepKind::Positions:
      out = "POSN";
      for (int c : step.list) {
        out += ' ';
        appendNumber(out, c);
      }
      break;
    case StepKind::SortPositions:
      out = "POSN SORT";
      break;
    case StepKind::GridPositions:
      out = "POSN GRID";
      break;
    case StepKind::Driver:
      out = "DRVR ";
      appendNumber(out, step.value);
      break;
    case StepKind::NextDriver:
      out = "DRVR ADVN";
      break;
    case StepKind::Shift:
      out = "SHFT ";
      appendNumber(out, step.value);
      break;
    case StepKind::MoveWait:
      out = "MOVE WAIT";
      break;
    case StepKind::Move:
      // Each space after a blank when it is not negative, the spaces two blanks apart.
      out = "MOVE";
      // For {1005, 1006, -999} this gives "MOVE 1005   1006  -999".
      for (std::size_t i = 0; i < step.list.size(); ++i) {
        if (i > 0) out += "  ";
        if (step.list[i] >= 0) out += ' ';
        appendNumber(out, step.list[i]);
      }
      break;
    case StepKind::Wear:
      out = "WEAR ";
      out += WearCodes[static_cast<std::size_t>(step.wear)];
      break;
    case StepKind::GridRoll:
    case StepKind::StartRoll:
    case StepKind::GearRoll:
    case StepKind::PitRoll:
    case StepKind::CollisionRoll:
    case StepKind::EngineRoll:
    case StepKind::RoadHoldingRoll:
      out = "ROLL ";
      out += rollCode(step.kind);
      // WAIT and AUTO carry no number; only the Rolled phase writes the value.
      if (step.phase == RollPhase::Wait)
        out += " WAIT";
      else if (step.phase == RollPhase::Auto)
        out += " AUTO";
      else {
        out += ' ';
        appendNumber(out, step.value);
      }
      break;
    case StepKind::Status:
      out = "STAT ";
      appendNumber(out, step.value);
      out += ' ';
      appendNumber(out, step.status);
      break;
    case StepKind::MailSent:
      out = "MAIL SENT " + step.text;
      break;
    case StepKind::ShowResults:
      out = "SHOW RSLT";
      break;
    case StepKind::Other:
      // An Other step writes back its text exactly as it was read.
      out = step.text;
      break;
  }
  return out;
}

Step parseStep(std::string_view text) {
  // The moves and running orders, most of a file's steps and its longest ones, are read
  // only in the form formatStep gives them, so they need not be written back to be
  // compared; a text in any other form is left to the comparison below.
  const std::string_view code = text.substr(0, 4);
  // "MOVE WAIT" and "POSN SORT" or "POSN GRID" fail the strict list reader and go on to readStep.
  if (code == "MOVE") {
    if (auto spaces = writtenList(text.substr(4), 1, 3, true))
      return Step::move(std::move(*spaces));
  } else if (code == "POSN") {
    if (auto order = writtenList(text.substr(4), 1, 1, false))
      return Step::positions(std::move(*order));
  }
  std::optional<Step> step = readStep(text);
  // Both the loose reading and the round trip must succeed; otherwise the text is kept whole, so
  // writing the step list back reproduces the file.
  if (step && formatStep(*step) == text) return std::move(*step);
  return Step::other(std::string(text));
}

}  // namespace tarmaq
