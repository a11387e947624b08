/*
 * Holds the spelling of each kind as a list whose positions match the values of its enum. The
 * unnamed argument of namesOf only selects the overload; nameOf then indexes the list with the
 * enum's value, and kindNamed searches it and casts the position back. Nothing compares the
 * lengths, so a value added to an enum needs its name at the same position here. SkillTarget has
 * no list, as data files write it as a number.
 */
#include "vesk/edit/kinds.h"

namespace vesk {

// The array is static, so the returned span stays valid after the call. "doctor" is at position 3
// and so reads as ArmsClass::doctor.
std::span<const std::string_view> namesOf(ArmsClass) {
  static constexpr std::string_view kNames[] = {"gun",      "shield",     "longrange", "doctor",
                                                "soldiers", "biological", "master",    "assassin"};
  return kNames;
}

std::span<const std::string_view> namesOf(AtkAct) {
  static constexpr std::string_view kNames[] = {"jiqiang", "jiguang",  "boxing",
                                                "lvguang", "zhongpao", "shandian"};
  return kNames;
}

// Whole names are compared, so "jiagong" (2) and "jiagongs" (3) stay apart.
std::span<const std::string_view> namesOf(SkillEffectType) {
  static constexpr std::string_view kNames[] = {"jianxue", "jiaxue",    "jiagong", "jiagongs",
                                                "hudun",   "yingsheng", "xuanyun"};
  return kNames;
}

// Some names are shared with ArmsClass but at other positions: "gun" is 7 here and 0 there, so the
// two enums cannot be cast into each other.
std::span<const std::string_view> namesOf(SkillType) {
  static constexpr std::string_view kNames[] = {
      "cd",    "atk",       "atkPercent", "blood",      "bloodPercent", "supply", "assassin",
      "gun",   "longrange", "master",     "shield",     "soldiers",     "doctor", "biological",
      "money", "crystal",   "gas",        "supplyPort", "transfer"};
  return kNames;
}

std::span<const std::string_view> namesOf(TalentEffectType) {
  static constexpr std::string_view kNames[] = {
      "addHp",     "addAtk",      "addjineng", "jianCD", "fantan", "fanwuli",   "fanjineng",
      "wulibaoji", "jinengbaoji", "xixue",     "Nci",    "shixue", "zhiliaoAdd"};
  return kNames;
}

std::span<const std::string_view> namesOf(RandomEventType) {
  static constexpr std::string_view kNames[] = {
      "gambling",          "gamblingone",   "buy",       "buyone",  "givemoney",  "chengben",
      "kaicaimoney",       "kaicaicrystal", "kaicaigas", "mapview", "mapxingyun", "mapxingyunmoney",
      "mapxingyuncrystal", "mapxingyungas"};
  return kNames;
}

// The empty name at position 0 stands for Scenery, so a port with the type "" is valid. Some
// names, such as "Transfer point", differ from their enumerators, and the data must use the
// spelling given here.
std::span<const std::string_view> namesOf(PortType) {
  static constexpr std::string_view kNames[] = {"",
                                                "Start",
                                                "Obstacle",
                                                "Moneyplace",
                                                "Crystalplace",
                                                "Gaslplace",
                                                "Supplystationplace",
                                                "Shopplace",
                                                "Normalplace",
                                                "Taskplace",
                                                "ForeverShopplace",
                                                "BOSSplace",
                                                "Tower",
                                                "WOW",
                                                "Transfer point",
                                                "Transfer station",
                                                "ToTransfer",
                                                "tipsplace",
                                                "ToEventplace",
                                                "deliverytoport"};
  return kNames;
}

// Case counts in the search: "Result" is a kind, "result" is not. "ForeverShopplace" is 7 here but
// 10 among the port types.
std::span<const std::string_view> namesOf(EventType) {
  static constexpr std::string_view kNames[] = {
      "end",  "complete",         "battle",   "wingetitem",    "item",           "Result",
      "shop", "ForeverShopplace", "delivery", "deliverypoint", "deliverytoport", "story"};
  return kNames;
}

std::span<const std::string_view> namesOf(MonsterType) {
  static constexpr std::string_view kNames[] = {"Ordinary", "Elite", "Boss"};
  return kNames;
}

}  // namespace vesk
