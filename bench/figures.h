#pragma once

#include <algorithm>
#include <map>
#include <string>

namespace vesk::bench {

// The best of each measurement's rounds: other work on the machine only ever adds.
class Figures {
 public:
  void note(const std::string& name, double value) {
    double& best = best_.try_emplace(name, value).first->second;
    best = std::min(best, value);
  }
  double operator[](const std::string& name) const { return best_.at(name); }

 private:
  std::map<std::string, double> best_;
};

// Runs the bare window and the game in turns: "bare.start", "game.start" and so on.
void measureProcesses(Figures& figures);

// The shared server's memory for each connection, and its table.
void measureConnections(Figures& figures);
void printConnections(const Figures& figures);

}  // namespace vesk::bench
