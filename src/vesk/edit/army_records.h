#pragma once

#include <string>
#include <vector>

#include "base/geometry.h"
#include "vesk/edit/ids.h"
#include "vesk/edit/kinds.h"
#include "vesk/edit/levels.h"

namespace vesk {

// A row of `arms`. Damage, hit points and the price are those of one soldier.
struct UnitType {
  Id id;
  std::string name;
  std::string desc;
  ArmsClass pic{};
  int star = 0;
  int atkMin = 0;
  int atkMax = 0;
  int blood = 0;
  double speed = 0;  // seconds between normal attacks
  Id skill;
  AtkAct atkAct{};
  int tagNum = 1;  // the most targets of a normal attack
  std::string population;
  ItemCounts consume;
  int sortid = 0;
};

// A row of `skill`.
struct SkillConf {
  Id id;
  std::string name;
  std::string desc;     // shown with `atk` directly behind it
  double colddown = 0;  // seconds; 0 is never cast
  double atk = 0;       // for each living soldier of the caster
  int tagNum = 1;
  SkillTarget target = SkillTarget::Enemy;
  std::string icon;    // frame shown while the effect lasts, or ""
  std::string effect;  // name of the particle file and the sound, or ""
  SkillEffectType tType{};
  int duration = 0;  // seconds; 0 is instant
};

struct BarracksLevel {
  int lv = 0;
  std::string desc;
  ItemCounts conditions;       // the price of reaching this level
  int peoplenum = 0;           // the unit's capacity
  std::vector<Id> needitemid;  // technologies
};

// A row of `army`.
struct Barracks : Levels<BarracksLevel> {
  Id id;
  std::string name;
  Id armsid;
  IdMap<int> needarmid;  // barracks to its least level
  ItemCounts showItem;
  Id advancedId;       // what it advances into, or ""
  Id advancedUpperId;  // what advances into it, or ""
  int sortid = 0;
};

struct CommanderAbility {
  SkillType kind{};
  double value = 0;
};

// A row of `commanderConf`.
struct CommanderConf {
  Id id;
  std::string name;
  std::string ability;
  std::string desc;
  int peopNum = 0;  // the squad's size
  int star = 0;
  ItemCounts priceItem;
  CommanderAbility tmpSkillType;
  ItemCounts conditionItem;  // held, not paid
  IdSet conditionArmy;
  int conditionArmyNum = 0;
  int sortid = 0;
};

struct HonorCondition {
  Count num = 0;      // the counter's target; 0 in a map honor
  IdMap<int> places;  // of a map honor: place code to map number
};

// A row of `honorConf`.
struct HonorConf {
  Id id;
  std::string name;
  std::string desc;
  Id type;  // the counter's id, which may be a random event's, or "map"
  HonorCondition conduct;
  ItemCounts item;
  int sortid = 0;

  bool isMapHonor() const { return type == "map"; }
};

// A row of `nebulamiracle`.
struct Talent {
  Id id;
  std::string name;
  std::string desc;
  double attr1 = 0;  // a chance, a share or a period
  double attr2 = 0;  // the amount
  TalentEffectType tType{};
  int totalNum = 0;  // gems to be held
  ArmsClass armsType{};
  bool isBig = false;
  int needNum = 0;  // points tied up
  int dbid = 0;     // its key in the save
};

struct TalentBranch {
  Id id;
  std::vector<TalentBranch> children;
};

struct TalentAttrs {
  Vec2 pos;  // from the centre of the canvas
};

// `talenttreesConf`.
struct TalentLayout {
  std::vector<TalentBranch> tree;  // the roots
  IdMap<TalentAttrs> attrs;
};

}  // namespace vesk
