// The page's player: start, paced slices, runs to a virtual time, keys, title and message.
#include "web/engine/player.h"

#include <fstream>
#include <iostream>

#include "platform/graph/title_line.h"
#include "platform/runtime/console.h"

namespace web {

namespace {

// Commands run between two looks at the real-time clock in a slice.
constexpr int kStepsPerLook = 64;

}  // namespace

bool Player::PutFile(const std::string& name, const std::string& bytes) {
  std::ofstream out(name, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

Player::State Player::Start(const std::string& name, const std::string& text, Nanos realNow,
                            bool fresh) {
  name_ = name;
  console_.str("");
  lastLine_ = 0;
  run_ = std::make_unique<zelmo::SteppedRun>(screen_, rt::Console(console_, console_));
  if (!PutFile(name, text)) {
    console_ << "Can not write " << name << "\n";
    return State::kEnded;
  }
  run_->Start({name});
  if (fresh) screen_.ResetPacing();
  screen_.StartPacing(realNow);
  return state();
}

bool Player::Step() {
  const int line = run_->LineNo();
  const std::int64_t before = screen_.commands();
  const bool more = run_->Step();
  if (screen_.commands() != before) lastLine_ = line;
  if (!more) screen_.Finish();
  return more;
}

Player::State Player::Play(Nanos (*realNow)(), Nanos sliceEnd) {
  for (;;) {
    const Nanos now = realNow();
    if (now >= sliceEnd || !screen_.MayGoOn(now)) break;
    for (int i = 0; i < kStepsPerLook; ++i) {
      if (!Step()) return state();
      if (!screen_.MayGoOn(now)) break;
    }
  }
  return state();
}

Player::State Player::RunTo(Nanos t) {
  while (screen_.clock().Now() < t && Step()) {
  }
  return state();
}

void Player::Key(int key, Nanos realNow) {
  // While the program waits for its final key, every key is that key, as in the window.
  if (run_->WaitingForKey()) {
    run_->Key();
  } else {
    screen_.PlaybackKey(key, realNow);
  }
}

Player::State Player::state() const {
  if (run_->Code()) return State::kEnded;
  return run_->WaitingForKey() ? State::kWaitingForKey : State::kPlaying;
}

std::string Player::Title() const {
  return graph::TitleLine("Zelmo - " + name_, screen_.pacer(), screen_.keeper(),
                          run_->WaitingForKey());
}

int Player::ErrorLine() const {
  return run_->Code().value_or(0) != 0 ? run_->LineNo() : 0;
}

}  // namespace web
