/*
 * Chains the new-game dialogs one after another. start builds the New Game model and window, and
 * accepting it turns the model into setup_. Game type 1 then goes through the Address Book; every
 * game then goes to Pit Order, and to Starting Grid only when that choice is made there. Each step
 * writes into setup_ before the next dialog opens, and rejecting any of these four dialogs calls
 * end, which drops whichever dialogs still exist. Dialogs are held by QPointer, so a window that
 * deletes itself is seen as null at once.
 */
#include "app/new_game_flow.h"

#include <QWidget>

#include "app/address_book_window.h"
#include "app/new_game_window.h"
#include "app/pit_order_window.h"
#include "app/rules_window.h"
#include "app/starting_grid_window.h"
#include "model/frontend.h"
#include "model/options.h"
#include "model/settings_store.h"

namespace tarmaq {

namespace {

// The dialogs close themselves; the flow drops them once the event loop is back.
template <typename W>
void drop(QPointer<W>& w) {
  // The dialog is hidden at once, but its deletion waits for the event loop, since drop is often
  // reached from that same dialog's accepted or rejected signal.
  if (w) {
    w->hide();
    w->deleteLater();
  }
  // Nulling the pointer here, not on deletion, makes running() false straight away.
  w = nullptr;
}

}  // namespace

NewGameFlow::NewGameFlow(QWidget* owner, const Services& services)
    : QObject(owner), owner_(owner), services_(services) {}

NewGameFlow::~NewGameFlow() = default;

NewGameWindow* NewGameFlow::newGameWindow() const { return newGame_; }
RulesWindow* NewGameFlow::rulesWindow() const { return rules_; }
AddressBookWindow* NewGameFlow::addressBookWindow() const { return addresses_; }
PitOrderWindow* NewGameFlow::pitOrderWindow() const { return pitOrder_; }
StartingGridWindow* NewGameFlow::startingGridWindow() const { return grid_; }

// rules_ is not counted; it is only ever opened as a child of newGame_.
bool NewGameFlow::running() const { return newGame_ || addresses_ || pitOrder_ || grid_; }

// With no dialog to centre over, it falls back to the owner; with neither, the dialog stays where
// it is.
void NewGameFlow::centreOver(QWidget* dialog, QWidget* over) const {
  if (!over) over = owner_;
  if (!over) return;
  // The size is settled first so that the dialog's centre is final; for example, a 200 by 100
  // dialog has rect centre (99, 49), so over a centre at (500, 400) it moves to (401, 351).
  dialog->adjustSize();
  const QPoint centre = over->mapToGlobal(over->rect().center());
  dialog->move(centre - dialog->rect().center());
}

SettingsStore& NewGameFlow::store() const {
  // Without a settings store (a window in a test) the choices are kept for this run.
  static MemorySettings fallback;
  // The fallback is one static store shared by every flow, kept until the program ends.
  return services_.settings ? *services_.settings : static_cast<SettingsStore&>(fallback);
}

void NewGameFlow::start() {
  // A second start while any dialog is up is ignored, so only one set of dialogs exists at a time.
  if (running()) return;
  SettingsStore& settings = store();
  const bool eMail = services_.options && services_.options->enableEMail;
  if (services_.folders)
    model_ =
        std::make_unique<NewGameDialog>(NewGameDialog::open(*services_.folders, settings, eMail));
  else
    model_ = std::make_unique<NewGameDialog>();
  // The window keeps a reference to *model_, which start replaces only when no flow is running;
  // the frontend must be set, as it is dereferenced unchecked.
  newGame_ = new NewGameWindow(*model_, services_.folders, &settings, *services_.frontend, owner_);
  // These wrappers read the public callbacks when called, not now, so callbacks assigned after
  // start still apply; an unset callback gives no team name or false.
  newGame_->editTeam = [this](int slot) {
    return editTeam ? editTeam(slot) : std::optional<std::string>{};
  };
  newGame_->editTeamList = [this] { return editTeamList && editTeamList(); };
  newGame_->showRules = [this] {
    rules_ = new RulesWindow(model_->rules, &store(), newGame_);
    rules_->setAttribute(Qt::WA_DeleteOnClose);
    // The connection lives on newGame_, so it goes with that window; the check covers a window
    // dropped meanwhile.
    connect(rules_, &QDialog::finished, newGame_, [this] {
      if (newGame_) newGame_->render();
    });
    centreOver(rules_, owner_);
    rules_->open();
  };
  connect(newGame_, &QDialog::accepted, this, &NewGameFlow::newGameConfirmed);
  connect(newGame_, &QDialog::rejected, this, &NewGameFlow::end);
  centreOver(newGame_, owner_);
  newGame_->open();
}

void NewGameFlow::newGameConfirmed() {
  // The player's address is read when the Address Book has been confirmed.
  setup_ = model_->toSetup(services_.options ? services_.options->localEMail : std::string());
  newGame_->hide();
  // The mail check's warning is shown, but the flow goes on to the Address Book even when mail
  // does not work; mailWorks_ only tells the Address Book.
  if (setup_.gameType == 1) {
    const NewGameMailCheck mail = mailSystem ? mailSystem() : NewGameMailCheck{};
    if (mail.warning) services_.frontend->ask(*mail.warning);
    mailWorks_ = mail.works;
    showAddressBook();
    return;
  }
  showPitOrder();
}

void NewGameFlow::showAddressBook() {
  const bool mail = mailWorks_;
  std::vector<bool> computer;
  for (const Seat& seat : model_->tickedDriverSeats()) computer.push_back(seat.computer);
  // One name and one computer flag per ticked driver seat, in the same order.
  addressModel_ = std::make_unique<AddressBookDialog>(
      model_->tickedDriverNames(), services_.options ? services_.options->localEMail : "", mail,
      computer);
  addresses_ = new AddressBookWindow(*addressModel_, owner_);
  addresses_->selectAddress = [this](int row) {
    return selectAddress ? selectAddress(row) : std::optional<std::string>{};
  };
  connect(addresses_, &QDialog::accepted, this, [this] {
    // The addresses go into setup_ and the store before Pit Order opens.
    addressModel_->apply(setup_, store());
    addresses_->hide();
    showPitOrder();
  });
  connect(addresses_, &QDialog::rejected, this, &NewGameFlow::end);
  centreOver(addresses_, newGame_);
  addresses_->open();
}

void NewGameFlow::showPitOrder() {
  // The pit model is sized by the teams in the set-up.
  pitModel_ = std::make_unique<PitOrderDialog>(static_cast<int>(setup_.teams.size()));
  pitOrder_ = new PitOrderWindow(*pitModel_, setup_.teams, owner_);
  connect(pitOrder_, &QDialog::accepted, this, &NewGameFlow::pitOrderChosen);
  connect(pitOrder_, &QDialog::rejected, this, &NewGameFlow::end);
  centreOver(pitOrder_, newGame_);
  pitOrder_->open();
}

void NewGameFlow::pitOrderChosen() {
  // The pit rows are kept whichever button confirmed the dialog.
  setup_.pitRowTeam = pitModel_->rowTeam;
  setup_.switchedPitRows = pitModel_->switched;
  pitOrder_->hide();
  if (pitOrder_->choice() == PitOrderWindow::SetGrid) {
    showStartingGrid();
    return;
  }
  // A rolled grid carries no order.
  setup_.grid = GridMode::Roll;
  setup_.gridOrder.clear();
  finish();
}

void NewGameFlow::showStartingGrid() {
  // Drivers are listed team by team, so the grid model has one entry per driver of every team.
  std::vector<std::string> drivers;
  for (const SetupTeam& t : setup_.teams)
    for (const SetupDriver& d : t.drivers) drivers.push_back(d.name);
  gridModel_ = std::make_unique<StartingGridDialog>(static_cast<int>(drivers.size()));
  gridModel_->mark = GridMode::Manual;
  grid_ = new StartingGridWindow(*gridModel_, drivers, services_.random, owner_);
  connect(grid_, &QDialog::accepted, this, [this] {
    // Whatever mode the grid model holds at acceptance is what the set-up gets.
    setup_.grid = gridModel_->mark;
    setup_.gridOrder = gridModel_->order;
    finish();
  });
  connect(grid_, &QDialog::rejected, this, &NewGameFlow::end);
  centreOver(grid_, newGame_);
  grid_->open();
}

void NewGameFlow::finish() {
  // end runs before the callback so that running() is already false inside it; the copy keeps the
  // handed-over set-up apart from setup_ should the callback start a new flow.
  const NewGameSetup setup = setup_;
  end();
  if (finished) finished(setup);
}

void NewGameFlow::end() {
  // The Rules window goes before newGame_, its parent.
  drop(rules_);
  drop(grid_);
  drop(pitOrder_);
  drop(addresses_);
  drop(newGame_);
}

}  // namespace tarmaq
