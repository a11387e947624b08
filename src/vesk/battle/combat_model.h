#pragma once

#include <array>

#include "base/random.h"
#include "vesk/battle/listener_model.h"

namespace vesk {

// What one cast, one normal attack or one tick does (docs/battle.md). A squad's unit strikes the
// lone monster; a monster, and every unit in the arena, draws its targets from the other side.
class Combat {
 public:
  using Units = std::vector<BattleUnit*>;

  // The enemy is an army, or one monster. The seed decides all chance.
  Combat(BattleSide own, BattleSide enemy, std::uint64_t seed, BattleListener* listener);
  Combat(const Combat&) = delete;
  Combat& operator=(const Combat&) = delete;

  BattleSide& side(Camp camp) { return sides_[std::size_t(camp)]; }
  const BattleSide& side(Camp camp) const { return sides_[std::size_t(camp)]; }
  bool isAgainstMonster() const;
  double seconds() const { return double(now_) / kBattleSecond; }

  void AtkFun(BattleUnit& attacker);
  void SkillFun(BattleUnit& caster);
  // `skill` must outlive the effect. One without a duration does nothing.
  void addBuff(BattleUnit& tar, const SkillConf& skill, int castNum);

  // Between 1 and `cap` living units, those with a shield first.
  Units getInjuredHeroK(int cap, Units defenders);
  // The same within one second of the battle.
  Units selectNumber(int count, Units list);

 protected:
  ~Combat() = default;

  void start(BattleTimer& timer);
  void tick(BattleUnit& holder, Buff& buff);
  BattleListener& listener() { return listener_ ? *listener_ : nobody_; }
  static Camp opposite(Camp camp) { return camp == Camp::Own ? Camp::Enemy : Camp::Own; }

  std::array<BattleSide, 2> sides_;
  Micros now_ = 0;

 private:
  BattleUnit* monsterFacing(const BattleUnit& unit);
  Units unitsOf(Camp camp);
  Units getAddBloodTar(BattleUnit& tar, const SkillConf& skill);
  Units getAddAtkTar(BattleUnit& tar, const SkillConf& skill);
  BattleUnit* takeAny(Units& list);

  double getRandomAtk(const BattleUnit& tar);
  void strike(BattleUnit& attacker, BattleUnit& target);
  void monsterSkillAtk(BattleUnit& caster, const Units& drawn);
  void heroSkillAtk(BattleUnit& monster, BattleUnit& caster);
  void castHeal(BattleUnit& caster, int castNum);
  void castTimed(BattleUnit& caster, int castNum, BattleUnit& anchor, const Units& enemies);
  bool misses(const BattleUnit& target);
  void showSkill(const BattleUnit& unit, const BattleUnit& caster);
  void showDmgNum(const BattleUnit& unit, double amount, bool special = false);
  void recount(BattleUnit& unit);
  void hurtCB(BattleUnit& unit);

  void reflect(BattleUnit& struck, BattleUnit& attacker, bool isSkill);
  void attackTalents(BattleUnit& hero, BattleUnit& monster);
  void skillTalents(BattleUnit& hero, BattleUnit& monster);
  bool isCrit(const TalentEntry* talent);
  void xingtuDmg(BattleUnit& target, const TalentEntry* talent);
  static double healBonus(const BattleUnit& receiver, int castNum);

  std::uint64_t seed_;
  Random random_;
  BattleListener* listener_;
  BattleListener nobody_;
  std::uint64_t draws_ = 0;
  std::uint64_t turns_ = 0;
  int buffid_ = 1;
};

}  // namespace vesk
