#pragma once

namespace vesk {
class PlayerData;
class Random;
}  // namespace vesk

namespace vesk::test {

// How far a player has come. The tutorial is over, the squad is full and at home, and there is
// something left to buy, to fight and to collect.
enum class Progress {
  Early,   // the first planet is taken
  Middle,  // half of the third
  Late,    // most of the fifth, with no fog left, six stacks and every talent lit
};

// Fills a new save: `driver.logIn([](PlayerData& save) { prepareSave(save, Progress::Late); })`.
void prepareSave(PlayerData& save, Progress progress);

// Leaves the squad, at full strength, at a place of that map picked at random, where the game
// resumes the sortie when it starts. A walk at random stays near the shuttle; this does not.
void dropAtSomePlace(PlayerData& save, int map, Random& random);

}  // namespace vesk::test
