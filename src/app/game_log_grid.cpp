/*
 * Shows the game log as a table with an icon column and a text column, over a GameLog that is
 * owned elsewhere and read through a pointer. The model counts the rows it has announced to the
 * views, and sync() turns growth into row inserts and shrinking into a full reset. render() must
 * follow every change to the log: it syncs the model, applies only the row heights that changed
 * and scrolls to the row the log names as first. Left releases on a row and the actions of the
 * right-click menu leave as signals.
 */
#include "app/game_log_grid.h"

#include <QHeaderView>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyle>
#include <algorithm>

#include "app/pictures.h"
#include "model/game_log.h"

namespace tarmaq {

namespace {

constexpr int IconColumnWidth = 20;

// The low byte is red: 0x0000FF gives pure red.
QColor fromBgr(std::uint32_t c) {
  return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                static_cast<int>((c >> 16) & 0xFF));
}

}  // namespace

void GameLogModel::setLog(const GameLog* log) {
  beginResetModel();
  log_ = log;
  // rows_ is the count the views have been told about, and it can lag behind the log until sync().
  rows_ = log ? static_cast<int>(log->rows.size()) : 0;
  endResetModel();
}

// A log that grew from 5 rows to 8 inserts rows 5 to 7. Every existing row is then marked changed
// in both columns, since its text, colour or icon may have changed.
void GameLogModel::sync() {
  const int now = log_ ? static_cast<int>(log_->rows.size()) : 0;
  if (now < rows_) {
    // A new game or a load: the log starts again.
    beginResetModel();
    rows_ = now;
    endResetModel();
    return;
  }
  if (now > rows_) {
    beginInsertRows({}, rows_, now - 1);
    rows_ = now;
    endInsertRows();
  }
  if (rows_ > 0) Q_EMIT dataChanged(index(0, 0), index(rows_ - 1, 1));
}

int GameLogModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_; }
int GameLogModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 2; }

QVariant GameLogModel::data(const QModelIndex& index, int role) const {
  // Checked against the log's real size because the log can shrink before sync() catches up.
  if (!log_ || !index.isValid() || index.row() >= static_cast<int>(log_->rows.size())) return {};
  const LogRow& row = log_->rows[static_cast<std::size_t>(index.row())];
  if (index.column() == 0) {
    // Rows of zero height are collapsed, so they get no icon.
    if (role == Qt::DecorationRole && row.pictureShown && row.height > 0) return logIcon(row.icon);
    return {};
  }
  switch (role) {
    case Qt::DisplayRole:
      return QString::fromStdString(row.text);
    case Qt::FontRole:
      // Bold rows use a 10-point font; other rows get no font and keep the view's own.
      if (row.bold) {
        QFont f;
        f.setBold(true);
        f.setPointSize(10);
        return f;
      }
      return {};
    case Qt::ForegroundRole:
      return fromBgr(row.color);
    case Qt::TextAlignmentRole:
      return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
    default:
      return {};
  }
}

// Fixed sections with a minimum of 0 let a log row of height 0 hide completely. Per-pixel
// scrolling makes the scroll bar value a pixel offset, which render() sets from a section
// position.
GameLogGrid::GameLogGrid(QWidget* parent) : QTableView(parent) {
  setObjectName(QStringLiteral("GameLogGrid"));
  setModel(&model_);
  horizontalHeader()->hide();
  verticalHeader()->hide();
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  verticalHeader()->setMinimumSectionSize(0);
  verticalHeader()->setDefaultSectionSize(LogRowHeight);
  setShowGrid(false);
  setWordWrap(false);
  setSelectionMode(QAbstractItemView::NoSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setFocusPolicy(Qt::NoFocus);
  setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setIconSize(QSize(14, 14));
  setColumnWidth(0, IconColumnWidth);
  QPalette pal = palette();
  pal.setColor(QPalette::Base, pal.color(QPalette::Window).darker(115));
  setPalette(pal);
  setContextMenuPolicy(Qt::NoContextMenu);
}

// Clearing heights_ makes the next render set every row height again.
void GameLogGrid::setLog(const GameLog* log) {
  log_ = log;
  model_.setLog(log);
  heights_.clear();
  render();
}

// heights_ caches the height last set for each row, with -1 meaning not set yet. When the log has
// fewer rows than the cache, for example 4 against 10, the cache is cleared and all 4 are applied
// again.
void GameLogGrid::render() {
  if (!log_) return;
  model_.sync();
  const int n = static_cast<int>(log_->rows.size());
  if (static_cast<int>(heights_.size()) > n) heights_.clear();
  heights_.resize(static_cast<std::size_t>(n), -1);
  for (int r = 0; r < n; ++r) {
    const int h = log_->rows[static_cast<std::size_t>(r)].height;
    if (heights_[static_cast<std::size_t>(r)] != h) {
      setRowHeight(r, h);
      heights_[static_cast<std::size_t>(r)] = h;
    }
  }
  // The core says which row leads the view (the last seven after each new line, a
  // toggled round's header after a click).
  const int first = std::clamp(log_->firstVisibleRow, 0, std::max(0, n - 1));
  // The first row is clamped into 0 to n - 1, so 12 with 10 rows gives 9. The geometry is updated
  // first, so the scroll bar's range already covers the new heights when the value is set.
  updateGeometries();
  verticalScrollBar()->setValue(n > 0 ? verticalHeader()->sectionPosition(first) : 0);
}

int GameLogGrid::zeroHeightRows() const {
  int count = 0;
  // Counts the collapsed rows.
  for (int r = 0; r < model_.rowCount(); ++r)
    if (rowHeight(r) == 0) ++count;
  return count;
}

// The row at the top edge of the viewport, or -1 when there is none.
int GameLogGrid::firstVisibleRow() const { return rowAt(0); }

// A left release outside any row emits nothing. The base handler still gets every release.
void GameLogGrid::mouseReleaseEvent(QMouseEvent* event) {
  const int row = rowAt(event->position().toPoint().y());
  if (event->button() == Qt::LeftButton) {
    if (row >= 0) Q_EMIT rowReleased(row);
  } else if (event->button() == Qt::RightButton) {
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("Game Log Grid"));
    connect(menu.addAction(QStringLiteral("Expand All Rounds")), &QAction::triggered, this,
            &GameLogGrid::expandAll);
    connect(menu.addAction(QStringLiteral("Collapse All Rounds")), &QAction::triggered, this,
            &GameLogGrid::collapseAll);
    menu.addSeparator();
    connect(menu.addAction(QStringLiteral("Show Log For Selected Player")), &QAction::triggered,
            this, &GameLogGrid::showSelectedPlayer);
    menu.addSeparator();
    connect(menu.addAction(QStringLiteral("Display Options")), &QAction::triggered, this,
            &GameLogGrid::displayOptions);
    menu.exec(event->globalPosition().toPoint());
  }
  QTableView::mouseReleaseEvent(event);
}

void GameLogGrid::resizeEvent(QResizeEvent* event) {
  QTableView::resizeEvent(event);
  fitTextColumn();
}

// For example, a width of 300, a 16-pixel scroll bar and a 1-pixel frame leave 300 - 20 - 16 - 2 =
// 262 for the text. The text column is never narrower than 40.
void GameLogGrid::fitTextColumn() {
  // The text takes what the icon column and the scroll bar leave.
  const int sb = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  setColumnWidth(1, std::max(40, width() - IconColumnWidth - sb - 2 * frameWidth()));
}

}  // namespace tarmaq
