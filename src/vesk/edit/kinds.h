#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

namespace vesk {

enum class Edition { English, Chinese };

// The side that a timed effect lands on, seen from the caster.
enum class SkillTarget { Own = 1, Enemy = 2 };

enum class ArmsClass { gun, shield, longrange, doctor, soldiers, biological, master, assassin };

// The animation of a normal attack.
enum class AtkAct { jiqiang, jiguang, boxing, lvguang, zhongpao, shandian };

// Damage, heal, attack bonus, attack bonus for several, shield, stealth, stun.
enum class SkillEffectType { jianxue, jiaxue, jiagong, jiagongs, hudun, yingsheng, xuanyun };

// A commander's ability. The kinds up to `biological` act in battle, the others on the map.
enum class SkillType {
  cd,
  atk,
  atkPercent,
  blood,
  bloodPercent,
  supply,
  assassin,
  gun,
  longrange,
  master,
  shield,
  soldiers,
  doctor,
  biological,
  money,
  crystal,
  gas,
  supplyPort,
  transfer
};

// The kinds up to `jianCD` act when a battle is set up, the others on a hit.
enum class TalentEffectType {
  addHp,
  addAtk,
  addjineng,
  jianCD,
  fantan,
  fanwuli,
  fanjineng,
  wulibaoji,
  jinengbaoji,
  xixue,
  Nci,
  shixue,
  zhiliaoAdd
};

enum class RandomEventType {
  gambling,
  gamblingone,
  buy,
  buyone,
  givemoney,
  chengben,
  kaicaimoney,
  kaicaicrystal,
  kaicaigas,
  mapview,
  mapxingyun,
  mapxingyunmoney,
  mapxingyuncrystal,
  mapxingyungas
};

enum class PortType {
  Scenery,
  Start,
  Obstacle,
  Moneyplace,
  Crystalplace,
  Gaslplace,
  Supplystationplace,
  Shopplace,
  Normalplace,
  Taskplace,
  ForeverShopplace,
  BOSSplace,
  Tower,
  WOW,
  TransferPoint,
  TransferStation,
  ToTransfer,
  tipsplace,
  ToEventplace,
  deliverytoport
};

enum class EventType {
  end,
  complete,
  battle,
  wingetitem,
  item,
  Result,
  shop,
  ForeverShopplace,
  delivery,
  deliverypoint,
  deliverytoport,
  story
};

enum class MonsterType { Ordinary, Elite, Boss };

// How the values are written in data files and on the wire, in the order of their declaration.
std::span<const std::string_view> namesOf(ArmsClass);
std::span<const std::string_view> namesOf(AtkAct);
std::span<const std::string_view> namesOf(SkillEffectType);
std::span<const std::string_view> namesOf(SkillType);
std::span<const std::string_view> namesOf(TalentEffectType);
std::span<const std::string_view> namesOf(RandomEventType);
std::span<const std::string_view> namesOf(PortType);
std::span<const std::string_view> namesOf(EventType);
std::span<const std::string_view> namesOf(MonsterType);

template <class Kind>
std::string_view nameOf(Kind kind) {
  return namesOf(kind)[static_cast<std::size_t>(kind)];
}

template <class Kind>
std::optional<Kind> kindNamed(std::string_view name) {
  const auto names = namesOf(Kind{});
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (names[i] == name) return static_cast<Kind>(i);
  }
  return std::nullopt;
}

}  // namespace vesk
