/*
 * Puts a unit type's numbers into lines of text spans, where talent spans are marked so that a
 * view can colour them. Four talent kinds appear as bracketed bonuses beside the number they
 * change; the kinds known to onHitText get lines of their own at the end. A kind that belongs to
 * neither group does not show up at all.
 */
#include "vesk/castle/unit_sheet_model.h"

#include "base/text.h"
#include "vesk/edit/tables.h"

namespace vesk {
namespace {

// Empty for the kinds that do not act on a hit.
std::string onHitText(const Words& words, TalentEffectType kind, double attr1) {
  // An attr1 of 0.25 becomes "25% ". Nci is the kind that prints attr1 unscaled.
  const std::string percent = fmt::format("{:g}% ", attr1 * 100);
  switch (kind) {
    using enum TalentEffectType;
    case fantan:
      return words.fantanDesc;
    case fanjineng:
      return words.fanjinengDesc;
    case fanwuli:
      return words.fanwuliDesc;
    case xixue:
      return words.xixueDesc;
    case wulibaoji:
      return fillIn(words.wulibaojiDesc, percent);
    case jinengbaoji:
      return fillIn(words.jinengbaojiDesc, percent);
    case Nci:
      return fmt::format("{:g}{}", attr1, words.NciDesc);
    case shixue:
      return fillIn(words.shixueDesc, percent);
    case zhiliaoAdd:
      return words.zhiliaoAddDesc;
    default:
      return {};
  }
}

}  // namespace

std::vector<SheetLine> unitSheet(const Tables& tables, const UnitType& unit,
                                 const ClassTalents& talents) {
  using enum TalentEffectType;
  const Words& words = tables.words;
  const SkillConf& skill = tables.skill.at(unit.skill);
  const auto bonus = [&](TalentEffectType kind, char sign) -> SheetSpan {
    const auto talent = talents.find(kind);
    // The empty span keeps the line's layout the same whether or not the class has the talent.
    if (talent == talents.end()) return {};
    return {fmt::format("({}{:g})", sign, talent->second.attr2), true};
  };

  std::vector<SheetLine> lines = {
      {{words.join(words.blood, fmt::format("{}", unit.blood))},
       bonus(addHp, '+'),
       {fmt::format("  {}{:g}  {}{}—{}", words.speed, unit.speed, words.atk, unit.atkMin,
                    unit.atkMax)},
       bonus(addAtk, '+')},
      {{words.join(words.skill + "：" + skill.name,
                   words.join(skill.desc, fmt::format("{:g}", skill.atk)), Seam::Item)},
       bonus(addjineng, '+')},
      {{fmt::format("{}：{:g}", words.CD, skill.colddown)}, bonus(jianCD, '-')}};
  std::string heading = words.talenttrees + "：";
  for (const auto& [kind, talent] : talents) {
    const std::string text = onHitText(words, kind, talent.attr1);
    // Also skips the four bonus kinds, which are already shown above.
    if (text.empty()) continue;
    lines.push_back({{heading + words.join(text, fmt::format("{:g}", talent.attr2)), true}});
    // Only the first talent line carries the heading.
    heading.clear();
  }
  return lines;
}

Strength strengthOf(int count, int capacity) {
  // Multiplying avoids the rounding of integer division: of 10, a count of 3 is Low (9 < 10), 4 is
  // Weakened (8 < 10) and 5 is Sound. A capacity of 0 gives Sound.
  if (count * 3 < capacity) return Strength::Low;
  return count * 2 < capacity ? Strength::Weakened : Strength::Sound;
}

}  // namespace vesk
