// Null device: a screen that draws nothing and never waits, for measuring what calls it. It
// counts lines and commands so the work cannot be optimised away and rates can be reported.
#pragma once

#include <string>

#include "platform/graph/graph.h"

namespace graph {

class NullDevice : public Device {
 public:
  long lines = 0;
  long commands = 0;

  void InitGraph(int& driver, int& mode, const std::string&) override { driver = mode = 1; }
  int GraphResult() override { return grOk; }
  std::string GraphErrorMsg(int) override { return {}; }
  int GetMaxX() override { return 639; }
  int GetMaxY() override { return 479; }
  int GetMaxColor() override { return 15; }
  void SetColor(int) override {}
  void Line(int, int, int, int) override { ++lines; }
  void ClearDevice() override {}
  void Rectangle(int, int, int, int) override {}
  void Ellipse(int, int, int, int, int, int) override {}
  void OutTextXY(int, int, const std::string&) override {}
  void CloseGraph() override {}
  int ReadKey() override { return ' '; }
  void CountCommand() override { ++commands; }
};

}  // namespace graph
