// The screen's window: shows the raster scaled by whole factors at the display's refresh, takes
// the playback keys and keeps every other key for the program's final key wait.
//
// Nothing here ends the program or throws: a close is only noted, and the program side (pacing,
// the key wait) acts on it outside the toolkit's event handling.
#pragma once

#include <QImage>
#include <QTimer>
#include <QWidget>
#include <deque>
#include <optional>

#include "platform/graph/frame_keeper.h"
#include "platform/graph/pacer.h"
#include "platform/graph/raster.h"
#include "platform/graph/virtual_clock.h"

namespace graph {

class ScreenWindow : public QWidget {
  Q_OBJECT

 public:
  ScreenWindow(const QString& title, const Raster& live, FrameKeeper& keeper, Pacer& pacer,
               const VirtualClock& clock);

  bool Closed() const { return closed_; }
  // The title before the playback state, e.g. "Zelmo - demo.m3d".
  void SetTitle(const QString& title);
  // The oldest kept key, if any.
  std::optional<int> TakeKey();
  // While the program waits for its final key, every key is kept, playback keys too, and the
  // title says "[press a key]".
  void SetWaitingForKey(bool waiting);
  // The picture the last refresh presented, at 640 x 480.
  const QImage& Shown() const { return shown_; }
  // A refresh now, as the display's refresh does.
  void Refresh();
  // The largest whole factor by which the screen fits into width x height (0 if not even once).
  static int WholeFactor(int width, int height);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  bool PlaybackKey(QKeyEvent* event);
  void UpdateTitle();

  QString title_;
  const Raster& live_;
  FrameKeeper& keeper_;
  Pacer& pacer_;
  const VirtualClock& clock_;
  QImage shown_;
  QTimer refresh_;
  std::deque<int> keys_;
  bool closed_ = false;
  bool waitingForKey_ = false;
};

}  // namespace graph
